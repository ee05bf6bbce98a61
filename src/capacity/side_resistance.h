// Integration of a method's unit side friction (SEGFRIC) over the shaft of
// every candidate pile length.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// How a method limits its side friction:
//   Api   - limiting friction ApiSegmentFrictionLimit of the row's segment;
//           tension factor; FROWCAP = min(FROW, FMAXROW); each increment
//           capped by the increment of the limits.
//   Usace - FMAX unchanged; tension factor; no FROWCAP: FROW(j) itself is cut
//           to FMAXROW(j) right after the increment ending at row j; each
//           increment capped as for Api.
//   Cpt   - no limit and no tension factor; FROWCAP = FROW.
//   Own   - the method integrates its own way inside its routine; the common
//           integration is not called.
enum class SideForm { Api, Usace, Cpt, Own };

// Limiting unit friction of segment s for API RP-2A: FMAX(s), except that the
// default of 9999 in sand is the friction-angle table's value
// (ApiSandFrictionDefault). The grid's FMAX is left as it is.
double ApiSegmentFrictionLimit(const AnalysisModel& m, int s);

// Unit friction at the tip depth of every row 1..NROWS, interpolated in its
// grid segment between the segment's top and bottom values in `friction`;
// zero inside the zero friction length.
void UnitFrictionAtRows(const AnalysisModel& m, const Pair& friction, RowArr& rows);

// Fills FROW, FMAXROW, FROWCAP (not for Usace), SKIN and SKINF for rows
// 1..NROWS and the load-transfer column CUMFRIC(id): the unfactored sum when
// REDUCED = 0, the factored sum when REDUCED = 1, unchanged otherwise. SKIN
// ends as the factored sum, which is what the tables print.
void IntegrateSideResistance(AnalysisModel& m, SideForm form, MethodId id);

}  // namespace velko

// What tells one capacity method from another. Each method is described once,
// in its own file (classic/ or cpt/), and registered by one row of the method
// table; the run passes, the end-bearing stage and the capacity tables read the
// description instead of testing method numbers.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "capacity/method_state.h"
#include "capacity/side_resistance.h"
#include "core/method_id.h"
#include "model/analysis_model.h"

namespace velko {

// The unit friction that the soil plug offers inside an open pile:
//   SoilRule   - K tan(phi - 5) sigma' limited by FMAX in sand, alpha su2 in clay;
//   ApiLimited - the soil rule, further limited in sand by the API table;
//   Own        - the method's own pair PLUGFRIC(id), filled by its routine.
enum class PlugFriction { SoilRule, ApiLimited, Own };

// Where the run computes a method:
//   General  - pass 1, first, only when some segment has user unit values;
//   Classic  - pass 1, always, tables after the whole group;
//   Api      - pass 2, always;
//   Offshore - pass 2, when the offshore option is on and an offshore method
//              is selected, all of them in table order.
enum class Stage { General, Classic, Api, Offshore };

// Whether the tables of a stage follow the whole group's computation (and so
// its report notices), or each method's table follows its own.
constexpr bool TablesAfterGroup(Stage stage) { return stage == Stage::Classic; }

// Which head and row layout the method's table uses.
enum class TableStyle { Standard, General };

using MethodRoutine = void (*)(AnalysisModel&);
// Fills SEGQB(1..2, i) of one grid segment.
using SegmentBearingRule = void (*)(AnalysisModel&, int i);
// A per-row value of a method's table (row j).
using RowReader = double (*)(const AnalysisModel&, int j);
// A per-row column of the end-bearing stage: the shared one of the model or
// one of the method's state.
using TipColumn = TipRowArr& (*)(AnalysisModel&);

struct MethodDescription {
  MethodId id;
  InputCode code;
  std::string_view title;  // capacity table title
  std::string_view name;   // short name of notices
  Stage stage;

  // Unit side friction (SEGFRIC and, for PlugFriction::Own, PLUGFRIC(id));
  // with SideForm::Own also the integration.
  MethodRoutine sideFriction;
  SideForm sideForm;
  // False: the end-bearing stage runs for this method under tension only.
  bool accumulatesInCompression;

  // End bearing of sand and silt segments; null keeps SEGQB as it was.
  SegmentBearingRule sandBearing;
  // End bearing of clay segments after 9 su and before the QMAX limit; null
  // keeps 9 su.
  SegmentBearingRule clayBearing;
  // Wall bearing from the cone resistance on an open-ended end section.
  bool coneWallBearing;
  PlugFriction plugFriction;
  // The plugged bearing is at least the wall bearing at the same point.
  bool plugAtLeastWallBearing;
  // The plugged tip area uses the diameter at the tapered tip.
  bool taperedTipArea;

  // Result columns: where the end-bearing stage stores the selected tip value
  // (SharedTipColumn or a column of the method's state, and whether TIPSEL
  // receives it too), where the plug length is copied (null: PLUGLEN itself),
  // the cumulative skin friction and the unit friction at the row's tip that
  // the graphic record carries.
  TipColumn endBearing;
  bool alsoSharedTipColumn;
  TipColumn plugLength;
  RowReader skinFriction;
  RowReader unitFrictionAtTip;
  TableStyle style;

  // The input echo's line naming the method (a layout), and whether the echo
  // lists it among the selected methods (UCPT and Alm and Hamre are named only
  // as the method for unit load transfers).
  std::string_view echoLine = {};
  bool listedWhenSelected = true;

  // The method's own state (SlotFor<State>()), none by default.
  StateSlot state = {};
};

// The shared tip column TIPSEL, where most methods keep their end bearing.
inline TipRowArr& SharedTipColumn(AnalysisModel& m) { return m.TIPSEL; }

// The column readers that most methods share: the common integration's
// cumulative skin friction (SKIN), its capped unit friction at the tip
// (FROWCAP) and its unit friction as cut in place (FROW).
inline double SkinColumn(const AnalysisModel& m, int j) { return m.SKIN(j); }
inline double CappedUnitFriction(const AnalysisModel& m, int j) { return m.FROWCAP(j); }
inline double RowUnitFriction(const AnalysisModel& m, int j) { return m.FROW(j); }

// The description of a method.
const MethodDescription& Describe(MethodId id);

// Every method, in the order the run computes them.
std::span<const MethodDescription* const> MethodTable();

// The method of an input code 1..11 (METHOD flags, LTMETHOD); none for any
// other number. Taken from the descriptions.
std::optional<MethodId> MethodIdOfInputCode(int code);
InputCode InputCodeOf(MethodId id);

// Whether the input selects a method (its METHOD flag is 1).
bool IsSelected(const AnalysisModel& m, MethodId id);

}  // namespace velko

#include "capacity/classic/general_method.h"

#include <cmath>

#include "capacity/segment_cursor.h"
#include "core/single_literal.h"

namespace velko {

bool HasUserUnitValues(const AnalysisModel& m) {
  for (int i = 1; i <= m.NSUB; ++i)
    if (std::fabs(m.UFRIC(i)) >= kZeroTolerance || std::fabs(m.UBEAR(i)) >= kZeroTolerance) return true;
  return false;
}

double GeneralTipArea(const AnalysisModel& m) {
  if (m.TIPAREA > 1e-4) return m.TIPAREA;
  const double d2 = m.PLUG == 2 ? m.OD * m.OD - m.ENDID * m.ENDID : m.OD * m.OD;
  return d2 * (IsEnglish(m) ? Single(0.0054541495f) : Single(7.853975e-7f));
}

GeneralState& GeneralStateOf(AnalysisModel& m) { return MethodState<GeneralState>(m, MethodId::General); }
const GeneralState& GeneralStateOf(const AnalysisModel& m) { return MethodState<GeneralState>(m, MethodId::General); }

void GeneralMethod(AnalysisModel& m) {
  GeneralState& s = GeneralStateOf(m);
  const double area = GeneralTipArea(m);
  // Shaft area of one pile step (ft2 or m2): each increment covers the step
  // DZ along the pile while the depths advance by DZV.
  const double pDZ = m.OD * (IsEnglish(m) ? kPi / 12.0 : kPi / 1000.0) * m.DZ;
  RowArr& loadTransfer = m.CUMFRIC(MethodId::General);
  SegmentCursor cursor(m);
  for (int j = 1; j <= m.NROWS; ++j) {
    // The segment just above the tip (rows lie on segment bottoms; row 1 takes
    // segment 1).
    cursor.MoveTo((j - 1) * m.DZV);
    const int k = cursor.Segment();
    s.EB(j) = m.UBEAR(k) * area;
    s.SKIN(j) = j == 1 ? 0.0 : s.SKIN(j - 1) + m.UFRIC(k) * pDZ * m.LRFDF(m.RowSeg(j));
    loadTransfer(j) = s.SKIN(j);
  }
}

const MethodDescription kGeneralMethod = {
    .id = MethodId::General,
    .code = InputCode::General,
    .title = "* GENERAL METHOD *",
    .name = "GENERAL",
    .stage = Stage::General,
    .sideFriction = GeneralMethod,
    .sideForm = SideForm::Own,
    // In compression the end bearing is the user's; under tension the
    // end-bearing stage puts the self weight in its place.
    .accumulatesInCompression = false,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    // The cone-based wall bearing is stated for every method numbered 5 and
    // above, which takes in the General method (number 9) as well.
    .coneWallBearing = true,
    .plugFriction = PlugFriction::SoilRule,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = [](AnalysisModel& m) -> TipRowArr& { return GeneralStateOf(m).EB; },
    .alsoSharedTipColumn = true,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return GeneralStateOf(m).SKIN(j); },
    // The user unit friction of the segment that starts at the row's tip.
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.UFRIC(m.RowSeg(j)); },
    .style = TableStyle::General,
    .echoLine = "(10X,'- Load-transfer Units specified by User')",
    .state = SlotFor<GeneralState>(),
};

}  // namespace velko

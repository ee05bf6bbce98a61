#include "capacity/classic/api_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/end_bearing.h"
#include "core/single_literal.h"

namespace velko {

void ApiSideFriction(AnalysisModel& m) {
  const double toStress = IsEnglish(m) ? 1.0 : kKsfToKpa;
  for (int i = 1; i <= m.NSUB; ++i) {
    if (IsSand(m.STYPE(i))) {
      // Sand: K tan(phi - 5) times the effective stress, limited by the table.
      const double t = std::tan(m.PHI(i) * kRadiansPerDegree - Single(0.08726643f));
      const double limit = ApiFrictionLimit(m.PHI(i) - 5.0) * toStress;
      for (int k = 1; k <= 2; ++k) m.SEGFRIC(k, i) = std::min(m.KLAT(i) * t * m.SEGSIGV(k, i), limit);
    } else {
      // Clay and silt: alpha su, constant in the segment, from the stress at
      // the segment bottom, taken as 1e-10 at least.
      const double bottom = std::max(m.SEGSIGV(2, i), kZeroTolerance);
      const double psi = std::max(m.SU(i) / bottom, 1e-10);
      const double f = ClayAlpha(psi) * m.SU(i);
      m.SEGFRIC(1, i) = f;
      m.SEGFRIC(2, i) = f;
    }
  }
}

const MethodDescription kApiMethod = {
    .id = MethodId::Api,
    .code = InputCode::Api,
    .title = "*  API RP-2A (2010)  *",
    .name = "API RP-2A",
    .stage = Stage::Api,
    .sideFriction = ApiSideFriction,
    .sideForm = SideForm::Api,
    .accumulatesInCompression = true,
    .sandBearing = SandBearingNqRule,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::ApiLimited,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = SharedTipColumn,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = SkinColumn,
    .unitFrictionAtTip = CappedUnitFriction,
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- API RP 2A (American Petroleum Institute)')",
};

}  // namespace velko

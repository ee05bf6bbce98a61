#include "capacity/api_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/side_resistance.h"
#include "core/single_literal.h"

namespace velko {

double ClayAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

void ApiMethod(AnalysisModel& m) {
  const double toStress = IsEnglish(m) ? 1.0 : kKsfToKpa;
  for (int i = 1; i <= m.NSUB; ++i) {
    if (IsSand(m.STYPE(i))) {
      // Sand: K tan(phi - 5) times the effective stress, limited by the table.
      const double t = std::tan(m.PHI(i) * kRadiansPerDegree - Single(0.08726643f));
      const double limit = ApiFrictionLimit(m.PHI(i) - 5.0) * toStress;
      for (int k = 1; k <= 2; ++k) m.SEGFRIC(k, i) = std::min(m.KLAT(i) * t * m.SEGSIGV(k, i), limit);
    } else {
      // Clay and silt: alpha su, constant in the segment, from the stress at
      // the segment bottom.
      if (m.SEGSIGV(2, i) < 1e-10) m.SEGSIGV(2, i) = 1e-10;
      const double psi = std::max(m.SU(i) / m.SEGSIGV(2, i), 1e-10);
      const double f = ClayAlpha(psi) * m.SU(i);
      m.SEGFRIC(1, i) = f;
      m.SEGFRIC(2, i) = f;
    }
  }
  IntegrateSideResistance(m, SideForm::Api, kApi);
}

}  // namespace velko

#include "capacity/api_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/side_resistance.h"
#include "model/single_literal.h"

namespace velko {

double ClayAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

void ApiMethod(AnalysisModel& m) {
  const double toStress = m.UNITS == 1 ? 1.0 : Single(47.8f);
  for (int i = 1; i <= m.NSUB; ++i) {
    if (std::fabs(m.STYPE(i) - 1.0) < 1e-10) {
      // Sand: K tan(phi - 5) times the effective stress, limited by the table.
      const double t = std::tan(m.PHI(i) * Single(0.017453287f) - Single(0.08726643f));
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

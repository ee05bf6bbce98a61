#include "capacity/profile_cone.h"

#include <algorithm>

namespace velko {

double ProfileCone(const AnalysisModel& m, double z) {
  const int n = std::min(m.NCPT, kMaxCpt);
  if (n < 1) return 0.0;
  if (z <= m.CPTZ(1)) return m.CPTQC(1);
  for (int k = 2; k <= n; ++k) {
    // k is the first row at or below z, so CPTZ(k-1) < z <= CPTZ(k): the
    // divisor is positive.
    if (z <= m.CPTZ(k)) {
      return m.CPTQC(k) + (m.CPTQC(k - 1) - m.CPTQC(k)) * (m.CPTZ(k) - z) / (m.CPTZ(k) - m.CPTZ(k - 1));
    }
  }
  return m.CPTQC(n);
}

}  // namespace velko

#include "capacity/end_bearing.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/method_description.h"

namespace velko {

double LimitingEndBearing(double nq, double phi, bool english) {
  if (english) {
    if (nq > 8.0) return nq > 50.0 ? 250.0 : 5.0 * nq;
    if (phi <= 20.0) return 40.0;
    if (phi <= 25.0) return 4.0 * phi - 40.0;
    if (phi <= 30.0) return 8.0 * phi - 140.0;
    if (phi <= 35.0) return 20.0 * phi - 500.0;
    if (phi <= 40.0) return 10.0 * phi - 150.0;
    return 250.0;
  }
  if (nq > 50.0) return 12000.0;
  if (nq > 20.0) return 240.0 * nq;
  if (nq > 12.0) return 237.5 * nq + 50.0;
  if (nq > 8.0) return 250.0 * nq - 100.0;
  return 1900.0;
}

void SandBearingNqRule(AnalysisModel& m, int i) {
  const double qlim = std::fabs(m.QMAX(i) - kNoLimit) >= kZeroTolerance
                          ? m.QMAX(i)
                          : LimitingEndBearing(m.NQ(i), m.PHI(i), IsEnglish(m));
  for (int k = 1; k <= 2; ++k) m.SEGQB(k, i) = std::min(m.NQ(i) * m.SEGSIGV(k, i), qlim);
}

void FillDefaultBearingFactors(AnalysisModel& m) {
  for (int i = 1; i <= m.NSUB; ++i)
    if (IsGranular(m.STYPE(i)) && std::fabs(m.NQ(i)) < kZeroTolerance) m.NQ(i) = ApiBearingFactor(m.PHI(i) - 5.0);
}

void EndBearingByMode(AnalysisModel& m) {
  const MethodDescription& method = Describe(m.MODE);
  for (int i = 1; i <= m.NSUB; ++i) {
    if (IsGranular(m.STYPE(i))) {
      if (method.sandBearing != nullptr) method.sandBearing(m, i);
    } else {
      m.SEGQB(1, i) = 9.0 * m.SU(i);
      m.SEGQB(2, i) = 9.0 * m.SU(i);
      if (method.clayBearing != nullptr) method.clayBearing(m, i);
      if (m.QMAX(i) != kNoLimit) {
        for (int k = 1; k <= 2; ++k) m.SEGQB(k, i) = std::min(m.SEGQB(k, i), m.QMAX(i));
      }
    }
  }
}

}  // namespace velko

#include "capacity/end_bearing.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"

namespace velko {

namespace {

// Sand or silt segment: the method's own rule. The FHWA (1), USACE (2) and
// cone-based (5 to 8) branches plug in here as each method is built; until
// then, and always for modes 9, 10 and 11, SEGQB of the segment stays as it was.
void SandSiltBearing(AnalysisModel& m, int i) {
  switch (m.MODE) {
    case kLambda:
    case kApi: SandBearingNqRule(m, i); break;
    default: break;
  }
}

// Clay segment: the cone-based methods (5 to 8, 10, 11) may replace the 9 SU
// value here before the QMAX limit applies; their branches plug in as each
// method is built.
void ClayBearingOfMode(AnalysisModel& /*m*/, int /*i*/) {}

}  // namespace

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

void EndBearingByMode(AnalysisModel& m) {
  for (int i = 1; i <= m.NSUB; ++i) {
    if (IsGranular(m.STYPE(i))) {
      if (std::fabs(m.NQ(i)) < 1e-10) m.NQ(i) = ApiBearingFactor(m.PHI(i) - 5.0);
      const double nq = m.NQ(i);
      SandSiltBearing(m, i);
      m.NQ(i) = nq;
    } else {
      m.SEGQB(1, i) = 9.0 * m.SU(i);
      m.SEGQB(2, i) = 9.0 * m.SU(i);
      ClayBearingOfMode(m, i);
      if (m.QMAX(i) != kNoLimit) {
        for (int k = 1; k <= 2; ++k) m.SEGQB(k, i) = std::min(m.SEGQB(k, i), m.QMAX(i));
      }
    }
  }
}

}  // namespace velko

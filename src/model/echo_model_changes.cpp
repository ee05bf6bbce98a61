#include "model/echo_model_changes.h"

namespace velko {

double SectionArea(const AnalysisModel& m) {
  const double k = IsEnglish(m) ? 0.7854 : 0.7854e-6;
  const bool perimeter = m.PERIMETER > 0.0;
  if (m.PILETYPE == 6 || (m.PILETYPE == 3 && perimeter)) return m.TIPAREAREAD;
  if (m.PILETYPE == 1 || m.PILETYPE == 3) return k * (m.ODREAD * m.ODREAD - m.ID * m.ID);
  return k * m.ODREAD * m.ODREAD;
}

void ApplyEchoModelChanges(AnalysisModel& m) {
  if (m.UNITS == kSiUnits) m.MODUNIT.Set("KPA");
  if (IsEnglish(m)) m.MODUNIT.Set("PSI");
  if (m.AREAOPT == 0) m.XAREA = SectionArea(m);
  m.TL = m.TL - m.PSL;
  m.BATTER = m.BATTER * kBatterRadiansPerDegree;
  for (int j = 1; j <= m.NLAYER; ++j) {
    m.SOIL(j, kLUFRIC) = m.LUFRICRAW(j);
    m.SOIL(j, kLUBEAR) = m.LUBEARRAW(j);
  }
}

}  // namespace velko

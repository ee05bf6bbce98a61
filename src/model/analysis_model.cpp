#include "model/analysis_model.h"

#include <string>

namespace velko {

void SetUnitLabels(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  m.LENUNIT.Set(english ? "FT." : "M. ");
  m.DIAUNIT.Set(english ? "IN." : "MM.");
  m.FORCEUNIT.Set(english ? "KIP" : "KN.");
  m.STRESSUNIT.Set(english ? "KSF" : "KPA");
  m.WEIGHTUNIT.Set(english ? "LB/FT^3" : "KN/M^3 ");
  m.AREAUNIT.Set(english ? "IN2" : "M2 ");
}

}  // namespace velko

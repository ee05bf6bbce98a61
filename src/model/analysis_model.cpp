#include "model/analysis_model.h"

#include <string>

namespace velko {

namespace {
// MethodId by input code 1..11.
constexpr int kIdOfCode[12] = {0, kFhwa, kUsace, kLambda, kApi, kGeneral, kNgi, kIcp, kFugro, kUwa, kUcpt, kAlmHamre};
}  // namespace

int MethodIdOfInputCode(int code) { return (code >= 1 && code <= 11) ? kIdOfCode[code] : 0; }

int InputCodeOfMethodId(int id) {
  for (int code = 1; code <= 11; ++code)
    if (kIdOfCode[code] == id) return code;
  return 0;
}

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

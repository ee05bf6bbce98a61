#include "model/analysis_model.h"

#include <string>

namespace velko {

namespace {
// MethodId by input code 1..11.
constexpr MethodId kIdOfCode[12] = {MethodId{},      MethodId::Fhwa,    MethodId::Usace, MethodId::Lambda,
                                    MethodId::Api,   MethodId::General, MethodId::Ngi,   MethodId::Icp,
                                    MethodId::Fugro, MethodId::Uwa,     MethodId::Ucpt,  MethodId::AlmHamre};
}  // namespace

std::optional<MethodId> MethodIdOfInputCode(int code) {
  if (code < 1 || code > kMethods) return std::nullopt;
  return kIdOfCode[code];
}

InputCode InputCodeOf(MethodId id) {
  for (int code = 1; code <= kMethods; ++code)
    if (kIdOfCode[code] == id) return static_cast<InputCode>(code);
  throw InternalError("no input code for method " + std::to_string(Index(id)));
}

bool IsSelected(const AnalysisModel& m, MethodId id) { return m.METHOD(Index(InputCodeOf(id))) == 1; }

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

#include "model/analysis_model.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>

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

namespace {

// Sets the members whose initial value is not all zero bytes; every other
// member starts as zero bytes, which is its initial value.
void SetNonZeroInitialValues(AnalysisModel& m) {
  for (auto* text : {&m.LENUNIT, &m.DIAUNIT, &m.FORCEUNIT, &m.STRESSUNIT, &m.AREAUNIT, &m.MODUNIT}) text->Set("");
  m.WEIGHTUNIT.Set("");
  for (auto* text :
       {&m.TITLE, &m.DESIGNER, &m.JOBNUMBER, &m.INPUTPATH, &m.INPUTFILE, &m.OUTPUTFILE, &m.GRAPHICFILE, &m.CPTFILE})
    text->Set("");
  m.EDITION.Set("");
  m.FRONTTEXT1.Set("");
  m.FRONTTEXT2.Set("");
  m.FRONTTEXT3.Set("");
  m.FRONTTEXT4.Set("");
  m.RUNBY.Set("");
  SettlementResults& s = m.SETTLEMENT;
  s.stiffnessPositive = true;
  // Element 0 of the 1-based array is storage too; it is set so that the
  // bytes equal those of a value-initialised model.
  LoadDistribution* const first = &s.distribution(1) - 1;
  for (int i = 0; i <= kMaxTipMoves; ++i) first[i].converged = true;
}

}  // namespace

void AnalysisModelDeleter::operator()(AnalysisModel* m) const noexcept { std::free(m); }

AnalysisModelPtr NewAnalysisModel() {
  static_assert(std::is_aggregate_v<AnalysisModel> && std::is_trivially_destructible_v<AnalysisModel>);
  static_assert(alignof(AnalysisModel) <= alignof(std::max_align_t));
  void* const storage = std::calloc(1, sizeof(AnalysisModel));
  if (storage == nullptr) throw std::bad_alloc();
  // The zeroed storage holds an AnalysisModel (an aggregate, so an
  // implicit-lifetime type) whose members are all zero.
  AnalysisModelPtr model(static_cast<AnalysisModel*>(storage));
  SetNonZeroInitialValues(*model);
  return model;
}

}  // namespace velko

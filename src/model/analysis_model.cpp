#include "model/analysis_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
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
  s.movementsFinite = true;
  // Element 0 of the 1-based array is storage too; it is set so that the
  // bytes equal those of a value-initialised model.
  LoadDistribution* const first = &s.distribution(1) - 1;
  for (int i = 0; i <= kMaxTipMoves; ++i) first[i].converged = true;
}

// The bytes of one member of the model.
struct ByteSpan {
  char* begin;
  char* end;
};

template <class T>
ByteSpan BytesOf(T& member) {
  char* const p = reinterpret_cast<char*>(&member);
  return {p, p + sizeof(T)};
}

// Zeroes elements 0..n of a 1-based array (n held to 0..N): the elements a
// run with n entries may have written, element 0 included as storage.
template <class T, int N>
void ZeroFirst(Arr1<T, N>& a, int n) {
  static_assert(sizeof(Arr1<T, N>) == sizeof(T) * (N + 1), "elements 0..N, nothing else");
  const int k = std::clamp(n, 0, N);
  std::memset(static_cast<void*>(&a), 0, sizeof(T) * static_cast<std::size_t>(k + 1));
}

// The columns of a capacity table, each zeroed over the rows a run filled.
// A new member of CapacityTable must be added here: the size check below
// fails until it is.
void ZeroRows(CapacityTable& t, int rows) {
  static_assert(
      sizeof(CapacityTable) == 7 * sizeof(RowArr) + sizeof(Arr1<PlugDecision, kMaxRows>) + alignof(CapacityTable),
      "every member of CapacityTable is reset below");
  for (RowArr* column : {&t.SKINF, &t.CUMFRIC, &t.ENDB, &t.ENDBRAW, &t.ULT, &t.PLUGLEN, &t.FRICTIP})
    ZeroFirst(*column, rows);
  ZeroFirst(t.PLUGSTATE, rows);
  t.computed = false;
}

}  // namespace

void RenewAnalysisModel(AnalysisModel& m) {
  static_assert(std::is_trivially_copyable_v<AnalysisModel>);
  static_assert(
      sizeof(LoadDistribution) == sizeof(Arr1<IncrementResult, kMaxIncrements>) + 2 * alignof(LoadDistribution),
      "every member of LoadDistribution is reset below");
  // The extents of the run that used the model, each an upper bound of the
  // entries it wrote: the pile-length rows, the solver nodes (placed one per
  // row), the report nodes (three in the stick-up, three per soil layer) and
  // the verification depths. A load distribution counts its own increments
  // before it writes them.
  SettlementResults& s = m.SETTLEMENT;
  const int rows = std::clamp(m.NROWS, 0, kMaxRows);
  const int nodes = std::max({m.NNODES, rows, 1});
  const int reportNodes = std::max(s.nReportNodes, 3 * std::max(m.NLAYER, 0) + 3);
  const int verification = std::max(s.nVerification, 0);

  // The large tables are cleared over their used extents; every other byte
  // of the model is cleared whole.
  ByteSpan tables[] = {BytesOf(m.TABLE), BytesOf(m.NODE), BytesOf(s.reportNode), BytesOf(s.distribution),
                       BytesOf(s.verification)};
  std::sort(std::begin(tables), std::end(tables),
            [](const ByteSpan& a, const ByteSpan& b) { return std::less<>()(a.begin, b.begin); });
  char* next = reinterpret_cast<char*>(&m);
  for (const ByteSpan& t : tables) {
    std::memset(next, 0, static_cast<std::size_t>(t.begin - next));
    next = t.end;
  }
  std::memset(next, 0, static_cast<std::size_t>(reinterpret_cast<char*>(&m + 1) - next));

  for (int id = 1; id <= kMethods; ++id) ZeroRows(m.TABLE(static_cast<MethodId>(id)), rows);
  ZeroFirst(m.NODE, nodes);
  ZeroFirst(s.reportNode, reportNodes);
  ZeroFirst(s.verification, verification);
  LoadDistribution* const first = &s.distribution(1) - 1;
  for (int i = 0; i <= kMaxTipMoves; ++i) {
    ZeroFirst(first[i].increment, first[i].count);
    first[i].count = 0;
  }
  SetNonZeroInitialValues(m);
}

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

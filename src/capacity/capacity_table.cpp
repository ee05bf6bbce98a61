#include "capacity/capacity_table.h"
#include "model/analysis_model.h"

#include <cmath>
#include <string>

#include "capacity/method_description.h"

namespace velko {

void FillDepthElev(AnalysisModel& m) {
  const double c = std::cos(m.BATTER);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double l = (j - 1) * m.DZ;
    m.DEPTHELEVBELOWGROUND(j) = m.ELEVOUT == 1 ? m.GROUNDELEV + (0.0 - l) * c : (l - 0.0) * c;
  }
}

void FillLengthElev(AnalysisModel& m) {
  const double c = std::cos(m.BATTER);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double l = (j - 1) * m.DZ;
    m.LENGTHELEVBELOWGROUND(j) = m.ELEVOUT == 1 ? m.GROUNDELEV + (0.0 - l) * c : l;
  }
}

bool IsPrintedRow(int j, int nrows, int nprint) { return (j - 1) % nprint == 0 || j == nrows; }

int CountPrintedRows(int nrows, int nprint) {
  // Rows 1, 1 + NPRINT, ... up to NROWS, and NROWS itself when it is not
  // among them; written so that no sum can overflow for any NPRINT >= 1.
  int n = (nrows - 1) / nprint + 1;
  if ((nrows - 1) % nprint != 0) ++n;
  return n;
}

void FinishMethod(AnalysisModel& m, MethodId id) {
  FillDepthElev(m);
  FillLengthElev(m);
  const MethodDescription& method = Describe(id);
  CapacityTable& t = m.TABLE(id);
  TipRowArr& endBearing = method.endBearing(m);
  const TipRowArr& plugLength = method.plugLength != nullptr ? method.plugLength(m) : m.PLUGLEN;
  for (int j = 1; j <= m.NROWS; ++j) {
    const double raw = endBearing(j);
    const double eb = raw * m.LRFDB(m.RowSeg(j));
    t.ENDBRAW(j) = raw;
    // The factored value replaces the unfactored one in the method's column.
    endBearing(j) = eb;
    if (method.alsoSharedTipColumn) m.TIPSEL(j) = eb;
    t.ENDB(j) = eb;
    t.SKINF(j) = method.skinFriction(m, j);
    t.ULT(j) = eb + t.SKINF(j);
    t.PLUGLEN(j) = plugLength(j);
    t.FRICTIP(j) = method.unitFrictionAtTip(m, j);
    t.CUMFRIC(j) = m.CUMFRIC(id)(j);
    t.PLUGSTATE(j) = m.PLUGSTATE(j, id);
  }
  t.computed = true;
}

}  // namespace velko

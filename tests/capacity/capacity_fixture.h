// Small hand-built models for the capacity tests: a grid of equal segments
// starting at the ground surface, with no limits and unit LRFD factors.
#pragma once

#include <memory>

#include "model/analysis_model.h"

namespace velko::test {

// nsub segments of vertical thickness dzv (pile step dz along the pile), nrows
// pile-length rows; UNITS = units. Segments are clay (STYPE 2) unless a test
// says otherwise.
inline std::unique_ptr<AnalysisModel> MakeGridModel(int nsub, double dzv, int nrows, int units = 1, double dz = 0.0) {
  auto m = std::make_unique<AnalysisModel>();
  m->UNITS = units;
  m->NSUB = nsub;
  m->DZV = dzv;
  m->DZ = dz > 0.0 ? dz : dzv;
  m->NROWS = nrows;
  m->TENSIONFACTOR = 1.0;
  m->WATERDEPTH = 99999.0;
  for (int i = 1; i <= nsub; ++i) {
    m->ZTOP(i) = (i - 1) * dzv;
    m->ZBOT(i) = i * dzv;
    m->SEGTHK(i) = dzv;
    m->STYPE(i) = 2.0;
    m->KLAT(i) = 1.0;
    m->FMAX(i) = 9999999.0;
    m->QMAX(i) = 9999999.0;
    m->LRFDF(i) = 1.0;
    m->LRFDB(i) = 1.0;
  }
  for (int i = 1; i <= nsub + 1; ++i) {
    m->ZG(i) = (i - 1) * dzv;
    m->GRIDZ(i) = (i - 1) * dzv;
  }
  return m;
}

// Sets both ends of segment i of a pair array.
inline void SetPair(Pair& p, int i, double top, double bottom) {
  p(1, i) = top;
  p(2, i) = bottom;
}

}  // namespace velko::test

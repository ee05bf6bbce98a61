#include "capacity/side_resistance.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/segment_cursor.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Limiting unit friction of the segment that starts at every row's tip depth.
void LimitAtRows(AnalysisModel& m, SideForm form) {
  for (int j = 1; j <= m.NROWS; ++j) {
    const int s = m.RowSeg(j);
    m.FMAXROW(j) = form == SideForm::Api ? ApiSegmentFrictionLimit(m, s) : m.FMAX(s);
  }
}

}  // namespace

double ApiSegmentFrictionLimit(const AnalysisModel& m, int s) {
  if (std::fabs(m.FMAX(s) - kApiDefaultLimit) < kZeroTolerance && IsSand(m.STYPE(s)))
    return ApiSandFrictionDefault(m.PHI(s), IsEnglish(m));
  return m.FMAX(s);
}

void UnitFrictionAtRows(const AnalysisModel& m, const Pair& friction, RowArr& rows) {
  SegmentCursor cursor(m);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    if (x - m.ZFL > -1e-6) {
      cursor.MoveTo(x);
      const int k = cursor.Segment();
      rows(j) = cursor.Interpolate(x, friction(1, k), friction(2, k));
    } else {
      rows(j) = 0.0;
    }
  }
}

void IntegrateSideResistance(AnalysisModel& m, SideForm form, MethodId id) {
  const double c = IsEnglish(m) ? kPi / 24.0 : kPi / 2000.0;
  const double perStep = c * m.OD * m.DZ;
  const bool limited = form != SideForm::Cpt;

  UnitFrictionAtRows(m, m.SEGFRIC, m.FROW);
  LimitAtRows(m, form);
  if (limited && m.TENSION == kTensionLoading) {
    for (int j = 1; j <= m.NROWS; ++j) m.FROW(j) *= m.TENSIONFACTOR;
  }
  if (form == SideForm::Api) {
    for (int j = 1; j <= m.NROWS; ++j) m.FROWCAP(j) = std::min(m.FROW(j), m.FMAXROW(j));
  } else if (form == SideForm::Cpt) {
    for (int j = 1; j <= m.NROWS; ++j) m.FROWCAP(j) = m.FROW(j);
  }

  m.SKIN(1) = 0.0;
  m.SKINF(1) = 0.0;
  for (int j = 2; j <= m.NROWS; ++j) {
    double inc = (m.FROW(j - 1) + m.FROW(j)) * perStep;
    if (limited) {
      const double incmax = (m.FMAXROW(j - 1) + m.FMAXROW(j)) * perStep;
      if (inc - incmax > 1e-6) inc = incmax;
    }
    // USACE: the row's friction is cut to its limit once the increment ending
    // here is formed, so the next increment starts from the cut value.
    if (form == SideForm::Usace && m.FROW(j) > m.FMAXROW(j)) m.FROW(j) = m.FMAXROW(j);
    m.SKIN(j) = m.SKIN(j - 1) + inc;
    m.SKINF(j) = m.SKINF(j - 1) + inc * m.LRFDF(m.RowSeg(j));
  }

  RowArr& loadTransfer = m.CUMFRIC(id);
  for (int j = 2; j <= m.NROWS; ++j) {
    if (m.REDUCED == 0) {
      loadTransfer(j) = m.SKIN(j);
    } else if (m.REDUCED == 1) {
      loadTransfer(j) = m.SKINF(j);
    }
    m.SKIN(j) = m.SKINF(j);
  }
}

}  // namespace velko

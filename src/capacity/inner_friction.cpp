#include "capacity/inner_friction.h"

#include <algorithm>
#include <cmath>

#include "capacity/api_table.h"
#include "capacity/method_description.h"
#include "capacity/segment_cursor.h"
#include "capacity/side_resistance.h"
#include "core/single_literal.h"

namespace velko {

void InnerFriction(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  const double pi = kPi;
  const double cSand = english ? pi / 24.0 : pi / 2000.0;
  const double cClay = english ? pi / 12.0 : pi / 1000.0;
  const double alongPile = m.DZV > 0.0 ? m.DZ / m.DZV : 1.0;
  const PlugFriction rule = Describe(m.MODE).plugFriction;
  const bool own = rule == PlugFriction::Own;

  m.CUMINNER(1) = 0.0;
  for (int i = 1; i <= m.NSUB; ++i) {
    double inc;
    if (IsSand(m.STYPE(i))) {
      const double t = std::tan((m.PHI(i) - 5.0) * kRadiansPerDegree);
      // API RP-2A's rule limits by its own segment limit, then by the design
      // table at phi - 5.
      const bool apiLimited = rule == PlugFriction::ApiLimited;
      const double fmax = apiLimited ? ApiSegmentFrictionLimit(m, i) : m.FMAX(i);
      for (int k = 1; k <= 2; ++k) m.FINNER(k, i) = std::min(m.KLAT(i) * t * m.SEGSIGV(k, i), fmax);
      if (own) {
        for (int k = 1; k <= 2; ++k) m.FINNER(k, i) = m.PLUGFRIC(m.MODE)(k, i);
      } else if (apiLimited) {
        const double limit = ApiFrictionLimit(m.PHI(i) - 5.0) * (english ? 1.0 : kKsfToKpa);
        for (int k = 1; k <= 2; ++k) m.FINNER(k, i) = std::min(m.FINNER(k, i), limit);
      }
      inc = (m.FINNER(1, i) + m.FINNER(2, i)) * cSand * m.ENDID * m.SEGTHK(i) * alongPile;
    } else {
      const double bottom = std::max(m.SEGSIGV(2, i), kZeroTolerance);
      const double psi = std::max(m.SU(i) / bottom, 1e-10);
      const double f = own ? m.PLUGFRIC(m.MODE)(1, i) : ClayAlpha(psi) * m.SU2(i);
      m.FINNER(1, i) = f;
      m.FINNER(2, i) = f;
      inc = f * cClay * m.ENDID * m.SEGTHK(i) * alongPile;
    }
    m.CUMINNER(2 * i) = m.CUMINNER(2 * i - 1) + inc;
    m.CUMINNER(2 * i + 1) = m.CUMINNER(2 * i);
  }
}

void ClearInnerFriction(AnalysisModel& m) {
  for (int p = 1; p <= 2 * m.NSUB + 1; ++p) m.CUMINNER(p) = 0.0;
}

void EndSectionFriction(AnalysisModel& m) {
  // Two walks down the grid, one for the tip and one for the top of the end
  // section; both depths grow from row to row.
  SegmentCursor atTip(m);
  SegmentCursor atTop(m);
  auto cumulative = [&m](SegmentCursor& c, double z) {
    c.MoveTo(z);
    const int k = c.Segment();
    return c.Interpolate(z, m.CUMINNER(2 * k - 1), m.CUMINNER(2 * k));
  };
  for (int j = 1; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    const double above = x - m.ENDLEN > 1e-6 ? cumulative(atTop, x - m.ENDLEN) : 0.0;
    m.ENDFRIC(j) = cumulative(atTip, x) - above;
    m.ENDFRICINC(j) = j == 1 ? m.ENDFRIC(1) : m.ENDFRIC(j) - m.ENDFRIC(j - 1);
  }
}

}  // namespace velko

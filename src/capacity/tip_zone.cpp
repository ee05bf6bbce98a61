#include "capacity/tip_zone.h"

#include <algorithm>

#include "capacity/segment_cursor.h"
#include "core/single_literal.h"

namespace velko {

namespace {

struct PairValues {
  const Pair& v;
  double operator()(int k, int i) const { return v(k, i); }
};

struct StepValues {
  const SegArr& v;
  double operator()(int /*k*/, int i) const { return v(i); }
};

// Integral of the values from the ground surface down to depth z, for a
// non-decreasing sequence of depths: the trapezoids of the segments passed so
// far plus the part of the containing segment down to z. Below the last
// segment the integral stays at its value at the grid bottom.
template <class Values>
class DepthIntegral {
 public:
  DepthIntegral(const AnalysisModel& m, const Values& v) : m_(m), v_(v) {}

  double At(double z) {
    while (k_ < m_.NSUB && z - bottom_ > 1e-6) {
      above_ += m_.SEGTHK(k_) * 0.5 * (v_(1, k_) + v_(2, k_));
      ++k_;
      top_ = bottom_;
      bottom_ += m_.SEGTHK(k_);
    }
    const double t = m_.SEGTHK(k_);
    if (!(t > 0.0)) return above_;
    const double dz = std::max(0.0, std::min(z - top_, t));
    const double vz = v_(1, k_) + dz * (v_(2, k_) - v_(1, k_)) / t;
    return above_ + dz * 0.5 * (v_(1, k_) + vz);
  }

 private:
  const AnalysisModel& m_;
  const Values& v_;
  int k_ = 1;
  double top_ = 0.0;
  double bottom_ = m_.SEGTHK(1);
  double above_ = 0.0;
};

template <class Values>
void Evaluate(const AnalysisModel& m, const Values& v, RowValues& out) {
  const bool english = IsEnglish(m);
  const double k = m.TIPAVGDIAM;
  // Half the zone height kD, and 1/(2kD) with D = OD in ft or m.
  const double kd = english ? k * m.OD / 12.0 : k * m.OD * Single(0.001f);
  const double span = english ? k * m.OD / 6.0 : k * Single(0.002f) * m.OD;
  if (m.TIPAVG <= 0 || !(span > 0.0)) {
    SegmentCursor cursor(m);
    for (int j = 1; j <= m.NROWS; ++j) {
      const double x = (j - 1) * m.DZV;
      cursor.MoveTo(x);
      const int s = cursor.Segment();
      out(j) = cursor.Interpolate(x, v(1, s), v(2, s));
    }
    return;
  }
  const double scale = 1.0 / span;
  DepthIntegral<Values> upper(m, v);
  DepthIntegral<Values> lower(m, v);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    const double below = upper.At(x + kd);
    const double above = x - kd < 1e-4 ? 0.0 : lower.At(x - kd);
    out(j) = (below - above) * scale;
  }
}

}  // namespace

void EvaluateAtRows(const AnalysisModel& m, const Pair& values, RowValues& out) {
  Evaluate(m, PairValues{values}, out);
}

void EvaluateStepAtRows(const AnalysisModel& m, const SegArr& values, RowValues& out) {
  Evaluate(m, StepValues{values}, out);
}

}  // namespace velko

// Walks down the grid segments for a non-decreasing sequence of depths, so that
// a pass over all pile-length rows costs one walk over the grid. A depth on a
// segment boundary (within 1e-6) belongs to the segment above it. Depths below
// the last segment stay in the last segment, whose bottom value is then held:
// nothing is ever read past the grid.
#pragma once

#include <algorithm>

#include "model/analysis_model.h"

namespace velko {

class SegmentCursor {
 public:
  explicit SegmentCursor(const AnalysisModel& m) : m_(m), bottom_(m.SEGTHK(1)) {}

  // Moves down to the segment that contains depth z.
  void MoveTo(double z) {
    while (k_ < m_.NSUB && z - bottom_ > 1e-6) {
      ++k_;
      top_ = bottom_;
      bottom_ += m_.SEGTHK(k_);
    }
  }

  int Segment() const { return k_; }
  double Top() const { return top_; }

  // Depth of z below the top of the current segment, kept inside the segment.
  double Offset(double z) const {
    const double t = m_.SEGTHK(k_);
    return t > 0.0 ? std::max(0.0, std::min(z - top_, t)) : 0.0;
  }

  // The value at depth z between the values at the top and the bottom of the
  // current segment.
  double Interpolate(double z, double top, double bottom) const {
    const double t = m_.SEGTHK(k_);
    return t > 0.0 ? top + Offset(z) * (bottom - top) / t : top;
  }

 private:
  const AnalysisModel& m_;
  int k_ = 1;
  double top_ = 0.0;
  double bottom_;
};

}  // namespace velko

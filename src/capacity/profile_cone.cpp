#include "capacity/profile_cone.h"

#include "core/piecewise_linear.h"

namespace velko {

namespace {

// At or above the first row the first value, below the last row the last; in
// between read from the first row at or below z towards the row above it.
constexpr LinearRule kProfile{.below = LinearRule::Ends::Hold,
                              .above = LinearRule::Ends::Hold,
                              .bracket = LinearRule::Bracket::FirstAtOrAbove,
                              .form = LinearRule::Form::FromUpper};

}  // namespace

double ProfileCone(const AnalysisModel& m, double z) {
  return Interpolate(m.CPTZ.First(m.NCPT), m.CPTQC.First(m.NCPT), z, kProfile);
}

}  // namespace velko

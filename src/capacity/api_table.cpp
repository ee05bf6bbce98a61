#include "capacity/api_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/piecewise_linear.h"
#include "core/single_literal.h"

namespace velko {

namespace {

constexpr std::array<double, 5> kDelta = {15.0, 20.0, 25.0, 30.0, 35.0};
constexpr std::array<double, 5> kFrictionLimit = {1.0, Single(1.4f), Single(1.7f), 2.0, Single(2.4f)};
constexpr std::array<double, 5> kBearingFactor = {8.0, 12.0, 20.0, 40.0, 50.0};

// delta <= 15 takes the first row, delta > 35 the last; in between the value
// is read from the first row at or above delta towards the row before it.
constexpr LinearRule kDesignTable{.below = LinearRule::Ends::Hold,
                                  .above = LinearRule::Ends::Hold,
                                  .bracket = LinearRule::Bracket::FirstAtOrAbove,
                                  .form = LinearRule::Form::FromUpper};

}  // namespace

double ClayAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

double ApiFrictionLimit(double delta) { return Interpolate(kDelta, kFrictionLimit, delta, kDesignTable); }

double ApiBearingFactor(double delta) { return Interpolate(kDelta, kBearingFactor, delta, kDesignTable); }

double ApiSandFrictionDefault(double phi, bool english) {
  if (english) {
    if (phi <= 20.0) return 1.0;
    if (phi <= 25.0) return Single(0.08f) * phi - Single(0.6f);
    if (phi <= 30.0) return Single(0.06f) * phi - Single(0.1f);
    if (phi <= 35.0) return Single(0.06f) * phi - Single(0.1f);
    if (phi <= 40.0) return Single(0.08f) * phi - Single(0.8f);
    return Single(2.4f);
  }
  if (phi <= 20.0) return Single(47.8f);
  if (phi <= 25.0) return Single(3.84f) * phi - 29.0;
  if (phi <= 30.0) return Single(3.22f) * phi - 13.5;
  if (phi <= 35.0) return Single(2.48f) * phi + Single(8.7f);
  if (phi <= 40.0) return Single(3.86f) * phi - Single(39.6f);
  return Single(114.8f);
}

}  // namespace velko

#include "capacity/api_table.h"

#include <algorithm>
#include <cmath>

#include "core/single_literal.h"

namespace velko {

namespace {

constexpr int kRows = 5;
constexpr double kDelta[kRows] = {15.0, 20.0, 25.0, 30.0, 35.0};
constexpr double kFrictionLimit[kRows] = {1.0, Single(1.4f), Single(1.7f), 2.0, Single(2.4f)};
constexpr double kBearingFactor[kRows] = {8.0, 12.0, 20.0, 40.0, 50.0};

// delta <= 15 takes the first row, delta > 35 the last; in between the value
// is interpolated linearly between the two neighbouring rows.
double LookUp(const double (&value)[kRows], double delta) {
  if (delta <= kDelta[0]) return value[0];
  for (int k = 1; k < kRows; ++k) {
    if (kDelta[k] >= delta) return value[k] + (value[k - 1] - value[k]) * (kDelta[k] - delta) / 5.0;
  }
  return value[kRows - 1];
}

}  // namespace

double ClayAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

double ApiFrictionLimit(double delta) { return LookUp(kFrictionLimit, delta); }

double ApiBearingFactor(double delta) { return LookUp(kBearingFactor, delta); }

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

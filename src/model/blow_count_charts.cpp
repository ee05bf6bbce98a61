#include "model/blow_count_charts.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/piecewise_linear.h"

namespace velko {

namespace {

// A chart row against blow count, read linearly from the row below; outside
// the digitised range the end values hold, and a blow count on a row belongs
// to the interval that ends there.
constexpr LinearRule kChartRow{.below = LinearRule::Ends::Hold,
                               .above = LinearRule::Ends::Hold,
                               .bracket = LinearRule::Bracket::FirstAtOrAbove,
                               .form = LinearRule::Form::FromLower};

double ReadRow(std::span<const double> xs, std::span<const double> ys, double n) {
  return Interpolate(xs, ys, n, kChartRow);
}

// Friction angle against blow count at 0 and 20 psi.
constexpr std::array<double, 21> kChartN = {0,  2,  4,  6,  10, 15, 20, 25, 30, 35, 40,
                                            45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<double, 21> kChartPhi0 = {0,  32, 34, 36, 38, 42, 45, 45, 45, 45, 45,
                                               45, 45, 45, 45, 45, 45, 45, 45, 45, 45};
constexpr std::array<double, 21> kChartPhi20 = {30, 30, 30, 30, 32, 34, 36, 37, 39, 40, 41,
                                                42, 44, 45, 45, 45, 45, 45, 45, 45, 45};
// The 40 psi row starts at N = 10. Outside N = 10 .. 90 it holds its end
// values: 31 for N <= 10 and 44 for N >= 90.
constexpr std::array<double, 17> kChartN40 = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<double, 17> kChartPhi40 = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};

// Largest friction angle against blow count at 0 and 40 psi.
constexpr std::array<double, 5> kCapN = {3, 4, 10, 30, 60};
constexpr std::array<double, 5> kCapPhi0 = {30, 32, 35, 40, 43};
constexpr std::array<double, 5> kCapPhi40 = {25, 27, 30, 35, 38};

}  // namespace

double FrictionAngleChart(double n, double sigmaPsi) {
  // A stress below zero reads the 0 psi row.
  const double s = std::max(sigmaPsi, 0.0);
  if (s <= 20.0) {
    const double phi0 = ReadRow(kChartN, kChartPhi0, n);
    const double phi20 = ReadRow(kChartN, kChartPhi20, n);
    return phi0 + (s / 20.0) * (phi20 - phi0);
  }
  const double phi40 = ReadRow(kChartN40, kChartPhi40, n);
  if (s < 40.0) {
    if (n <= 6.0) return 30.0;
    if (n < 10.0) return 27.0 + 0.5 * n;
    if (n <= 55.0) {
      const double phi20 = ReadRow(kChartN, kChartPhi20, n);
      return phi20 + ((s - 20.0) / 20.0) * (phi40 - phi20);
    }
    // Beyond N = 55 the 20 psi row is 45.
    return phi40 + (2.0 - s / 20.0) * (45.0 - phi40);
  }
  return phi40;
}

double FrictionAngleCap(double n, double sigmaPsi) {
  const double phi40 = ReadRow(kCapN, kCapPhi40, n);
  if (sigmaPsi >= 40.0) return phi40;
  const double s = std::max(sigmaPsi, 0.0);
  const double phi0 = ReadRow(kCapN, kCapPhi0, n);
  return phi0 + 0.025 * s * (phi40 - phi0);
}

double FrictionAngleFromBlowCount(double n, double sigmaPsi) {
  return std::min(FrictionAngleChart(n, sigmaPsi), FrictionAngleCap(n, sigmaPsi));
}

}  // namespace velko

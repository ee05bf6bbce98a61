// Named constants of the engine's arithmetic. The methods use single-precision
// values of pi and its fractions (3.14159, 0.7853975) and of the degree
// conversion, widened to double; each is defined once here.
#pragma once

#include "core/single_literal.h"

namespace velko {

// pi as the methods write it, and pi / 4 for circle areas.
inline constexpr double kPi = Single(3.14159f);
inline constexpr double kQuarterPi = Single(0.7853975f);

// pi to four places: a perimeter over it gives the equivalent diameter of a
// non-circular pile, and the load-settlement solver's shaft area uses it (in
// single precision there).
inline constexpr double kPiFourPlaces = 3.1416;

// Degrees to radians: the multiplier of the friction rules and the divisor of
// the chart look-ups.
inline constexpr double kRadiansPerDegree = Single(0.017453287f);
inline constexpr double kDegreesPerRadian = Single(57.2958f);

// Degrees to radians for the batter angle (double precision).
inline constexpr double kBatterRadiansPerDegree = 0.017453293;

// Diameter squared (in2 or mm2) times pi / 4 to an area in ft2 or m2.
inline constexpr double kCircleAreaEnglish = Single(0.7853975f) / 144.0;
inline constexpr double kCircleAreaSi = Single(0.7853975f) * Single(1e-6f);
constexpr double CircleAreaFactor(bool english) { return english ? kCircleAreaEnglish : kCircleAreaSi; }

// ksf to kPa, as the API limits are converted.
inline constexpr double kKsfToKpa = Single(47.8f);

// Tolerances: depth comparisons (a value on a segment boundary belongs to the
// segment above) and tests for "zero" on soil values.
inline constexpr double kDepthTolerance = 1e-6;
inline constexpr double kZeroTolerance = 1e-10;

}  // namespace velko

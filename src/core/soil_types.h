// Soil type codes of the soil table and the grid. The input reader accepts
// only these three codes, so every test below sees an exact 1, 2 or 3.
#pragma once

namespace velko {

inline constexpr double kSand = 1.0;
inline constexpr double kClay = 2.0;
inline constexpr double kSilt = 3.0;

constexpr bool IsSand(double type) { return type == kSand; }
constexpr bool IsClay(double type) { return type == kClay; }
constexpr bool IsSilt(double type) { return type == kSilt; }
// Sand and silt share the granular rules of end bearing and load transfer.
constexpr bool IsGranular(double type) { return IsSand(type) || IsSilt(type); }

}  // namespace velko

// The unit system of a run: UNITS = 1 is English (ft, in, kip, ksf, lb/ft3,
// psi); any other value is SI (m, mm, kN, kPa, kN/m3).
#pragma once

namespace velko {

inline constexpr int kEnglishUnits = 1;
inline constexpr int kSiUnits = 2;

constexpr bool IsEnglish(int units) { return units == kEnglishUnits; }

}  // namespace velko

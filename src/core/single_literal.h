// The engine's fractional constants are single-precision values that enter the
// double-precision arithmetic widened (0.95 enters as 0.949999988). Writing
// them as Single(0.95f) keeps every result identical to that arithmetic.
#pragma once

namespace velko {

constexpr double Single(float v) { return static_cast<double>(v); }

}  // namespace velko

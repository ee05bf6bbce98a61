// Codes of the pile and of the loading as the input data file gives them:
// the pile type (PILETYPE) and the type of loading (TENSION). The methods are
// coded in method_id.h.
#pragma once

namespace velko {

namespace PileType {
inline constexpr int SteelPipe = 1;        // steel pipe, or the straight part of a monotube
inline constexpr int Timber = 2;           // timber
inline constexpr int PrecastConcrete = 3;  // precast concrete; non-circular when a perimeter is given
inline constexpr int StepTaper = 4;        // step-taper
inline constexpr int UniformTaper = 5;     // uniform taper
inline constexpr int HPile = 6;            // H-pile or steel section
inline constexpr int MonotubeTaper = 7;    // tapered part of a monotube
}  // namespace PileType

// TENSION: 1 is tension loading; any other value is compression, 0 being the
// plain compression code.
inline constexpr int kTensionLoading = 1;
inline constexpr int kCompressionLoading = 0;

}  // namespace velko

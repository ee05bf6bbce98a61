// Marker values of the input data: a maximum unit friction or end bearing of
// 9999999 means that no limit applies; 9999 in a sand row's maximum friction
// asks for the API RP-2A default; a water depth of 99999 means no water table.
#pragma once

namespace velko {

inline constexpr double kNoLimit = 9999999.0;
inline constexpr double kApiDefaultLimit = 9999.0;
inline constexpr double kNoWaterTable = 99999.0;

}  // namespace velko

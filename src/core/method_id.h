// The two numberings of the capacity methods. The capacity core numbers them
// by MethodId (the mode being accumulated); the input data file and the
// graphic header name them by InputCode (METHOD flags and LTMETHOD). The
// General method is MethodId 9 but input code 5, so the two are distinct
// types that never convert silently.
#pragma once

#include <array>

namespace velko {

enum class MethodId : int {
  Fhwa = 1,
  Usace = 2,
  Lambda = 3,
  Api = 4,
  Ngi = 5,
  Icp = 6,
  Fugro = 7,
  Uwa = 8,
  General = 9,
  Ucpt = 10,
  AlmHamre = 11,
};

enum class InputCode : int {
  Fhwa = 1,
  Usace = 2,
  Lambda = 3,
  Api = 4,
  General = 5,
  Ngi = 6,
  Icp = 7,
  Fugro = 8,
  Uwa = 9,
  Ucpt = 10,
  AlmHamre = 11,
};

inline constexpr int kMethods = 11;

// Position 1..11 of a method in the tables kept per method.
constexpr int Index(MethodId id) { return static_cast<int>(id); }
constexpr int Index(InputCode code) { return static_cast<int>(code); }

// Every method in MethodId order.
inline constexpr std::array<MethodId, kMethods> kAllMethods = {
    MethodId::Fhwa,  MethodId::Usace, MethodId::Lambda,  MethodId::Api,  MethodId::Ngi,     MethodId::Icp,
    MethodId::Fugro, MethodId::Uwa,   MethodId::General, MethodId::Ucpt, MethodId::AlmHamre};

}  // namespace velko

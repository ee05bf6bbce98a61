// The FHWA method: Nordlund side friction in sand, chart adhesion in clay,
// tapered piles and the FHWA end bearing.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kFhwaMethod;

}  // namespace velko

// The UWA (CPT-based) method.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kUwaMethod;

}  // namespace velko

// The NGI (CPT-based) method.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kNgiMethod;

}  // namespace velko

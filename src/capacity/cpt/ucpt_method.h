// The UCPT (CPT-based) method.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kUcptMethod;

}  // namespace velko

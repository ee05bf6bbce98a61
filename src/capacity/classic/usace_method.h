// The USACE (Army Corps) method with its critical-depth rules and long-pile
// option.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kUsaceMethod;

}  // namespace velko

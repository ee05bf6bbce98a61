// The Fugro 2004 (CPT-based) method.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kFugroMethod;

}  // namespace velko

// The Alm and Hamre (CPT-based) method.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kAlmHamreMethod;

}  // namespace velko

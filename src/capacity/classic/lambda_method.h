// The Revised Lambda method: lambda friction over the embedded length and the
// Nq end bearing.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kLambdaMethod;

}  // namespace velko

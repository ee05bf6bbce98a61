// The General method: unit skin friction and end bearing given by the user
// with the soil profile.
#pragma once

#include "capacity/method_description.h"

namespace velko {

extern const MethodDescription kGeneralMethod;

}  // namespace velko

// The input-deck builder now lives in tests/support; this header keeps the
// older include path working.
#pragma once

#include "support/input_deck.h"

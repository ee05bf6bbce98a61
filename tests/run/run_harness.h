// The run-directory helper and the text read-back now live in tests/support;
// this header keeps the older include path working.
#pragma once

#include "support/run_dir.h"
#include "support/text.h"

// The input information section of the report: the project, the methods and
// options chosen, the pile and the soil tables, written once after the soil
// extent test and before the computation results.
#pragma once

#include "core/run_context.h"

namespace velko {

// Writes the whole input echo to the report and completes the model on the
// way, each change at its place because the lines after it read it: MODUNIT
// before the stiffness lines; XAREA from the section (AREAOPT = 0) before the
// area line; TL becomes the embedded length TL - PSL after it; BATTER turns
// into radians after the pile-property lines; SOIL columns 14 and 15 go back
// to the values as read after the maximum-resistance table.
void WriteInputEcho(RunContext& ctx);

}  // namespace velko

// Reading of the depth / cone-resistance profile file.
#pragma once

#include "model/analysis_model.h"
#include "model/free_format.h"

namespace velko {

// Reads the profile: a leading integer that is read and not used, the row
// count NCPT, then NCPT rows of depth (CPTZ) and value (CPTQC). A count below
// 0 or above the model's capacity, a depth above the depth of the row before
// it, and every unreadable or missing value, end the read with InputError.
void ReadProfileFile(AnalysisModel& m, FreeFormatReader& in);

}  // namespace velko

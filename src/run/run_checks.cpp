#include "run/run_checks.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/internal_error.h"
#include "run/computation_passes.h"

namespace velko {

namespace {
[[noreturn]] void Fail(const AnalysisModel& m, const std::string& what) {
  throw InputError(std::string(m.INPUTFILE.Trimmed()) + ": " + what);
}
}  // namespace

void CheckRowCount(const AnalysisModel& m) {
  const std::string pileLine = "line " + std::to_string(m.LINES.pile) + ": ";
  if (!(m.TL >= 0.0)) Fail(m, pileLine + "the embedded length TL - PSL must not be negative");
  // Tested as a real number before any conversion: a huge length must not
  // reach an integer.
  const double rows = std::floor(m.TL / m.DZ + 1e-6) + 1.0;
  if (!(rows <= kMaxRows)) {
    char count[40];
    std::snprintf(count, sizeof count, "%.6g", rows);
    Fail(m, pileLine + "the embedded length TL - PSL gives " + count + " pile-length rows, more than " +
                std::to_string(kMaxRows) + "; please increase the increment of pile length DZ (line " +
                std::to_string(m.LINES.options) + ")");
  }
}

}  // namespace velko

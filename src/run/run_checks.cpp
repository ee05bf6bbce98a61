#include "run/run_checks.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <string>

#include "capacity/classic/lambda_method.h"
#include "core/internal_error.h"
#include "run/computation_passes.h"

namespace velko {

namespace {
[[noreturn]] void Fail(const AnalysisModel& m, const std::string& what) {
  throw InputError(std::string(m.INPUTFILE.Trimmed()) + ": " + what);
}
}  // namespace

void CheckRowCount(const AnalysisModel& m) {
  if (!(m.TL >= 0.0)) Fail(m, "the embedded length TL - PSL must not be negative");
  const double rows = m.TL / m.DZ + 1e-6 + 1.0;
  if (rows > kMaxRows)
    Fail(m, "the pile length gives " + std::to_string(static_cast<long long>(rows)) + " pile-length rows, more than " +
                std::to_string(kMaxRows) + "; please increase the increment of pile length DZ");
}

void CheckLambdaStiffness(const AnalysisModel& m) {
  const bool used = IsSelected(m, MethodId::Lambda) || m.LTMETHOD == Index(InputCode::Lambda);
  if (!used) return;
  if (!(m.EMOD > 0.0))
    Fail(m,
         "the modulus of elasticity EMOD (pile-dimension line, position 5) must be positive for the Revised Lambda "
         "method");
  if (!(LambdaSectionArea(m) > 0.0))
    Fail(m,
         "the section area of the Revised Lambda method is not positive: give the tip area (pile-dimension line, "
         "position 2) or an internal diameter smaller than the outside diameter");
}

}  // namespace velko

#include "run/run_checks.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "capacity/classic/fhwa_method.h"

#include "capacity/classic/lambda_method.h"
#include "core/internal_error.h"
#include "core/single_literal.h"
#include "run/computation_passes.h"

namespace velko {

namespace {
std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// "<file>, line <n>: <what>", the line left out when the model was not read
// from a file.
[[noreturn]] void Fail(const AnalysisModel& m, int line, const std::string& what) {
  const std::string file(m.INPUTFILE.Trimmed());
  if (line > 0) throw InputError(file + ", line " + std::to_string(line) + ": " + what);
  throw InputError(file + ": " + what);
}
}  // namespace

void CheckRowCount(const AnalysisModel& m) {
  if (!(m.TL >= 0.0)) Fail(m, m.LINES.pile, "the embedded length TL - PSL must not be negative");
  // Tested as a real number before any conversion: a huge length must not
  // reach an integer.
  const double rows = std::floor(m.TL / m.DZ + 1e-6) + 1.0;
  if (!(rows <= kMaxRows)) {
    char count[40];
    std::snprintf(count, sizeof count, "%.6g", rows);
    Fail(m, m.LINES.pile,
         std::string("the embedded length TL - PSL gives ") + count + " pile-length rows, more than " +
             std::to_string(kMaxRows) + "; please increase the increment of pile length DZ (line " +
             std::to_string(m.LINES.options) + ")");
  }
}

void CheckTaper(const AnalysisModel& m) {
  // Only a tip below the straight length narrows.
  if (!(m.TAPER > 0.0) || m.PSL + m.TL <= m.ST || FhwaShaftDiameter(m, m.TL) > 0.0) return;
  const bool english = IsEnglish(m);
  const double diameter = english ? m.OD / 12.0 : m.OD * Single(0.001f);  // of the straight shaft
  const double closes = m.ST + diameter / (2.0 * std::tan(m.TAPER * Single(0.01745f)));
  const std::string unit = english ? " ft" : " m";
  Fail(m, m.LINES.options,
       "the taper angle TAPER of " + Fixed(m.TAPER) + " degrees below the straight length ST of " + Fixed(m.ST) + unit +
           " narrows the pile shaft to zero diameter " + Fixed(closes) + unit +
           " below the pile head, within the pile length of " + Fixed(m.PSL + m.TL) + unit +
           "; please reduce TAPER or increase ST");
}

void CheckLambdaStiffness(const AnalysisModel& m) {
  const bool used = IsSelected(m, MethodId::Lambda) || m.LTMETHOD == Index(InputCode::Lambda);
  if (!used) return;
  if (!(m.EMOD > 0.0))
    Fail(m, m.LINES.pile,
         "the modulus of elasticity EMOD (pile-dimension line, position 5) must be positive for the Revised Lambda "
         "method");
  if (!(LambdaSectionArea(m) > 0.0))
    Fail(m, m.LINES.pile,
         "the section area of the Revised Lambda method is not positive: give the tip area (pile-dimension line, "
         "position 2) or an internal diameter smaller than the outside diameter");
}

}  // namespace velko

#include "run/run_checks.h"
#include "model/analysis_model.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "capacity/classic/fhwa_method.h"
#include "capacity/classic/lambda_method.h"
#include "core/single_literal.h"
#include "run/computation_passes.h"

namespace velko {

namespace {
std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

RunStop Stop(const AnalysisModel& m, int line, const char* item, std::string message) {
  return RunStop{StopKind::InputValue, std::string(m.INPUTFILE.Trimmed()), line, item, std::move(message), 0.0};
}
}  // namespace

std::optional<RunStop> CheckRowCount(const AnalysisModel& m) {
  if (!(m.TL >= 0.0)) return Stop(m, m.LINES.pile, "TL", "the embedded length TL - PSL must not be negative");
  // Tested as a real number before any conversion: a huge length must not
  // reach an integer.
  const double rows = std::floor(m.TL / m.DZ + 1e-6) + 1.0;
  if (!(rows <= kMaxRows)) {
    char count[40];
    std::snprintf(count, sizeof count, "%.6g", rows);
    return Stop(m, m.LINES.pile, "TL",
                std::string("the embedded length TL - PSL gives ") + count + " pile-length rows, more than " +
                    std::to_string(kMaxRows) + "; please increase the increment of pile length DZ (line " +
                    std::to_string(m.LINES.options) + ")");
  }
  return std::nullopt;
}

std::optional<RunStop> CheckTaper(const AnalysisModel& m) {
  // Only a tip below the straight length narrows.
  if (!(m.TAPER > 0.0) || m.PSL + m.TL <= m.ST || FhwaShaftDiameter(m, m.TL) > 0.0) return std::nullopt;
  const bool english = IsEnglish(m);
  const double diameter = DiameterToLength(english, m.OD);  // of the straight shaft
  const double closes = m.ST + diameter / (2.0 * std::tan(m.TAPER * Single(0.01745f)));
  const std::string unit = english ? " ft" : " m";
  return Stop(m, m.LINES.options, "TAPER",
              "the taper angle TAPER of " + Fixed(m.TAPER) + " degrees below the straight length ST of " + Fixed(m.ST) +
                  unit + " narrows the pile shaft to zero diameter " + Fixed(closes) + unit +
                  " below the pile head, within the pile length of " + Fixed(m.PSL + m.TL) + unit +
                  "; please reduce TAPER or increase ST");
}

std::optional<RunStop> CheckLambdaStiffness(const AnalysisModel& m) {
  const bool used = IsSelected(m, MethodId::Lambda) || m.LTMETHOD == Index(InputCode::Lambda);
  if (!used) return std::nullopt;
  if (!(m.EMOD > 0.0))
    return Stop(m, m.LINES.pile, "EMOD",
                "the modulus of elasticity EMOD (pile-dimension line, position 5) must be positive for the Revised "
                "Lambda method");
  if (!(LambdaSectionArea(m) > 0.0))
    return Stop(m, m.LINES.pile, "TIPAREA",
                "the section area of the Revised Lambda method is not positive: give the tip area (pile-dimension "
                "line, position 2) or an internal diameter smaller than the outside diameter");
  return std::nullopt;
}

}  // namespace velko

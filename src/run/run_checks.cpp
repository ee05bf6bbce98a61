#include "run/run_checks.h"
#include "model/analysis_model.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "capacity/capacity_table.h"
#include "capacity/classic/fhwa_method.h"
#include "capacity/classic/lambda_method.h"
#include "capacity/method_description.h"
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
// Whether `v` printed with `decimals` decimals takes at most `width`
// characters. Below 10^(width - decimals - 3) in magnitude it always does
// (sign, width - decimals - 2 digits even when rounded up, point, decimals),
// which settles almost every value without formatting it.
bool Fits(double v, int width, int decimals) {
  const int digits = width - decimals - 3;
  double bound = 1.0;  // exact: a small power of ten
  for (int i = 0; i < digits; ++i) bound *= 10.0;
  if (digits >= 0 && std::fabs(v) < bound) return true;
  char text[400];
  return std::isfinite(v) && std::snprintf(text, sizeof text, "%.*f", decimals, v) <= width;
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

std::optional<RunStop> CheckTipArea(const AnalysisModel& m, double tipAreaAsWritten) {
  const double area = tipAreaAsWritten;  // in2 or m2
  if (!(area > 0.0)) return std::nullopt;
  const bool english = IsEnglish(m);
  const double toArea = english ? 1.0 : 1e-6;  // in2 or mm2 to the tip area's unit
  // Without a perimeter OD is the outside diameter as written.
  const bool perimeter = m.PERIMETER > 0.0;
  // A little room above the exact bound for rounded inputs.
  const double largest =
      perimeter ? 1.01 * m.PERIMETER * m.PERIMETER * toArea / (4.0 * std::numbers::pi) : 2.0 * m.OD * m.OD * toArea;
  if (area <= largest) return std::nullopt;
  const std::string areaUnit = english ? " in2" : " m2";
  const std::string unit = english ? " in" : " mm";
  const std::string side = perimeter ? "the area within the perimeter PERIMETER of " + Fixed(m.PERIMETER) + unit
                                     : "twice the square on the outside diameter OD of " + Fixed(m.OD) + unit;
  return Stop(m, m.LINES.pile, "TIPAREA",
              "the tip area TIPAREA of " + Fixed(area) + areaUnit + " is larger than " + side + " (" + Fixed(largest) +
                  areaUnit + "); the tip cannot be larger than the pile's section");
}

std::optional<RunStop> CheckTableFits(const AnalysisModel& m, MethodId id) {
  struct Column {
    const RowArr CapacityTable::*values;
    int width, decimals;
    const char* words;
    bool force;  // a force (else a unit friction)
  };
  static constexpr Column kColumns[] = {{&CapacityTable::SKINF, 8, 1, "skin friction", true},
                                        {&CapacityTable::ENDB, 8, 1, "end bearing", true},
                                        {&CapacityTable::ULT, 9, 1, "ultimate capacity", true},
                                        {&CapacityTable::FRICTIP, 9, 3, "unit skin friction", false}};
  const CapacityTable& t = m.TABLE(id);
  for (int j = 1; j <= m.NROWS; ++j) {
    if (!IsPrintedRow(j, m.NROWS, m.NPRINT)) continue;
    for (const Column& c : kColumns) {
      const double v = (t.*c.values)(j);
      if (Fits(v, c.width, c.decimals)) continue;
      const bool english = IsEnglish(m);
      const std::string unit = c.force ? (english ? "kip" : "kN") : (english ? "ksf" : "kPa");
      char value[400], largest[32];
      std::snprintf(value, sizeof value, "%.1f", v);
      std::snprintf(largest, sizeof largest, "%.*f", c.decimals,
                    std::pow(10.0, c.width - c.decimals - 1) - std::pow(10.0, -c.decimals));
      const std::string what =
          std::isfinite(v) ? std::string(" reaches ") + value + " " + unit : " has no finite value";
      return Stop(m, m.LINES.pile, "TL",
                  "the " + std::string(Describe(id).name) + " method's " + c.words + what + " at a pile length of " +
                      Fixed((j - 1) * m.DZ) + (english ? " ft" : " m") + ", more than its column can show (" + largest +
                      " " + unit + "); no driven pile carries this: check the pile dimensions and the soil rows");
    }
  }
  return std::nullopt;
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

RunStop SettlementOverflowStop(const AnalysisModel& m) {
  char modulus[32];
  std::snprintf(modulus, sizeof modulus, "%.4G", m.EMOD);
  const char* unit = IsEnglish(m) ? " psi" : " kPa";
  return Stop(m, m.LINES.pile, "EMOD",
              "the pile movements of the load-settlement analysis have no finite value: the axial stiffness AE of "
              "the pile, the modulus of elasticity EMOD of " +
                  std::string(modulus) + unit +
                  " times the cross-section area, is too small for any pile material; check EMOD (pile-dimension "
                  "line, position 5) and the cross-section areas");
}

}  // namespace velko

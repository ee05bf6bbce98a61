// One piecewise-linear reading of a digitised table (chart, design table,
// profile, factor table). The x values ascend; between two neighbouring rows
// the value is linear. What happens at and beyond the ends, which row a tie
// belongs to and how the interpolation is written are parameters, so that each
// table keeps the exact rule (and the exact arithmetic) it is documented with.
#pragma once

#include <cstddef>
#include <span>

namespace velko {

struct LinearRule {
  // Outside the table: hold the end value, or extend the end segment.
  enum class Ends { Hold, Extend };
  // Which pair of rows brackets x: the first row k with x <= x[k] (a value on
  // a row belongs to the interval below it ends there), or the first row with
  // x < x[k].
  enum class Bracket { FirstAtOrAbove, FirstAbove };
  // How the value is formed between rows k-1 and k:
  //   FromLower:   y[k-1] + (y[k] - y[k-1]) (x - x[k-1]) / (x[k] - x[k-1])
  //   FromUpper:   y[k] + (y[k-1] - y[k]) (x[k] - x) / (x[k] - x[k-1])
  //   ByFraction:  f = (x - x[k-1]) / (x[k] - x[k-1]); y[k-1] + f (y[k] - y[k-1])
  enum class Form { FromLower, FromUpper, ByFraction };

  Ends below = Ends::Hold;
  Ends above = Ends::Hold;
  Bracket bracket = Bracket::FirstAtOrAbove;
  Form form = Form::FromLower;
};

// The table's value at x. Tables of one row give that row's value; an empty
// table gives 0. Two rows at one x (a step) take the value the bracket rule
// reaches without dividing by zero: the row at the step's far side.
double Interpolate(std::span<const double> xs, std::span<const double> ys, double x, LinearRule rule = {});

}  // namespace velko

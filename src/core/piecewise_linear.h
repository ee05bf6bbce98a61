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
  // Outside the table: hold the end value, or extend the end segment. An end
  // segment of zero width (two rows at the end x) is never extended: the end
  // row's value holds.
  enum class Ends { Hold, Extend };
  // Which pair of rows brackets x, and so which side of a row x on it reads:
  //   FirstAtOrAbove: the first row k with x <= x[k]; x on a row belongs to
  //     the interval that ends there, and x on the first row to the part
  //     below the table (`below`).
  //   FirstAbove: the first row k with x < x[k]; x on a row belongs to the
  //     interval that starts there, and x on the last row to the part above
  //     the table (`above`).
  // So at a step (two rows at one x) FirstAtOrAbove reads the lower x side
  // (the first of the two rows) and FirstAbove the upper side (the second).
  enum class Bracket { FirstAtOrAbove, FirstAbove };
  // How the value is formed between rows k-1 and k:
  //   FromLower:   y[k-1] + (y[k] - y[k-1]) (x - x[k-1]) / (x[k] - x[k-1])
  //   FromUpper:   y[k] + (y[k-1] - y[k]) (x[k] - x) / (x[k] - x[k-1])
  //   ByFraction:  f = (x - x[k-1]) / (x[k] - x[k-1]); y[k-1] + f (y[k] - y[k-1])
  enum class Form { FromLower, FromUpper, ByFraction };
  // What x exactly on a row reads:
  //   ByForm:   what the bracket, the form and the end rules give (the form
  //             may differ from the row's value in the last bit).
  //   EndRows:  x on the first row gives the first row's value and x on the
  //             last row the last row's value, as written; inner rows ByForm.
  //   AllRows:  every row gives its own value as written; at a step, the row
  //             the bracket rule reads.
  enum class OnRow { ByForm, EndRows, AllRows };

  Ends below = Ends::Hold;
  Ends above = Ends::Hold;
  Bracket bracket = Bracket::FirstAtOrAbove;
  Form form = Form::FromLower;
  OnRow onRow = OnRow::ByForm;
};

// The table's value at x; xs and ys are read up to the shorter of the two.
// Tables of one row give that row's value; an empty table gives 0. An x that
// is not a number reads as beyond the last row.
double Interpolate(std::span<const double> xs, std::span<const double> ys, double x, LinearRule rule = {});

}  // namespace velko

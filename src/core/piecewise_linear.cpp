#include "core/piecewise_linear.h"

namespace velko {

namespace {

// The value at x on the line through rows k-1 and k, written in the table's
// form. `flat` is returned when the two rows share one x.
double Between(std::span<const double> xs, std::span<const double> ys, std::size_t k, double x, LinearRule::Form form,
               double flat) {
  const double x0 = xs[k - 1], x1 = xs[k], y0 = ys[k - 1], y1 = ys[k];
  const double width = x1 - x0;
  if (!(width != 0.0)) return flat;
  switch (form) {
    case LinearRule::Form::FromUpper: return y1 + (y0 - y1) * (x1 - x) / width;
    case LinearRule::Form::ByFraction: {
      const double f = (x - x0) / width;
      return y0 + f * (y1 - y0);
    }
    case LinearRule::Form::FromLower: break;
  }
  return y0 + (y1 - y0) * (x - x0) / width;
}

}  // namespace

double Interpolate(std::span<const double> xs, std::span<const double> ys, double x, LinearRule rule) {
  const std::size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
  if (n == 0) return 0.0;
  if (n == 1) return ys[0];
  const std::size_t last = n - 1;
  const bool atOrAbove = rule.bracket == LinearRule::Bracket::FirstAtOrAbove;

  // k: the interval between rows k-1 and k that holds x; 0 below the table,
  // n above it (and for an x that is not a number).
  std::size_t k = 0;
  if (!(x < xs[0] || (atOrAbove && x == xs[0]))) {
    k = 1;
    while (k < n && !(atOrAbove ? x <= xs[k] : x < xs[k])) ++k;
  }

  if (rule.onRow == LinearRule::OnRow::EndRows) {
    if (x == xs[0]) return ys[0];
    if (x == xs[last]) return ys[last];
  } else if (rule.onRow == LinearRule::OnRow::AllRows) {
    if (atOrAbove && k < n && x == xs[k]) return ys[k];
    if (!atOrAbove && k > 0 && x == xs[k - 1]) return ys[k - 1];
  }

  if (k == 0) {
    return rule.below == LinearRule::Ends::Hold ? ys[0] : Between(xs, ys, 1, x, rule.form, ys[0]);
  }
  if (k == n) {
    return rule.above == LinearRule::Ends::Hold ? ys[last] : Between(xs, ys, last, x, rule.form, ys[last]);
  }
  // Inside, x[k-1] < x <= x[k] or x[k-1] <= x < x[k]: the interval has a
  // width, whatever the order of the other rows.
  return Between(xs, ys, k, x, rule.form, ys[k]);
}

}  // namespace velko

#include "core/piecewise_linear.h"

namespace velko {

namespace {

double Between(std::span<const double> xs, std::span<const double> ys, std::size_t k, double x, LinearRule::Form form) {
  const double x0 = xs[k - 1], x1 = xs[k], y0 = ys[k - 1], y1 = ys[k];
  const double width = x1 - x0;
  if (!(width != 0.0)) return y1;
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
  if (x <= xs[0]) {
    return rule.below == LinearRule::Ends::Hold ? ys[0] : Between(xs, ys, 1, x, rule.form);
  }
  for (std::size_t k = 1; k < n; ++k) {
    const bool inside = rule.bracket == LinearRule::Bracket::FirstAtOrAbove ? x <= xs[k] : x < xs[k];
    if (inside) return Between(xs, ys, k, x, rule.form);
  }
  return rule.above == LinearRule::Ends::Hold ? ys[n - 1] : Between(xs, ys, n - 1, x, rule.form);
}

}  // namespace velko

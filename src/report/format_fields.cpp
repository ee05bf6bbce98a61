#include "report/format_fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velko {
namespace {

// Appends the n characters at s right-justified in w columns (n <= w).
void AppendRight(std::string& out, const char* s, int n, int w) {
  out.append(static_cast<std::size_t>(w - n), ' ');
  out.append(s, static_cast<std::size_t>(n));
}

bool HasNonZeroDigit(const char* s, int n) {
  for (int i = 0; i < n; ++i) {
    if (s[i] >= '1' && s[i] <= '9') return true;
  }
  return false;
}

}  // namespace

void AppendStars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

void AppendFixed(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return AppendStars(out, w);
  // d <= 99 and |v| < 1.8e308: at most 1 + 309 + 1 + 99 characters. The
  // digits are the exact decimal value rounded to d places, ties to even.
  char buf[448];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::fixed, d);
  if (ec != std::errc()) return AppendStars(out, w);
  int len = static_cast<int>(end - buf);
  if (d == 0) buf[len++] = '.';  // the decimal point stays with no decimals ("12.")
  const char* s = buf;
  int n = len;
  if (s[0] == '-' && !HasNonZeroDigit(s + 1, n - 1)) {  // no "-0.00"
    ++s;
    --n;
  }
  if (n <= w) return AppendRight(out, s, n, w);
  // One column short: drop the optional zero before the decimal point, as
  // long as a digit remains.
  const bool neg = s[0] == '-';
  const int z = neg ? 1 : 0;
  if (n - 1 == w && d > 0 && s[z] == '0' && s[z + 1] == '.') {
    out.append(static_cast<std::size_t>(z), '-');
    out.append(s + z + 1, static_cast<std::size_t>(n - z - 1));
    return;
  }
  AppendStars(out, w);
}

void AppendExponent(std::string& out, double v, int w, int d, int e) {
  if (!std::isfinite(v)) return AppendStars(out, w);
  // d significant digits of the exact value, rounded ties to even:
  // "d.ddde+XX" (no point when d = 1).
  char sci[128];
  const auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, d - 1);
  if (ec != std::errc()) return AppendStars(out, w);
  const char* ePos = static_cast<const char*>(std::memchr(sci, 'e', static_cast<std::size_t>(sciEnd - sci)));
  if (ePos == nullptr) return AppendStars(out, w);
  long sciExp = 0;
  for (const char* p = ePos + 2; p < sciEnd; ++p) sciExp = sciExp * 10 + (*p - '0');
  if (ePos[1] == '-') sciExp = -sciExp;
  // The mantissa 0.ddd carries the exponent one above the one of d.ddd.
  const bool zero = (v == 0.0);
  const long exp10 = zero ? 0 : sciExp + 1;
  const bool neg = std::signbit(v) && !zero;

  char buf[160];
  int n = 0;
  if (neg) buf[n++] = '-';
  buf[n++] = '0';
  buf[n++] = '.';
  for (const char* p = sci; p < ePos; ++p) {
    if (*p != '.') buf[n++] = *p;
  }
  const long mag = std::labs(exp10);
  const char sign = exp10 < 0 ? '-' : '+';
  int digits = e;
  if (e == 0) {
    if (mag <= 99) {
      digits = 2;
      buf[n++] = 'E';
    } else if (mag <= 999) {
      digits = 3;  // the letter E gives way to the third digit
    } else {
      return AppendStars(out, w);
    }
  } else {
    long limit = 1;
    for (int i = 0; i < e && limit <= mag; ++i) limit *= 10;
    if (mag >= limit) return AppendStars(out, w);
    buf[n++] = 'E';
  }
  if (n + 1 + digits > static_cast<int>(sizeof buf)) return AppendStars(out, w);
  buf[n++] = sign;
  long rest = mag;
  for (int i = digits - 1; i >= 0; --i) {
    buf[n + i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  n += digits;

  if (n <= w) return AppendRight(out, buf, n, w);
  if (n - 1 == w) {  // drop the leading zero: "-.1234E+05"
    const int z = neg ? 1 : 0;
    out.append(static_cast<std::size_t>(z), '-');
    out.append(buf + z + 1, static_cast<std::size_t>(n - z - 1));
    return;
  }
  AppendStars(out, w);
}

void AppendInteger(std::string& out, std::int64_t v, int w, int m) {
  if (m == 0 && v == 0) {
    out.append(static_cast<std::size_t>(w), ' ');
    return;
  }
  // Digits of |v| from the right; unsigned so that the most negative value works.
  char buf[128];  // sign + up to 99 digits
  int n = 0;
  std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char digits[24];
  int nd = 0;
  do {
    digits[nd++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag != 0);
  const int total = (v < 0 ? 1 : 0) + (m > nd ? m : nd);
  if (total > w) return AppendStars(out, w);
  if (v < 0) buf[n++] = '-';
  for (int i = nd; i < m; ++i) buf[n++] = '0';
  while (nd > 0) buf[n++] = digits[--nd];
  AppendRight(out, buf, n, w);
}

void AppendText(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
    return;
  }
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) {
    out.append(text.substr(0, width));
    return;
  }
  out.append(width - text.size(), ' ');
  out.append(text);
}

}  // namespace velko

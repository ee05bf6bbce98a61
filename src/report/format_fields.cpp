#include "report/format_fields.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "report/format_copy.h"

namespace velko {
namespace {

// Powers of ten: exact as doubles up to 10^22, as integers up to 10^19.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow10 = 22;
constexpr std::array<std::uint64_t, 20> kPow10Int = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The fast paths scale the value to an integer count of the last printed
// digit with one correctly rounded multiplication or division (by a power of
// ten that is exact as a double), then round that to the nearest integer.
// Below 2^50 every half is a double and rounding is monotonic, so the scaled
// value is on the same side of each half as the exact product; a scaled value
// within `slack` of a half (a tie, or close to one) is left to the exact
// conversion, so that the digits are always those of the exact decimal value
// rounded ties to even.
constexpr double kFastLimit = 0x1p50;

// `x` >= 0, below kFastLimit, scaled with one rounding. Returns false when
// x lies too close to a half for its rounding to be sure.
bool RoundScaled(double x, std::uint64_t& n) {
  const auto whole = static_cast<std::uint64_t>(x);
  const double frac = x - static_cast<double>(whole);  // exact
  const double slack = x * 0x1p-50;                    // 8 x the scaling error
  if (std::fabs(frac - 0.5) <= slack) return false;
  n = whole + (frac > 0.5 ? 1 : 0);
  return true;
}

// "00" to "99": two digits per division.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the `count` low decimal digits of n (zero-padded) ending at `end`.
void PutDigitsBackwards(char* end, std::uint64_t n, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (n % 100)], 2);
    n /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + n % 10);
}

// Right-justifies the n characters at s in w columns (n <= w).
char* PutRight(char* dst, const char* s, int n, int w) {
  PutBlanks(dst, static_cast<std::size_t>(w - n));
  CopyShort(dst + (w - n), s, static_cast<std::size_t>(n));
  return dst + w;
}

bool HasNonZeroDigit(const char* s, int n) {
  for (int i = 0; i < n; ++i) {
    if (s[i] >= '1' && s[i] <= '9') return true;
  }
  return false;
}

// |v| * 10^d rounded to an integer. Returns false when the fast path cannot
// decide.
bool FixedFast(double a, int d, std::uint64_t& n) {
  if (d >= static_cast<int>(kPow10Int.size())) return false;
  const double x = a * kPow10[d];
  return x < kFastLimit && RoundScaled(x, n);
}

// n / 10^d: a multiplication, not a divide instruction, for the common d.
std::uint64_t WholePart(std::uint64_t n, int d) {
  switch (d) {
    case 0: return n;
    case 1: return n / 10;
    case 2: return n / 100;
    case 3: return n / 1000;
    case 4: return n / 10000;
    default: return n / kPow10Int[d];
  }
}

int DigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPow10Int[count]) ++count;
  return count;
}

// The fixed field from n = |v| * 10^d rounded, written in place: blanks,
// [-]whole.fraction; the zero before the point dropped when the field is one
// column short for it; asterisks when it does not fit.
char* PutFixedScaled(char* dst, std::uint64_t n, bool neg, int w, int d) {
  const std::uint64_t whole = WholePart(n, d);
  const bool minus = neg && n != 0;  // no "-0.00"
  const int wholeDigits = DigitCount(whole);
  const int len = (minus ? 1 : 0) + wholeDigits + 1 + d;
  char* const end = dst + w;
  if (len <= w) {
    PutDigitsBackwards(end, n, d);  // the low d digits of n
    end[-d - 1] = '.';
    PutDigitsBackwards(end - d - 1, whole, wholeDigits);
    PutBlanks(dst, static_cast<std::size_t>(w - len));
    if (minus) dst[w - len] = '-';
    return end;
  }
  if (len - 1 == w && d > 0 && whole == 0) {
    PutDigitsBackwards(end, n, d);
    end[-d - 1] = '.';
    if (minus) dst[0] = '-';
    return end;
  }
  return PutStars(dst, w);
}

// The same through the exact conversion, for any finite value and d <= 99.
int FixedExact(char* buf, int size, double a, int d, bool& nonzero) {
  const auto [end, ec] = std::to_chars(buf, buf + size - 1, a, std::chars_format::fixed, d);
  if (ec != std::errc()) return -1;
  int len = static_cast<int>(end - buf);
  if (d == 0) buf[len++] = '.';  // the decimal point stays with no decimals ("12.")
  nonzero = HasNonZeroDigit(buf, len);
  return len;
}

// The d significant digits of a > 0 rounded, as an integer n of d digits,
// and the decimal exponent of the form 0.ddd. Returns false when the fast
// path cannot decide.
bool ExponentFast(double a, int d, std::uint64_t& n, long& exp10) {
  if (d > 15) return false;
  const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff);
  if (biased == 0) return false;  // subnormal
  // floor(log10(2^e2)): the decimal exponent k of a is this or one more.
  const int e2 = biased - 1023;
  int k = (e2 * 78913) >> 18;
  double x = 0.0;
  for (int tries = 0; tries < 2; ++tries) {
    const int m = d - 1 - k;  // a * 10^m lies in [10^(d-1), 10^d)
    if (m > kMaxExactPow10 || m < -kMaxExactPow10) return false;
    x = m >= 0 ? a * kPow10[m] : a / kPow10[-m];
    if (x < kPow10[d]) break;
    ++k;
  }
  // Rounding is monotonic, so the scaled value lies on the same side of a
  // power of ten as the exact one (or on it).
  if (!(x < kPow10[d]) || x < kPow10[d - 1]) return false;
  if (!RoundScaled(x, n)) return false;
  if (n == kPow10Int[d]) {  // 9.99.. rounded up into a new digit
    n = kPow10Int[d - 1];
    ++k;
  }
  exp10 = k + 1;
  return true;
}

// The same through the exact conversion, for any finite a > 0 and d <= 99.
bool ExponentExact(char* digits, double a, int d, long& exp10) {
  // "d.ddde+XX" (no point when d = 1).
  char sci[128];
  const auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, d - 1);
  if (ec != std::errc()) return false;
  const char* ePos = static_cast<const char*>(std::memchr(sci, 'e', static_cast<std::size_t>(sciEnd - sci)));
  if (ePos == nullptr) return false;
  long sciExp = 0;
  for (const char* p = ePos + 2; p < sciEnd; ++p) sciExp = sciExp * 10 + (*p - '0');
  if (ePos[1] == '-') sciExp = -sciExp;
  int n = 0;
  for (const char* p = sci; p < ePos; ++p) {
    if (*p != '.') digits[n++] = *p;
  }
  exp10 = sciExp + 1;  // the mantissa 0.ddd carries the exponent one above the one of d.ddd
  return n == d;
}

}  // namespace

char* PutStars(char* dst, int w) {
  std::memset(dst, '*', static_cast<std::size_t>(w));
  return dst + w;
}

char* PutFixed(char* dst, double v, int w, int d) {
  if (!std::isfinite(v)) return PutStars(dst, w);
  const bool neg = std::signbit(v);
  const double a = std::fabs(v);
  std::uint64_t n;
  if (FixedFast(a, d, n)) return PutFixedScaled(dst, n, neg, w, d);
  // d <= 99 and |v| < 1.8e308: at most 1 + 309 + 1 + 99 characters.
  char buf[448];
  bool nonzero = false;
  const int len = FixedExact(buf + 1, static_cast<int>(sizeof buf) - 1, a, d, nonzero);
  if (len < 0) return PutStars(dst, w);
  const char* s = buf + 1;
  int size = len;
  if (neg && nonzero) {  // no "-0.00"
    buf[0] = '-';
    --s;
    ++size;
  }
  if (size <= w) return PutRight(dst, s, size, w);
  // One column short: drop the optional zero before the decimal point, as
  // long as a digit remains.
  const int z = s[0] == '-' ? 1 : 0;
  if (size - 1 == w && d > 0 && s[z] == '0' && s[z + 1] == '.') {
    if (z == 1) *dst = '-';
    std::memcpy(dst + z, s + z + 1, static_cast<std::size_t>(size - z - 1));
    return dst + w;
  }
  return PutStars(dst, w);
}

char* PutExponent(char* dst, double v, int w, int d, int e) {
  if (!std::isfinite(v)) return PutStars(dst, w);
  const bool zero = (v == 0.0);
  const bool neg = std::signbit(v) && !zero;
  // The digits: as an integer from the fast path, as characters from the
  // exact conversion (d <= 99).
  std::uint64_t mantissa = 0;
  char exact[100];
  bool fast = true;
  long exp10 = 0;
  if (!zero && !ExponentFast(std::fabs(v), d, mantissa, exp10)) {
    if (!ExponentExact(exact, std::fabs(v), d, exp10)) return PutStars(dst, w);
    fast = false;
  }
  // [-]0.<d digits>[E]<sign><exponent digits>
  const long mag = std::labs(exp10);
  int expDigits = e;
  bool letter = true;
  if (e == 0) {
    if (mag <= 99) {
      expDigits = 2;
    } else if (mag <= 999) {
      expDigits = 3;  // the letter E gives way to the third digit
      letter = false;
    } else {
      return PutStars(dst, w);
    }
  } else {
    long limit = 1;
    for (int i = 0; i < e && limit <= mag; ++i) limit *= 10;
    if (mag >= limit) return PutStars(dst, w);
  }
  const long len = (neg ? 1 : 0) + 2 + d + (letter ? 1 : 0) + 1 + expDigits;
  // One column short: the leading zero is dropped ("-.1234E+05").
  if (len > w + 1) return PutStars(dst, w);
  const bool dropZero = len == w + 1;
  char* p = dst;
  if (!dropZero) {
    PutBlanks(dst, static_cast<std::size_t>(w - len));
    p += w - len;
  }
  if (neg) *p++ = '-';
  if (!dropZero) *p++ = '0';
  *p++ = '.';
  if (zero) {
    std::memset(p, '0', static_cast<std::size_t>(d));
  } else if (fast) {
    PutDigitsBackwards(p + d, mantissa, d);
  } else {
    std::memcpy(p, exact, static_cast<std::size_t>(d));
  }
  p += d;
  if (letter) *p++ = 'E';
  *p++ = exp10 < 0 ? '-' : '+';
  PutDigitsBackwards(p + expDigits, static_cast<std::uint64_t>(mag), expDigits);
  return dst + w;
}

char* PutInteger(char* dst, std::int64_t v, int w, int m) {
  if (m == 0 && v == 0) {
    std::memset(dst, ' ', static_cast<std::size_t>(w));
    return dst + w;
  }
  // Digits of |v| from the right; unsigned so that the most negative value works.
  std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  int nd = 1;
  for (std::uint64_t rest = mag / 10; rest != 0; rest /= 10) ++nd;
  const int shown = m > nd ? m : nd;
  const int total = (v < 0 ? 1 : 0) + shown;
  if (total > w) return PutStars(dst, w);
  char* end = dst + w;
  PutBlanks(dst, static_cast<std::size_t>(w - total));
  if (v < 0) dst[w - total] = '-';
  PutDigitsBackwards(end, mag, shown);
  return end;
}

char* PutText(char* dst, std::string_view text, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) {
    CopyShort(dst, text.data(), width);
    return dst + w;
  }
  const std::size_t pad = width - text.size();
  PutBlanks(dst, pad);
  CopyShort(dst + pad, text.data(), text.size());
  return dst + w;
}

namespace {

// Grows `out` by w characters and returns where they start.
char* Grow(std::string& out, int w) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  return out.data() + at;
}

}  // namespace

void AppendStars(std::string& out, int w) { PutStars(Grow(out, w), w); }
void AppendFixed(std::string& out, double v, int w, int d) { PutFixed(Grow(out, w), v, w, d); }
void AppendExponent(std::string& out, double v, int w, int d, int e) { PutExponent(Grow(out, w), v, w, d, e); }
void AppendInteger(std::string& out, std::int64_t v, int w, int m) { PutInteger(Grow(out, w), v, w, m); }

void AppendText(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
    return;
  }
  PutText(Grow(out, w), text, w);
}

}  // namespace velko

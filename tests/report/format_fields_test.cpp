// The fixed-point and exponent fields against the C library's conversion:
// for each value and field shape the field must hold exactly the characters
// that a printf-based field ("%#.*f", "%.*e") gives.
#include "report/format_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velko {
namespace {

// The fields as written with the C library's conversion.
bool HasNonZeroDigit(const char* s, int n) {
  for (int i = 0; i < n; ++i) {
    if (s[i] >= '1' && s[i] <= '9') return true;
  }
  return false;
}

std::string PrintfFixed(double v, int w, int d) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(v)) return stars;
  char buf[448];
  const int len = std::snprintf(buf, sizeof buf, "%#.*f", d, v);
  const char* s = buf;
  int n = len;
  if (s[0] == '-' && !HasNonZeroDigit(s + 1, n - 1)) {
    ++s;
    --n;
  }
  if (n <= w) return std::string(static_cast<std::size_t>(w - n), ' ') + std::string(s, static_cast<std::size_t>(n));
  const int z = s[0] == '-' ? 1 : 0;
  if (n - 1 == w && d > 0 && s[z] == '0' && s[z + 1] == '.') {
    return std::string(static_cast<std::size_t>(z), '-') + std::string(s + z + 1, static_cast<std::size_t>(n - z - 1));
  }
  return stars;
}

std::string PrintfExponent(double v, int w, int d, int e) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(v)) return stars;
  char sci[128];
  std::snprintf(sci, sizeof sci, "%.*e", d - 1, std::fabs(v));
  const char* ePos = std::strchr(sci, 'e');
  const bool zero = (v == 0.0);
  const long exp10 = zero ? 0 : std::strtol(ePos + 1, nullptr, 10) + 1;
  const bool neg = std::signbit(v) && !zero;
  std::string s = neg ? "-0." : "0.";
  for (const char* p = sci; p < ePos; ++p) {
    if (*p != '.') s.push_back(*p);
  }
  const long mag = std::labs(exp10);
  int digits = e;
  if (e == 0) {
    if (mag <= 99) {
      digits = 2;
      s.push_back('E');
    } else if (mag <= 999) {
      digits = 3;
    } else {
      return stars;
    }
  } else {
    long limit = 1;
    for (int i = 0; i < e && limit <= mag; ++i) limit *= 10;
    if (mag >= limit) return stars;
    s.push_back('E');
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "%c%0*ld", exp10 < 0 ? '-' : '+', digits, mag);
  s += exp;
  const int n = static_cast<int>(s.size());
  if (n <= w) return std::string(static_cast<std::size_t>(w - n), ' ') + s;
  if (n - 1 == w) {
    const std::size_t z = neg ? 1 : 0;
    return std::string(z, '-') + s.substr(z + 1);
  }
  return stars;
}

std::string Fixed(double v, int w, int d) {
  std::string out;
  AppendFixed(out, v, w, d);
  return out;
}

std::string Exponent(double v, int w, int d, int e) {
  std::string out;
  AppendExponent(out, v, w, d, e);
  return out;
}

// Values where a conversion goes wrong first: exact ties at the last printed
// decimal (binary fractions), neighbours of ties and of powers of ten, signed
// zeros, the extremes of the double range, and non-finite values.
std::vector<double> HardValues() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           1.5,
                           2.5,
                           0.125,
                           0.375,
                           -0.125,
                           0.045,
                           0.005,
                           -0.005,
                           0.0049999999999999,
                           9.995,
                           99.995,
                           999.5,
                           0.95,
                           0.9999999,
                           1e-300,
                           -1e-300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           1e21,
                           1e22,
                           1e23,
                           123456789012345678.0,
                           9999999.0,
                           inf,
                           -inf,
                           std::numeric_limits<double>::quiet_NaN()};
  // The edges of the scaled-integer conversion: 2^50 and beyond, and the
  // powers of ten up to 10^+-25, where exact scaling by a power of ten ends.
  for (const double x : {0x1p50, 0x1p50 - 1, 0x1p50 + 2, 0x1p53, 0x1p53 + 2, 0x1p50 / 1e4, 0x1p50 / 1e2}) {
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
  }
  for (int k = -25; k <= 25; ++k) {
    const double p = std::pow(10.0, k);
    for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, inf), 5 * p, 9.5 * p, 0.95 * p}) {
      v.push_back(x);
      v.push_back(-x);
    }
  }
  for (int k = 1; k <= 1024; ++k) v.push_back(k / 1024.0 * (k % 2 == 0 ? 1 : -1));  // exact binary ties
  return v;
}

TEST(FormatFieldsAgainstPrintf, HardValuesInEveryFieldShape) {
  for (const double v : HardValues()) {
    for (int d = 0; d <= 12; ++d) {
      for (const int w : {d + 1, d + 2, d + 3, d + 8, 40}) {
        ASSERT_EQ(Fixed(v, w, d), PrintfFixed(v, w, d)) << "F" << w << "." << d << " of " << v;
      }
    }
    for (int d = 1; d <= 17; ++d) {
      for (const int e : {0, 1, 2, 3}) {
        for (const int w : {d + 5, d + 6, d + 7, 30}) {
          ASSERT_EQ(Exponent(v, w, d, e), PrintfExponent(v, w, d, e))
              << "E" << w << "." << d << "E" << e << " of " << v;
        }
      }
    }
  }
  // Many decimals, across the end of the scaled-integer path.
  for (const double v : {0.5, -1.0 / 3.0, 123.456, 1e-20, 2.5e-19}) {
    for (int d = 15; d <= 25; ++d) EXPECT_EQ(Fixed(v, d + 6, d), PrintfFixed(v, d + 6, d)) << "F." << d << " of " << v;
  }
  // Widest fields: every digit of the largest and smallest doubles.
  const double big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(Fixed(big, 420, 99), PrintfFixed(big, 420, 99));
  EXPECT_EQ(Fixed(-tiny, 120, 99), PrintfFixed(-tiny, 120, 99));
  EXPECT_EQ(Exponent(tiny, 120, 99, 3), PrintfExponent(tiny, 120, 99, 3));
}

// Random doubles of every magnitude the reports meet, and random bit
// patterns, in the field shapes of the report and the graphic data file.
TEST(FormatFieldsAgainstPrintf, RandomValues) {
  std::mt19937_64 rng(20260305);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> decimals(0, 6);
  for (int i = 0; i < 200000; ++i) {
    double v;
    if (i % 4 == 3) {
      const std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
    } else {
      v = mantissa(rng) * std::pow(10.0, exponent(rng));
      if (i % 4 == 2) v = std::round(v * 1000.0) / 1000.0 + 0.0005;  // near a tie at three decimals
    }
    const int d = decimals(rng);
    ASSERT_EQ(Fixed(v, 10, d), PrintfFixed(v, 10, d)) << "F10." << d << " of " << v;
    ASSERT_EQ(Exponent(v, 12, d + 1, 0), PrintfExponent(v, 12, d + 1, 0)) << "E12." << d + 1 << " of " << v;
  }
}

// Every fixed and exponent shape the engine's layouts use, on values spread
// over the magnitudes of the reports, on values at and beside the rounding
// ties of each shape (where a scaled-integer conversion must defer to the
// exact one), and on random bit patterns.
TEST(FormatFieldsAgainstPrintf, EveryLayoutShapeNearTiesAndAtRandom) {
  struct Shape {
    char kind;
    int w, d, e;
  };
  const Shape shapes[] = {{'F', 10, 2, 0}, {'F', 7, 2, 0},  {'F', 8, 1, 0},  {'F', 13, 2, 0}, {'F', 9, 1, 0},
                          {'F', 11, 2, 0}, {'F', 8, 3, 0},  {'F', 6, 2, 0},  {'F', 9, 3, 0},  {'F', 9, 2, 0},
                          {'F', 7, 3, 0},  {'F', 10, 4, 0}, {'F', 10, 3, 0}, {'E', 16, 4, 0}, {'E', 10, 3, 0},
                          {'E', 17, 4, 0}, {'E', 9, 2, 0},  {'E', 19, 4, 0}, {'E', 18, 4, 0}, {'E', 17, 4, 3},
                          {'E', 12, 4, 0}};
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> decade(-12, 14);
  std::uniform_int_distribution<int> step(-3, 3);
  const double inf = std::numeric_limits<double>::infinity();
  for (const Shape& sh : shapes) {
    for (int i = 0; i < 16000; ++i) {
      double v;
      switch (i % 4) {
        case 0: v = (1.0 + 9.0 * unit(rng)) * std::pow(10.0, decade(rng)); break;  // any magnitude
        case 1: {  // at or beside a tie of the last printed decimal
          const int scale = sh.kind == 'F' ? -sh.d : decade(rng) - sh.d;
          const double units = std::floor(unit(rng) * std::pow(10.0, sh.kind == 'F' ? 6 : sh.d));
          v = (units + 0.5) * std::pow(10.0, scale);
          for (int k = step(rng); k != 0; k += (k > 0 ? -1 : 1)) v = std::nextafter(v, k > 0 ? inf : 0.0);
          break;
        }
        case 2: v = std::round(unit(rng) * 1e7) / std::pow(10.0, decade(rng) % 8); break;  // short decimals
        default: {
          const std::uint64_t bits = rng();
          std::memcpy(&v, &bits, sizeof v);
        }
      }
      if (i % 8 < 4) v = -v;
      if (sh.kind == 'F') {
        ASSERT_EQ(Fixed(v, sh.w, sh.d), PrintfFixed(v, sh.w, sh.d)) << "F" << sh.w << "." << sh.d << " of " << v;
      } else {
        ASSERT_EQ(Exponent(v, sh.w, sh.d, sh.e), PrintfExponent(v, sh.w, sh.d, sh.e))
            << "E" << sh.w << "." << sh.d << "E" << sh.e << " of " << v;
      }
    }
  }
}

}  // namespace
}  // namespace velko

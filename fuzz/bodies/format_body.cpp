// Fuzz body of the layout parser and the formatter. The input holds a layout
// up to its first NUL byte, then the items, each a tag byte followed by its
// value: tag % 3 = 0 a real (8 bytes), 1 an integer (8 bytes), 2 a text (a
// length byte, at most 40, and that many bytes). A malformed layout or an
// item of the wrong kind is an InternalError; anything else must format.
// Each real and integer item is then written alone through a single field
// whose width and digits come from the item's bytes, and the field is read
// back: it must hold w characters and the value, rounded as the field says,
// or w asterisks.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/internal_error.h"
#include "fuzz_bodies.h"
#include "report/format.h"

namespace velko::fuzz {

namespace {

constexpr std::size_t kMaxItems = 64;

struct Items {
  std::vector<FmtItem> items;
  std::vector<std::string> texts;  // owned storage of the text items
};

Items Decode(const std::uint8_t* p, const std::uint8_t* end) {
  Items out;
  out.texts.reserve(kMaxItems);
  while (p < end && out.items.size() < kMaxItems) {
    const int tag = *p++ % 3;
    if (tag == 2) {
      if (p >= end) break;
      std::size_t len = *p++ % 41u;
      if (len > static_cast<std::size_t>(end - p)) len = static_cast<std::size_t>(end - p);
      out.texts.emplace_back(reinterpret_cast<const char*>(p), len);
      p += len;
      out.items.emplace_back(std::string_view(out.texts.back()));
      continue;
    }
    if (end - p < 8) break;
    if (tag == 0) {
      double v;
      std::memcpy(&v, p, sizeof v);
      out.items.emplace_back(v);
    } else {
      long long v;
      std::memcpy(&v, p, sizeof v);
      out.items.emplace_back(v);
    }
    p += 8;
  }
  return out;
}

bool AllStars(const std::string& field) { return field.find_first_not_of('*') == std::string::npos; }

// The field of one value: `layout` applied to `item`, the record end removed.
std::string FieldOf(const std::string& layout, const FmtItem& item, std::size_t width) {
  std::string out;
  FormatRecords(out, layout, std::span<const FmtItem>(&item, 1));
  Check(!out.empty() && out.back() == '\n', layout + ": the record has no end");
  out.pop_back();
  Check(out.size() == width, layout + ": field of " + std::to_string(out.size()) + " characters: \"" + out + "\"");
  return out;
}

// Right-justified: blanks, then no blank.
void CheckJustified(const std::string& layout, const std::string& field) {
  const std::size_t first = field.find_first_not_of(' ');
  Check(first == std::string::npos || field.find(' ', first) == std::string::npos,
        layout + ": blank inside the field \"" + field + "\"");
}

// Fixed and exponent forms read back within half a unit of the last printed
// digit (a little more for the binary representation).
void CheckReal(double v, unsigned seed) {
  const int w = 1 + static_cast<int>(seed % 40u);
  const int d = static_cast<int>((seed >> 8) % 20u);
  const std::string f = "(F" + std::to_string(w) + "." + std::to_string(d) + ")";
  const std::string fixed = FieldOf(f, FmtItem(v), static_cast<std::size_t>(w));
  CheckJustified(f, fixed);
  if (!std::isfinite(v)) {
    Check(AllStars(fixed), f + ": a value that is not finite printed as \"" + fixed + "\"");
  } else if (!AllStars(fixed)) {
    char* endp = nullptr;
    const long double back = std::strtold(fixed.c_str(), &endp);
    Check(endp != fixed.c_str(), f + ": field does not read as a number: \"" + fixed + "\"");
    const long double tol = 0.5L * std::pow(10.0L, -d) * (1.0L + 1e-9L) + std::fabs(v) * 1e-15L;
    Check(std::fabs(back - v) <= tol, f + ": \"" + fixed + "\" is not the value rounded");
  }

  const int dE = 1 + static_cast<int>((seed >> 16) % 17u);
  const int e = static_cast<int>((seed >> 24) % 4u);
  const int wE = dE + 1 + static_cast<int>((seed >> 4) % 12u);
  std::string le = "(E" + std::to_string(wE) + "." + std::to_string(dE);
  if (e > 0) le += "E" + std::to_string(e);
  le += ")";
  const std::string expo = FieldOf(le, FmtItem(v), static_cast<std::size_t>(wE));
  CheckJustified(le, expo);
  if (!std::isfinite(v)) {
    Check(AllStars(expo), le + ": a value that is not finite printed as \"" + expo + "\"");
  } else if (!AllStars(expo)) {
    // "0.1234+100" stands for 0.1234E+100.
    std::string text = expo;
    const std::size_t sign = text.find_first_of("+-", text.find('.'));
    if (sign != std::string::npos && text.find('E') == std::string::npos) text.insert(sign, "E");
    char* endp = nullptr;
    // Read as long double: a value rounded up past the largest double still reads.
    const long double back = std::strtold(text.c_str(), &endp);
    Check(endp != text.c_str(), le + ": field does not read as a number: \"" + expo + "\"");
    // d significant digits: half a unit of the d-th digit, relative.
    const long double tol = 0.5L * std::pow(10.0L, 1 - dE) * std::fabs(v) * (1.0L + 1e-9L) + 1e-300L;
    Check(std::fabs(back - v) <= tol, le + ": \"" + expo + "\" is not the value rounded");
  }
}

void CheckInteger(long long v, unsigned seed) {
  const int w = 1 + static_cast<int>(seed % 24u);
  const int m = static_cast<int>((seed >> 8) % 4u) == 0 ? -1 : static_cast<int>((seed >> 12) % (w + 1u));
  const std::string layout = "(I" + std::to_string(w) + (m >= 0 ? "." + std::to_string(m) : std::string()) + ")";
  const std::string field = FieldOf(layout, FmtItem(v), static_cast<std::size_t>(w));
  CheckJustified(layout, field);
  if (AllStars(field)) return;
  if (m == 0 && v == 0) {
    Check(field.find_first_not_of(' ') == std::string::npos, layout + ": zero not written as blanks");
    return;
  }
  Check(std::strtoll(field.c_str(), nullptr, 10) == v, layout + ": \"" + field + "\" is not the value");
}

}  // namespace

int FuzzFormat(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t* end = data + size;
  const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::string layout(reinterpret_cast<const char*>(data), nul ? static_cast<std::size_t>(nul - data) : size);
  const Items decoded = Decode(nul ? nul + 1 : end, end);

  std::string out;
  try {
    FormatRecords(out, layout, std::span<const FmtItem>(decoded.items));
  } catch (const InternalError&) {
    // A malformed layout, or an item of the wrong kind: the engine's own
    // layouts are fixed texts, tested one by one.
  }

  unsigned seed = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) seed = seed * 31u + static_cast<unsigned char>(layout[i]);
  for (const FmtItem& item : decoded.items) {
    seed = seed * 2654435761u + 12345u;
    if (item.kind() == FmtItem::Kind::Real) CheckReal(item.real(), seed);
    if (item.kind() == FmtItem::Kind::Int) CheckInteger(static_cast<long long>(item.integer()), seed);
  }
  return 0;
}

}  // namespace velko::fuzz

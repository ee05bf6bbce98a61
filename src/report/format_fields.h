// The fields of formatted output: one value written right-justified into a
// field of fixed width, or w asterisks when it does not fit (NaN and infinities
// never fit). Each routine appends to `out` and allocates nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velko {

// w asterisks.
void AppendStars(std::string& out, int w);

// Fixed point, w columns, d decimals, correctly rounded from the stored
// double: "  0.50", ".50" when the field has no room for the leading zero,
// "  12." with d = 0; a value that rounds to zero has no minus sign.
void AppendFixed(std::string& out, double v, int w, int d);

// Exponent form with a mantissa below 1 and d digits: "0.1234E+05". With
// e = 0 the exponent has two digits, or three without the letter E beyond
// +-99 ("0.1234+100"); with e >= 1 it has e digits after the E ("0.1234E+005").
// The leading "0" is dropped when the field is one column short for it.
void AppendExponent(std::string& out, double v, int w, int d, int e);

// Integer in w columns with at least m digits (m < 0: no minimum). With m = 0
// a zero value is written as blanks only.
void AppendInteger(std::string& out, std::int64_t v, int w, int m);

// Text in w columns: cut to its first w characters, or right-justified when
// shorter. w < 0 writes the text at its own length.
void AppendText(std::string& out, std::string_view text, int w);

}  // namespace velko

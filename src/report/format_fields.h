// The fields of formatted output: one value written right-justified into a
// field of fixed width, or w asterisks when it does not fit (NaN and infinities
// never fit). The Put* routines write exactly w characters at `dst`, which must
// have room for them, and return the end of the field; the Append* routines
// append the same field to a string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velko {

// w asterisks.
char* PutStars(char* dst, int w);
void AppendStars(std::string& out, int w);

// Fixed point, w columns, d decimals, correctly rounded from the stored
// double (the exact decimal value rounded to d places, ties to even): "  0.50",
// ".50" when the field has no room for the leading zero, "  12." with d = 0; a
// value that rounds to zero has no minus sign.
char* PutFixed(char* dst, double v, int w, int d);
void AppendFixed(std::string& out, double v, int w, int d);

// Exponent form with a mantissa below 1 and d digits, rounded as F is:
// "0.1234E+05". With e = 0 the exponent has two digits, or three without the
// letter E beyond +-99 ("0.1234+100"); with e >= 1 it has e digits after the E
// ("0.1234E+005"). The leading "0" is dropped when the field is one column
// short for it.
char* PutExponent(char* dst, double v, int w, int d, int e);
void AppendExponent(std::string& out, double v, int w, int d, int e);

// Integer in w columns with at least m digits (m < 0: no minimum). With m = 0
// a zero value is written as blanks only.
char* PutInteger(char* dst, std::int64_t v, int w, int m);
void AppendInteger(std::string& out, std::int64_t v, int w, int m);

// Text in w columns: cut to its first w characters, or right-justified when
// shorter. w < 0 writes the text at its own length (PutText: w >= 0 only).
char* PutText(char* dst, std::string_view text, int w);
void AppendText(std::string& out, std::string_view text, int w);

}  // namespace velko

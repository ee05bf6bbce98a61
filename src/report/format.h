// The edit-descriptor formatter: every report, console and graphic-file line of
// the engine is written through it, from the layout string as the layout is
// written ("(5X,F7.2,1X,A3)", with Fortran-style quoted literals).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "core/fixed_array.h"
#include "report/format_layout.h"

namespace velko {

// One output item: a real, an integer or a text.
class FmtItem {
 public:
  enum class Kind { Real, Int, Text };
  FmtItem(double v) : kind_(Kind::Real), real_(v) {}              // NOLINT
  FmtItem(int v) : kind_(Kind::Int), int_(v) {}                   // NOLINT
  FmtItem(long v) : kind_(Kind::Int), int_(v) {}                  // NOLINT
  FmtItem(long long v) : kind_(Kind::Int), int_(v) {}             // NOLINT
  FmtItem(std::string_view v) : kind_(Kind::Text), text_(v) {}    // NOLINT
  FmtItem(const char* v) : kind_(Kind::Text), text_(v) {}         // NOLINT
  FmtItem(const std::string& v) : kind_(Kind::Text), text_(v) {}  // NOLINT
  template <int N>
  FmtItem(const Text<N>& v) : kind_(Kind::Text), text_(v.View()) {}  // NOLINT

  Kind kind() const { return kind_; }
  double real() const { return kind_ == Kind::Int ? static_cast<double>(int_) : real_; }
  std::int64_t integer() const { return int_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  double real_ = 0.0;
  std::int64_t int_ = 0;
  std::string_view text_;
};

// Appends to `out` the characters that `layout` produces for `items`. Every
// record ends with '\n', except the last one when the layout ends with '$'
// (the next output continues the same line). Descriptors: nX, Fw.d, Ew.d,
// Ew.dEe, Iw, Iw.m, Aw, A, quoted literals ('it''s'), n('c'), n(...) groups,
// repeat counts (3E16.4), "/" and "$". Output stops at the first data
// descriptor for which no item is left. A number that does not fit its field
// is written as w asterisks. Throws InternalError on a malformed layout, an
// item of the wrong kind, or a layout whose nested repeat counts would write
// more than 1 MiB or walk more than a million descriptors in one call; `out`
// then holds what it held before.
void FormatRecords(std::string& out, std::string_view layout, std::initializer_list<FmtItem> items);
// The same for items gathered at run time.
void FormatRecords(std::string& out, std::string_view layout, std::span<const FmtItem> items);
// The same for a layout parsed beforehand.
void FormatRecords(std::string& out, const LayoutTokens& layout, std::span<const FmtItem> items);

// Writes the records to `os` as its write() would, formatting them straight
// into the free space of its stream buffer when they fit there; otherwise
// (and for a stream buffer without one) they are formatted into `spill` and
// handed over in one piece. A record is handed to the stream whole or, when
// formatting it throws, not at all. A stream that is not good() receives
// nothing (a bad one also gets failbit, as from write()); one whose buffer
// takes fewer characters gets badbit.
void FormatRecords(std::ostream& os, const LayoutTokens& layout, std::span<const FmtItem> items, std::string& spill);

// Appends one list-directed record: integers in 12-character fields, reals in
// the processor's free form, texts after one blank; ends with '\n'.
void FormatListRecord(std::string& out, std::initializer_list<FmtItem> items);

}  // namespace velko

// A layout string ("(5X,F7.2,2(1X,A3),/)") parsed into a flat list of edit
// descriptors with matched parentheses. The list lives in a fixed-size array
// so that parsing a layout allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velko {

enum class LayoutOp : std::uint8_t {
  Open,      // "(" of a group; `repeat` times; `match` = index of its Close
  Close,     // ")" of a group; `match` = index of its Open
  Literal,   // quoted text: `text` is the body with doubled quotes still doubled
  Blanks,    // nX: `width` = n
  Slash,     // "/": `repeat` record ends
  Dollar,    // "$": no record end after the output
  Fixed,     // Fw.d
  Exponent,  // Ew.d or Ew.dEe (`expDigits` = e, 0 for the plain form)
  Integer,   // Iw or Iw.m (`digits` = m, -1 when absent)
  Text,      // Aw (`width` = -1 for A alone)
};

struct LayoutToken {
  LayoutOp op = LayoutOp::Literal;
  char quote = '\'';
  bool doubled = false;  // a Literal whose text holds a doubled quote
  int repeat = 1;
  int width = 0;
  int digits = -1;  // d of F and E, m of I
  int expDigits = 0;
  int match = -1;
  std::string_view text{};

  bool IsData() const {
    return op == LayoutOp::Fixed || op == LayoutOp::Exponent || op == LayoutOp::Integer || op == LayoutOp::Text;
  }
};

struct ParsedLayout {
  static constexpr int kMaxTokens = 192;
  static constexpr int kMaxDepth = 16;  // the outer parentheses included
  std::array<LayoutToken, kMaxTokens> tokens;
  int count = 0;
  // Where format control goes back to when items remain at the end of the
  // layout: the "(" (or repeat count) of the last top-level group, or the first
  // descriptor when the layout has no inner group.
  int reversion = 1;
  // Whether the part from `reversion` to the end holds a data descriptor.
  bool reversionHasData = false;
};

// Parses `layout` (outer parentheses included; blanks outside quotes are
// ignored). Throws InternalError on a malformed layout.
void ParseLayout(std::string_view layout, ParsedLayout& parsed);

// The parsed form of a layout as the writer walks it: `count` tokens, the
// first the outer "(".
struct LayoutTokens {
  const LayoutToken* tokens = nullptr;
  int count = 0;
  int reversion = 1;
  bool reversionHasData = false;
};

inline LayoutTokens TokensOf(const ParsedLayout& parsed) {
  return {parsed.tokens.data(), parsed.count, parsed.reversion, parsed.reversionHasData};
}

}  // namespace velko

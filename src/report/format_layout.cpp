#include "report/format_layout.h"

#include <cctype>
#include <string>

#include "core/internal_error.h"

namespace velko {
namespace {

constexpr int kMaxNumber = 9999;  // largest repeat count, width or digit count

class LayoutParser {
 public:
  LayoutParser(std::string_view layout, ParsedLayout& parsed) : s_(layout), p_(parsed) {}

  void Parse() {
    p_.count = 0;
    p_.reversion = 1;
    p_.reversionHasData = false;
    if (Peek() != '(') Fail("layout must start with '('");
    ++pos_;
    const int outer = Add(LayoutToken{.op = LayoutOp::Open});
    int lastTopGroup = -1;
    ParseList(0, &lastTopGroup);
    Close(outer);
    if (Peek() != '\0') Fail("text after the closing ')'");
    if (lastTopGroup > 0) p_.reversion = lastTopGroup;
    for (int i = p_.reversion; i < p_.count; ++i) {
      if (p_.tokens[static_cast<std::size_t>(i)].IsData()) p_.reversionHasData = true;
    }
  }

 private:
  // Parses descriptors up to and including the ")" that closes the current
  // group. `lastGroup`, when given, receives the Open index of the last group
  // that closes at this level.
  void ParseList(int depth, int* lastGroup) {
    bool first = true;
    for (;;) {
      char c = Peek();
      if (c == ')') {
        if (first) Fail("empty group");
        ++pos_;
        return;
      }
      if (c == ',') {
        if (first) Fail("',' with no descriptor before it");
        ++pos_;
        c = Peek();
        if (c == ')' || c == ',') Fail("',' with no descriptor after it");
      }
      if (c == '\0') Fail("missing ')'");
      ParseItem(depth, lastGroup);
      first = false;
    }
  }

  void ParseItem(int depth, int* lastGroup) {
    int repeat = 1;
    bool counted = false;
    if (std::isdigit(static_cast<unsigned char>(Peek()))) {
      repeat = Number();
      counted = true;
      if (repeat < 1) Fail("repeat count below 1");
    }
    const char c = Upper(Peek());
    if (c == '(') {
      if (depth + 1 >= ParsedLayout::kMaxDepth) Fail("groups nested too deep");
      ++pos_;
      const int open = Add(LayoutToken{.op = LayoutOp::Open, .repeat = repeat});
      ParseList(depth + 1, nullptr);
      Close(open);
      if (lastGroup != nullptr) *lastGroup = open;
      return;
    }
    if (c == 'X') {
      if (!counted) Fail("X needs a count");
      ++pos_;
      Add(LayoutToken{.op = LayoutOp::Blanks, .width = repeat});
      return;
    }
    if (c == '/') {
      ++pos_;
      Add(LayoutToken{.op = LayoutOp::Slash, .repeat = repeat});
      return;
    }
    if (c == '\'' || c == '"') {
      if (counted) Fail("repeat count before a quoted text");
      ParseLiteral(c);
      return;
    }
    if (c == '$') {
      if (counted) Fail("repeat count before '$'");
      ++pos_;
      Add(LayoutToken{.op = LayoutOp::Dollar});
      return;
    }
    ++pos_;
    LayoutToken t{.repeat = repeat};
    switch (c) {
      case 'F':
        t.op = LayoutOp::Fixed;
        t.width = Width();
        Expect('.');
        t.digits = Number();
        break;
      case 'E':
        t.op = LayoutOp::Exponent;
        t.width = Width();
        Expect('.');
        t.digits = Number();
        if (t.digits < 1) Fail("E needs at least one digit");
        if (Upper(Peek()) == 'E') {
          ++pos_;
          t.expDigits = Number();
          if (t.expDigits < 1) Fail("exponent width below 1");
        }
        break;
      case 'I':
        t.op = LayoutOp::Integer;
        t.width = Width();
        if (Peek() == '.') {
          ++pos_;
          t.digits = Number();
          if (t.digits > t.width) Fail("minimum digits wider than the field");
        }
        break;
      case 'A':
        t.op = LayoutOp::Text;
        t.width = std::isdigit(static_cast<unsigned char>(Peek())) ? Width() : -1;
        break;
      default: --pos_; Fail("unknown edit descriptor");
    }
    if (t.digits > 99) Fail("too many digits");
    Add(t);
  }

  void ParseLiteral(char quote) {
    ++pos_;  // opening quote, read as it is (blanks inside are significant)
    const std::size_t start = pos_;
    bool doubled = false;
    for (;;) {
      if (pos_ >= s_.size()) Fail("unterminated quoted text");
      if (s_[pos_] == quote) {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
          pos_ += 2;
          doubled = true;
          continue;
        }
        break;
      }
      ++pos_;
    }
    LayoutToken t{.op = LayoutOp::Literal, .quote = quote, .doubled = doubled};
    t.text = s_.substr(start, pos_ - start);
    ++pos_;  // closing quote
    Add(t);
  }

  void Close(int open) {
    const int close = Add(LayoutToken{.op = LayoutOp::Close, .match = open});
    p_.tokens[static_cast<std::size_t>(open)].match = close;
  }

  int Add(const LayoutToken& t) {
    if (p_.count >= ParsedLayout::kMaxTokens) Fail("too many descriptors");
    p_.tokens[static_cast<std::size_t>(p_.count)] = t;
    return p_.count++;
  }

  // The next character that is not a blank, '\0' at the end; not consumed.
  char Peek() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }

  static char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  int Number() {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("expected a number");
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      n = n * 10 + (s_[pos_] - '0');
      if (n > kMaxNumber) Fail("number too large");
      ++pos_;
    }
    return n;
  }

  int Width() {
    const int w = Number();
    if (w < 1) Fail("field width below 1");
    return w;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw InternalError("malformed layout \"" + std::string(s_) + "\" at column " + std::to_string(pos_ + 1) + ": " +
                        what);
  }

  std::string_view s_;
  ParsedLayout& p_;
  std::size_t pos_ = 0;
};

}  // namespace

void ParseLayout(std::string_view layout, ParsedLayout& parsed) { LayoutParser(layout, parsed).Parse(); }

}  // namespace velko

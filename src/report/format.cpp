// Formatted output driven by a layout string. The layout is parsed into a
// descriptor list (or found in the table of parsed layouts), then walked
// once: literals and blanks are written as met, each data descriptor takes
// the next item, "/" ends a record, groups repeat. When the items run out, output stops at the
// next data descriptor; when items remain at the end of the layout, the record
// ends and format control goes back to the last top-level group (format
// reversion).
#include "report/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "core/internal_error.h"
#include "report/format_copy.h"
#include "report/format_fields.h"
#include "report/format_layout.h"

namespace velko {
namespace {

const char* KindName(FmtItem::Kind k) {
  switch (k) {
    case FmtItem::Kind::Real: return "real";
    case FmtItem::Kind::Int: return "integer";
    case FmtItem::Kind::Text: return "text";
  }
  return "?";
}

[[noreturn]] void WrongItem(char descriptor, const FmtItem& item) {
  throw InternalError(std::string("a ") + KindName(item.kind()) + " item cannot be written with " + descriptor +
                      " editing");
}

// Output into a string: the free space is the string's own, grown as needed.
// Until Commit() the string is cut back to its old size on destruction, so a
// write that throws leaves it as it was.
class StringTarget {
 public:
  explicit StringTarget(std::string& s) : s_(s), start_(s.size()) {
    s_.resize(std::max(s_.capacity(), start_ + 128));
    cur = s_.data() + start_;
    end = s_.data() + s_.size();
  }
  StringTarget(const StringTarget&) = delete;
  StringTarget& operator=(const StringTarget&) = delete;
  ~StringTarget() { s_.resize(committed_ ? Used() : start_); }

  // Room for at least n more characters at `cur`.
  void MakeRoom(std::size_t n) {
    const std::size_t used = Used();
    if (s_.size() - used < n) s_.resize(std::max(2 * s_.size(), used + n));
    cur = s_.data() + used;
    end = s_.data() + s_.size();
  }
  std::size_t Written() const { return Used() - start_; }
  void Commit() { committed_ = true; }

  char* cur;
  char* end;

 private:
  std::size_t Used() const { return static_cast<std::size_t>(cur - s_.data()); }
  std::string& s_;
  std::size_t start_;
  bool committed_ = false;
};

// The put area of a stream buffer: its protected members, reached the one way
// the language allows from outside a derived class, through pointers to
// members named by a derived class.
struct PutArea : std::streambuf {
  static char* Next(std::streambuf& b) { return (b.*&PutArea::pptr)(); }
  static char* End(std::streambuf& b) { return (b.*&PutArea::epptr)(); }
  static void Advance(std::streambuf& b, int n) { (b.*&PutArea::pbump)(n); }
};

// Output into a stream buffer: first straight into its free space; a record
// that does not fit there moves to `spill` (a string target) and goes to the
// stream buffer through sputn, which makes room as the buffer does.
class StreamTarget {
 public:
  StreamTarget(std::streambuf& sb, std::string& spill) : sb_(sb), spill_(spill) {
    spill_.clear();
    cur = start_ = PutArea::Next(sb_);
    end = cur == nullptr ? nullptr : PutArea::End(sb_);
  }
  StreamTarget(const StreamTarget&) = delete;
  StreamTarget& operator=(const StreamTarget&) = delete;

  void MakeRoom(std::size_t n) {
    if (!spilled_.has_value()) {  // move what this record wrote so far
      const std::size_t done = Written();
      spilled_.emplace(spill_);
      spilled_->MakeRoom(done + n);
      if (done > 0) std::memcpy(spilled_->cur, start_, done);
      spilled_->cur += done;
    } else {
      spilled_->cur = cur;
      spilled_->MakeRoom(n);
    }
    cur = spilled_->cur;
    end = spilled_->end;
  }
  std::size_t Written() const {
    return !spilled_.has_value() ? static_cast<std::size_t>(cur - start_)
                                 : static_cast<std::size_t>(cur - spill_.data());
  }
  // Hands the record to the stream buffer; false when it took less.
  bool Commit() {
    if (!spilled_.has_value()) {
      PutArea::Advance(sb_, static_cast<int>(cur - start_));
      return true;
    }
    spilled_->cur = cur;
    spilled_->Commit();
    const auto n = static_cast<std::streamsize>(Written());
    spilled_.reset();
    return sb_.sputn(spill_.data(), n) == n;
  }

  char* cur;
  char* end;

 private:
  std::streambuf& sb_;
  std::string& spill_;
  char* start_;
  std::optional<StringTarget> spilled_;
};

template <class Target>
char* Room(Target& t, std::size_t n) {
  if (static_cast<std::size_t>(t.end - t.cur) < n) t.MakeRoom(n);
  return t.cur;
}

template <class Target>
void PutChars(Target& t, char c, std::size_t n) {
  char* p = Room(t, n);
  if (c == ' ') {
    PutBlanks(p, n);
  } else {
    std::memset(p, c, n);
  }
  t.cur += n;
}

template <class Target>
void PutLiteral(Target& t, const LayoutToken& tok) {
  const std::string_view s = tok.text;
  char* p = Room(t, s.size());
  if (!tok.doubled) {
    CopyShort(p, s.data(), s.size());
    t.cur = p + s.size();
    return;
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    *p++ = s[i];
    if (s[i] == tok.quote) ++i;  // a doubled quote stands for one quote
  }
  t.cur = p;
}

template <class Target>
void PutItem(Target& t, const LayoutToken& tok, const FmtItem& item) {
  const auto w = static_cast<std::size_t>(tok.width);
  switch (tok.op) {
    case LayoutOp::Fixed:
      if (item.kind() == FmtItem::Kind::Text) WrongItem('F', item);
      t.cur = PutFixed(Room(t, w), item.real(), tok.width, tok.digits);
      return;
    case LayoutOp::Exponent:
      if (item.kind() == FmtItem::Kind::Text) WrongItem('E', item);
      t.cur = PutExponent(Room(t, w), item.real(), tok.width, tok.digits, tok.expDigits);
      return;
    case LayoutOp::Integer:
      if (item.kind() != FmtItem::Kind::Int) WrongItem('I', item);
      t.cur = PutInteger(Room(t, w), item.integer(), tok.width, tok.digits);
      return;
    case LayoutOp::Text:
      if (item.kind() != FmtItem::Kind::Text) WrongItem('A', item);
      if (tok.width < 0) {
        const std::string_view s = item.text();
        CopyShort(Room(t, s.size()), s.data(), s.size());
        t.cur += s.size();
      } else {
        t.cur = PutText(Room(t, w), item.text(), tok.width);
      }
      return;
    default: throw InternalError("not a data edit descriptor");
  }
}

template <class Target>
class RecordWriter {
 public:
  RecordWriter(Target& out, const LayoutTokens& layout, std::span<const FmtItem> items)
      : out_(out), layout_(layout), next_(items.data()), end_(items.data() + items.size()) {}

  void Write() {
    Walk();
    if (!dollar_) PutChars(out_, '\n', 1);
  }

 private:
  // Walks the descriptors until the items run out at a data descriptor or the
  // layout ends with no item left.
  void Walk() {
    int i = 1;  // the outer "(" is token 0
    for (long steps = 0;; ++steps) {
      CheckBounds(steps);
      const LayoutToken& t = layout_.tokens[i];
      switch (t.op) {
        case LayoutOp::Open:
          if (RepeatLiteral(i, steps)) {  // n('c')
            i = t.match + 1;
            dollar_ = false;
            continue;
          }
          open_[depth_] = i;
          left_[depth_] = t.repeat;
          ++depth_;
          ++i;
          continue;
        case LayoutOp::Close:
          if (t.match == 0) {  // end of the layout
            if (next_ == end_) return;
            if (!layout_.reversionHasData) {
              throw InternalError("items left over but the layout has no data descriptor to take them");
            }
            PutChars(out_, '\n', 1);
            dollar_ = false;
            depth_ = 0;
            i = layout_.reversion;
            continue;
          }
          if (--left_[depth_ - 1] > 0) {
            i = open_[depth_ - 1] + 1;
          } else {
            --depth_;
            ++i;
          }
          continue;
        case LayoutOp::Literal: PutLiteral(out_, t); break;
        case LayoutOp::Blanks: PutChars(out_, ' ', static_cast<std::size_t>(t.width)); break;
        case LayoutOp::Slash: PutChars(out_, '\n', static_cast<std::size_t>(t.repeat)); break;
        case LayoutOp::Dollar:
          dollar_ = true;
          ++i;
          continue;
        default:  // a data descriptor, possibly repeated
          for (int k = 0; k < t.repeat; ++k) {
            if (next_ == end_) return;
            PutItem(out_, t, *next_++);
            dollar_ = false;
          }
          ++i;
          continue;
      }
      dollar_ = false;
      ++i;
    }
  }

  // A group of one plain literal, n('c'), written in one go, with the steps
  // the walk would have counted for it; left to the walk when the group
  // would cross one of the bounds.
  bool RepeatLiteral(int open, long& steps) {
    const LayoutToken& g = layout_.tokens[open];
    const LayoutToken& lit = layout_.tokens[open + 1];
    if (g.match != open + 2 || lit.op != LayoutOp::Literal || lit.doubled) return false;
    const auto n = static_cast<std::size_t>(g.repeat);
    const std::size_t len = lit.text.size();
    if (steps + 2 * static_cast<long>(n) > kMaxSteps || out_.Written() + n * len > kMaxChars) return false;
    if (len > 0) {
      char* p = Room(out_, n * len);
      if (len == 1) {
        std::memset(p, lit.text[0], n);
      } else {
        for (std::size_t k = 0; k < n; ++k) CopyShort(p + k * len, lit.text.data(), len);
      }
      out_.cur = p + n * len;
    }
    steps += 2 * static_cast<long>(n);
    return true;
  }

  // Nested repeat counts multiply: "(9999(9999(9999X)))" would write 10^12
  // blanks, and a nest of groups without output would walk for ever. No
  // layout of the engine comes near these bounds.
  void CheckBounds(long steps) const {
    if (steps > kMaxSteps) throw InternalError("the layout walks more than a million descriptors in one write");
    if (out_.Written() > kMaxChars) throw InternalError("the layout writes more than 1 MiB in one write");
  }
  static constexpr long kMaxSteps = 1L << 20;
  static constexpr std::size_t kMaxChars = std::size_t{1} << 20;

  Target& out_;
  const LayoutTokens& layout_;
  const FmtItem* next_;
  const FmtItem* end_;
  bool dollar_ = false;  // the last descriptor acted on was "$"
  int depth_ = 0;        // open inner groups
  int open_[ParsedLayout::kMaxDepth] = {};
  int left_[ParsedLayout::kMaxDepth] = {};
};

}  // namespace

void FormatRecords(std::string& out, std::string_view layout, std::initializer_list<FmtItem> items) {
  FormatRecords(out, layout, std::span<const FmtItem>(items.begin(), items.size()));
}

void FormatRecords(std::string& out, std::string_view layout, std::span<const FmtItem> items) {
  const auto parsed = std::make_unique<ParsedLayout>();
  ParseLayout(layout, *parsed);
  FormatRecords(out, TokensOf(*parsed), items);
}

void FormatRecords(std::string& out, const LayoutTokens& layout, std::span<const FmtItem> items) {
  StringTarget target(out);
  RecordWriter<StringTarget>(target, layout, items).Write();
  target.Commit();
}

void FormatRecords(std::ostream& os, const LayoutTokens& layout, std::span<const FmtItem> items, std::string& spill) {
  if (!os.good()) {  // as write() on a failed stream: nothing, but the same checks
    spill.clear();
    FormatRecords(spill, layout, items);
    if (os.bad()) os.setstate(std::ios_base::failbit);
    return;
  }
  if (std::ostream* tied = os.tie()) tied->flush();
  StreamTarget target(*os.rdbuf(), spill);
  RecordWriter<StreamTarget>(target, layout, items).Write();
  if (!target.Commit()) os.setstate(std::ios_base::badbit);
  if ((os.flags() & std::ios_base::unitbuf) != 0) os.flush();
}

// List-directed form: an integer right-justified in 12 columns; a real as one
// blank and its shortest form with up to 15 significant digits ("%.15G": 1.5,
// 2.5E-07), given ".0" when it would otherwise read as an integer; a NaN or
// infinity as one blank and three asterisks; a text as one blank and the text.
void FormatListRecord(std::string& out, std::initializer_list<FmtItem> items) {
  char buf[64];
  for (const FmtItem& item : items) {
    switch (item.kind()) {
      case FmtItem::Kind::Int: {
        const int n = std::snprintf(buf, sizeof buf, "%12lld", static_cast<long long>(item.integer()));
        if (n >= 12 && buf[0] != ' ') out.push_back(' ');  // keep the values apart
        out.append(buf, static_cast<std::size_t>(n));
        break;
      }
      case FmtItem::Kind::Real: {
        const double v = item.real() == 0.0 ? 0.0 : item.real();  // no "-0"
        out.push_back(' ');
        if (!std::isfinite(v)) {
          out.append("***");
          break;
        }
        const int n = std::snprintf(buf, sizeof buf, "%.15G", v);
        out.append(buf, static_cast<std::size_t>(n));
        if (out.find_first_of(".E", out.size() - static_cast<std::size_t>(n)) == std::string::npos) {
          out.append(".0");
        }
        break;
      }
      case FmtItem::Kind::Text:
        out.push_back(' ');
        out.append(item.text());
        break;
    }
  }
  out.push_back('\n');
}

}  // namespace velko

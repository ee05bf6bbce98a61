// Formatted output driven by a layout string. The layout is parsed into a
// descriptor list (or found in a cache of parsed layouts), then walked once: literals and
// blanks are written as met, each data descriptor takes the next item, "/"
// ends a record, groups repeat. When the items run out, output stops at the
// next data descriptor; when items remain at the end of the layout, the record
// ends and format control goes back to the last top-level group (format
// reversion).
#include "report/format.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/internal_error.h"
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

void AppendLiteral(std::string& out, const LayoutToken& t) {
  const std::string_view s = t.text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    if (s[i] == t.quote) ++i;  // a doubled quote stands for one quote
  }
}

void AppendItem(std::string& out, const LayoutToken& t, const FmtItem& item) {
  switch (t.op) {
    case LayoutOp::Fixed:
      if (item.kind() == FmtItem::Kind::Text) WrongItem('F', item);
      AppendFixed(out, item.real(), t.width, t.digits);
      return;
    case LayoutOp::Exponent:
      if (item.kind() == FmtItem::Kind::Text) WrongItem('E', item);
      AppendExponent(out, item.real(), t.width, t.digits, t.expDigits);
      return;
    case LayoutOp::Integer:
      if (item.kind() != FmtItem::Kind::Int) WrongItem('I', item);
      AppendInteger(out, item.integer(), t.width, t.digits);
      return;
    case LayoutOp::Text:
      if (item.kind() != FmtItem::Kind::Text) WrongItem('A', item);
      AppendText(out, item.text(), t.width);
      return;
    default: throw InternalError("not a data edit descriptor");
  }
}

class RecordWriter {
 public:
  RecordWriter(std::string& out, const LayoutTokens& layout, std::span<const FmtItem> items)
      : out_(out), layout_(layout), next_(items.data()), end_(items.data() + items.size()), start_(out.size()) {}

  void Write() {
    Walk();
    if (!dollar_) out_.push_back('\n');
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
            out_.push_back('\n');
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
        case LayoutOp::Literal: AppendLiteral(out_, t); break;
        case LayoutOp::Blanks: out_.append(static_cast<std::size_t>(t.width), ' '); break;
        case LayoutOp::Slash: out_.append(static_cast<std::size_t>(t.repeat), '\n'); break;
        case LayoutOp::Dollar:
          dollar_ = true;
          ++i;
          continue;
        default:  // a data descriptor, possibly repeated
          for (int k = 0; k < t.repeat; ++k) {
            if (next_ == end_) return;
            AppendItem(out_, t, *next_++);
            dollar_ = false;
          }
          ++i;
          continue;
      }
      dollar_ = false;
      ++i;
    }
  }

  // Nested repeat counts multiply: "(9999(9999(9999X)))" would write 10^12
  // blanks, and a nest of groups without output would walk for ever. No
  // layout of the engine comes near these bounds.
  void CheckBounds(long steps) const {
    if (steps > kMaxSteps) throw InternalError("the layout walks more than a million descriptors in one write");
    if (out_.size() - start_ > kMaxChars) throw InternalError("the layout writes more than 1 MiB in one write");
  }
  static constexpr long kMaxSteps = 1L << 20;
  static constexpr std::size_t kMaxChars = std::size_t{1} << 20;

  std::string& out_;
  const LayoutTokens& layout_;
  const FmtItem* next_;
  const FmtItem* end_;
  std::size_t start_;    // size of `out_` before this write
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
  ParsedLayout parsed;
  ParseLayout(layout, parsed);
  const LayoutTokens tokens = TokensOf(parsed);
  RecordWriter(out, tokens, items).Write();
}

void FormatRecords(std::string& out, std::string_view layout, std::span<const FmtItem> items, LayoutCache& cache) {
  const LayoutTokens tokens = cache.Find(layout);
  RecordWriter(out, tokens, items).Write();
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

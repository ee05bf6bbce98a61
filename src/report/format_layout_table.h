// The parsed layouts of the process. Almost every layout is a string constant
// written again and again from the same place, so a layout is parsed the first
// time it is met and found afterwards by its address, its text confirming the
// match: a layout built at run time in a reused buffer is found by its text,
// never by its address alone. The table is shared by all runs and threads;
// its entries are immutable once stored and live until the process ends (or
// the shared library is unloaded).
#pragma once

#include <memory>
#include <string_view>

#include "report/format_layout.h"

namespace velko {

// Room to parse a layout into when the table cannot take it, allocated on
// first use. Copying gives an empty one.
class LayoutScratch {
 public:
  LayoutScratch() = default;
  LayoutScratch(const LayoutScratch&) {}
  LayoutScratch& operator=(const LayoutScratch&) { return *this; }
  ParsedLayout& Get() {
    if (parsed_ == nullptr) parsed_ = std::make_unique<ParsedLayout>();
    return *parsed_;
  }

 private:
  std::unique_ptr<ParsedLayout> parsed_;
};

// The parsed form of `layout`. Once the table is full (kMaxLayouts distinct
// layouts) a layout not in it is parsed into `scratch` on every call; the
// result is then valid until the next call with the same scratch. Throws
// InternalError on a malformed layout, which is not stored.
LayoutTokens FindLayout(std::string_view layout, LayoutScratch& scratch);

inline constexpr int kMaxLayouts = 2048;

}  // namespace velko

#include "report/output_unit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/internal_error.h"

namespace velko {

namespace {

// No NaN or infinity may reach a table, the graphic data file or the console:
// the formatter would print it as asterisks, and the run would pass garbage
// off as a result. Such a value stops the run instead (status 1), naming the
// layout it was to be written with.
void CheckFinite(std::string_view layout, std::initializer_list<FmtItem> items) {
  for (const FmtItem& item : items) {
    if (item.kind() == FmtItem::Kind::Real && !std::isfinite(item.real())) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", item.real());
      throw InternalError(std::string("a result that is not a finite number (") + value +
                          ") was to be written with the layout " + std::string(layout));
    }
  }
}

}  // namespace

void OutputUnit::Write(std::string_view layout, std::initializer_list<FmtItem> items) {
  if (os_ == nullptr) return;
  CheckFinite(layout, items);
  FormatRecords(*os_, FindLayout(layout, scratch_), std::span<const FmtItem>(items.begin(), items.size()), buf_);
}

void OutputUnit::WriteList(std::initializer_list<FmtItem> items) {
  if (os_ == nullptr) return;
  CheckFinite("list-directed", items);
  buf_.clear();
  FormatListRecord(buf_, items);
  os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
}

void OutputUnit::WriteRaw(std::string_view text) {
  if (os_ == nullptr) return;
  os_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace velko

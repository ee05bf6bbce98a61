#include "report/output_unit.h"

#ifdef VELKO_TRAP_NONFINITE_OUTPUT
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace velko {

namespace {

// No NaN or infinity may reach a table, the graphic data file or the console:
// the formatter would print it as asterisks and hide the fault. The fuzz
// build stops at once when one is about to be written, naming the layout.
void CheckFinite([[maybe_unused]] std::string_view layout, [[maybe_unused]] std::initializer_list<FmtItem> items) {
#ifdef VELKO_TRAP_NONFINITE_OUTPUT
  for (const FmtItem& item : items) {
    if (item.kind() == FmtItem::Kind::Real && !std::isfinite(item.real())) {
      std::fprintf(stderr, "non-finite value %g written with the layout %.*s\n", item.real(),
                   static_cast<int>(layout.size()), layout.data());
      std::abort();
    }
  }
#endif
}

}  // namespace

void OutputUnit::Write(std::string_view layout, std::initializer_list<FmtItem> items) {
  if (os_ == nullptr) return;
  CheckFinite(layout, items);
  buf_.clear();
  FormatRecords(buf_, layout, std::span<const FmtItem>(items.begin(), items.size()), layouts_);
  os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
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

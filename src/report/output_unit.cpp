#include "report/output_unit.h"

namespace velko {

void OutputUnit::Write(std::string_view layout, std::initializer_list<FmtItem> items) {
  if (os_ == nullptr) return;
  buf_.clear();
  FormatRecords(buf_, layout, items, layouts_);
  os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
}

void OutputUnit::WriteList(std::initializer_list<FmtItem> items) {
  if (os_ == nullptr) return;
  buf_.clear();
  FormatListRecord(buf_, items);
  os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
}

void OutputUnit::WriteRaw(std::string_view text) {
  if (os_ == nullptr) return;
  os_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace velko

// An open-addressing hash table on the layout's address with lock-free
// lookups: a slot, once filled, holds its entry for good, so a reader that
// sees the pointer sees the finished entry (release / acquire). Insertions
// take a mutex; the table is sized at twice kMaxLayouts, so probe chains stay
// short and an empty slot always ends a search. The entries are freed with
// the table, when the process ends or the library is unloaded.
#include "report/format_layout_table.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace velko {
namespace {

struct Entry {
  const char* address;  // where the layout was first met
  std::string text;     // the tokens' texts point into it
  std::vector<LayoutToken> tokens;
  int reversion;
  bool reversionHasData;

  bool Matches(std::string_view layout) const {
    return address == layout.data() && text.size() == layout.size() &&
           std::memcmp(text.data(), layout.data(), layout.size()) == 0;
  }
  LayoutTokens Tokens() const { return {tokens.data(), static_cast<int>(tokens.size()), reversion, reversionHasData}; }
};

constexpr std::size_t kSlots = 2 * kMaxLayouts;  // a power of two
static_assert((kSlots & (kSlots - 1)) == 0);

class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  // At the end of the process, or when the shared library is unloaded.
  ~Table() {
    for (std::atomic<const Entry*>& slot : slots_) delete slot.load(std::memory_order_relaxed);
  }

  // The entry of `layout`, or null when there is none.
  const Entry* Find(std::string_view layout) const {
    for (std::size_t i = Home(layout), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n) {
      const Entry* e = slots_[i].load(std::memory_order_acquire);
      if (e == nullptr) return nullptr;
      if (e->Matches(layout)) return e;
    }
    return nullptr;
  }

  // Stores the parsed `layout` unless the table is full; returns the stored
  // entry (the one another thread stored first, if it did) or null.
  const Entry* Add(std::string_view layout, const ParsedLayout& parsed) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const Entry* e = Find(layout)) return e;
    if (count_ >= kMaxLayouts) return nullptr;
    auto* e = new Entry{layout.data(), std::string(layout), {}, parsed.reversion, parsed.reversionHasData};
    e->tokens.assign(parsed.tokens.begin(), parsed.tokens.begin() + parsed.count);
    for (LayoutToken& t : e->tokens) {  // texts into the entry's own copy of the layout
      if (!t.text.empty())
        t.text =
            std::string_view(e->text).substr(static_cast<std::size_t>(t.text.data() - layout.data()), t.text.size());
    }
    std::size_t i = Home(layout);
    while (slots_[i].load(std::memory_order_relaxed) != nullptr) i = (i + 1) & (kSlots - 1);
    slots_[i].store(e, std::memory_order_release);
    ++count_;
    return e;
  }

 private:
  static std::size_t Home(std::string_view layout) {
    const auto a = reinterpret_cast<std::uintptr_t>(layout.data());
    return static_cast<std::size_t>(((a ^ layout.size()) * 0x9E3779B97F4A7C15ULL) >> 40) & (kSlots - 1);
  }

  std::atomic<const Entry*> slots_[kSlots] = {};
  std::mutex mutex_;
  int count_ = 0;  // guarded by mutex_
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

LayoutTokens FindLayout(std::string_view layout, LayoutScratch& scratch) {
  Table& table = TheTable();
  if (const Entry* e = table.Find(layout)) return e->Tokens();
  ParsedLayout& parsed = scratch.Get();
  ParseLayout(layout, parsed);
  if (const Entry* e = table.Add(layout, parsed)) return e->Tokens();
  return TokensOf(parsed);
}

}  // namespace velko

#include "model/pile_line.h"

#include <string>

#include "core/internal_error.h"
#include "model/input_schema.h"

namespace velko {

double PileLineValue(const InputDeck& deck, std::string_view item) {
  const SchemaItem* s = FindInputItem(item);
  if (s == nullptr || s->position < 1) throw InternalError("no position of " + std::string(item) + " on the pile line");
  const auto at = static_cast<std::size_t>(s->position - 1);
  return at < deck.COLUMNS.size() ? deck.COLUMNS[at] : 0.0;
}

}  // namespace velko

#include "model/profile_file.h"

#include "model/input_deck.h"

namespace velko {

void ReadProfileFile(AnalysisModel& m, FreeFormatReader& in) { FillProfile(ReadProfileDeck(in, m.UNITS), m); }

}  // namespace velko

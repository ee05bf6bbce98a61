// The head of a method's capacity table: the boxed title and three column-head
// lines whose words are centred on fixed columns.
#pragma once

#include <string_view>

#include "report/output_unit.h"

namespace velko {

// Writes the head for every method but the General one. The variant follows
// TENSION (0 = compression, anything else = tension), the batter (|BATTER| <
// 1e-10 is none), ELEVOUT and, in compression, whether the plug column is shown.
void WriteCapacityHead(OutputUnit& unit, std::string_view title, int units, int tension, double batter, int elevout,
                       double id, int closedend, int plug);

// True when the compression table shows the plug column: an open-ended pipe
// whose plug is decided by the plug model.
bool ShowsPlugColumn(double id, int closedend, int plug);

}  // namespace velko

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

// Writes the head of the General method's table: compression (TENSION = 0)
// or tension (TENSION = 1), with or without batter; the unit labels are the
// 3-character LENUNIT and FORCEUNIT. Any other TENSION writes no head.
void WriteGeneralHead(OutputUnit& unit, int tension, double batter, std::string_view lenunit,
                      std::string_view forceunit);

// True when the compression table shows the plug column: an open-ended pipe
// whose plug is decided by the plug model.
bool ShowsPlugColumn(double id, int closedend, int plug);

}  // namespace velko

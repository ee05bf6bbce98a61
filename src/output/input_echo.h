// The input information section of the report: the project, the methods and
// options chosen, the pile and the soil tables, written once after the soil
// extent test and before the computation results.
#pragma once

namespace velko {

struct AnalysisModel;
struct InputDeck;
class OutputUnit;

// Writes the whole input echo to the report: the prepared model, and the deck
// it was prepared from where the echo shows a value as written (the total
// length, the batter angle in degrees, the outside diameter and the tip area,
// the soil depths before merging, the user unit values in the report's units).
void WriteInputEcho(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);

}  // namespace velko

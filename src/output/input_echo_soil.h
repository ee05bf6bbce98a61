// The soil tables of the input echo: the soil information table in its seven
// variants, the maximum-resistance table, the LRFD factors, the offshore soil
// table and the t-z parameters.
#pragma once

#include "model/analysis_model.h"
#include "report/output_unit.h"
#include "velko/input_format.h"

namespace velko {

// Columns of the soil information table after DEPTH and SOIL TYPE, chosen
// once from the method flags: V0 the bearing capacity factor only; V1 to V3
// the method Nq (FHWA, USACE, both) in its place when those are the only
// methods; V4 to V6 the bearing capacity factor followed by the method Nq.
enum class SoilTableVariant { V0, V1, V2, V3, V4, V5, V6 };
SoilTableVariant ChooseSoilTableVariant(const AnalysisModel& m);

// Lateral earth pressure the echo shows for a CLAY row without one when
// USACE is the only classic method selected (TL is the embedded length).
double UsaceClayEchoFactor(const AnalysisModel& m, int j);

// The soil tables show each row's depth as written (before close depths are
// merged) and the user unit values as written in the report's stress unit;
// every other value is the prepared model's.

void WriteSoilInformation(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);
void WriteMaximumResistance(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);
void WriteLrfdFactors(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);
void WriteOffshoreSoil(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);
void WriteTzParameters(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m);

}  // namespace velko

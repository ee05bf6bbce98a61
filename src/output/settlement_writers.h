// Writers of the settlement results: each prints one part of the settlement
// sections to the report and writes its records to the graphic data file,
// from the results alone. English loads are printed in kips and English
// depths in feet; everything else as the results hold it.
#pragma once

#include "model/analysis_model.h"
#include "output/outputs.h"

namespace velko {

// Unit labels printed by the settlement sections.
struct SettlementLabels {
  const char* length;    // depths and distances
  const char* movement;  // pile and tip movements
  const char* force;
  const char* stress;  // unit load transfer
};
SettlementLabels SettlementLabelsFor(const AnalysisModel& m);

// The t-z curves of the report nodes below ground, numbered from 1, with
// their count on the graphic data file.
void WriteReportCurves(Outputs out, const AnalysisModel& m, const SettlementResults& r);

// The tip curve.
void WriteTipCurve(Outputs out, const AnalysisModel& m, const SettlementResults& r);

// What the solve leaves for the outputs: its warnings on the report; the
// number of solved tip movements and, for each, the load-distribution records
// of every NPRINT-th increment from the tip and of the head increment on the
// graphic data file.
void WriteLoadDistributions(Outputs out, const AnalysisModel& m, const SettlementResults& r);

// The load versus settlement table.
void WriteLoadSettlementTable(Outputs out, const AnalysisModel& m, const SettlementResults& r);

// The notes and the heading of the load-distribution and load-settlement
// section.
void WriteLoadSettlementHead(OutputUnit& report, const AnalysisModel& m);

// The heading of the verification t-z curves.
void WriteVerificationHead(OutputUnit& report);

// The verification curves; a depth outside the soil profile is listed with a
// notice instead of a curve.
void WriteVerificationCurves(Outputs out, const AnalysisModel& m, const SettlementResults& r);

}  // namespace velko

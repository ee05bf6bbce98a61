// The load-distribution and load-settlement solver. For each assumed tip
// movement it reads the tip load off the tip curve and walks up the pile
// increment by increment, from the tip to the head, finding the load each
// increment transfers to the soil (from the t-z curves of the solver nodes)
// and the elastic compression of the pile. Each tip movement gives one point
// (head load, head movement) of the load-settlement curve and one
// load-distribution profile on the graphic data file.
//
// Lengths along the pile are in inches (English) or metres (SI); loads in lb
// or kN. In SI the solver converts OD and ID from mm to m in place, so later
// steps of the same run see metres.
#pragma once

#include "core/run_context.h"
#include "model/analysis_model.h"

namespace velko {

// Unit labels printed by the settlement sections.
struct SettlementLabels {
  const char* length;    // depths and distances
  const char* movement;  // pile and tip movements
  const char* force;
  const char* stress;  // unit load transfer
};
SettlementLabels SettlementLabelsFor(const AnalysisModel& m);

// Pile geometry of the solve, in inches (English) or metres (SI).
struct PileLengths {
  double cosBeta = 1.0;
  double stickUp = 0.0;   // W: vertical stick-up PSL cos(beta)
  double embedded = 0.0;  // L along the pile
  double total = 0.0;     // Lt = L + PSL along the pile
  double totalV = 0.0;    // Ltv = Lt cos(beta)
};
PileLengths PileLengthsOf(const AnalysisModel& m);

// Node sets. Each fills m.NODE(1..NNODES) with depths from the head, soil
// types, tmax, friction angles and curves.
// Report nodes: three stick-up nodes (when PSL > 1e-6), then three nodes per
// soil layer at least 0.11 thick. Returns the number of stick-up nodes.
int ReportNodes(AnalysisModel& m);
// Solver nodes: one per pile-length row, evenly spaced over the embedded
// length.
void SolverNodes(AnalysisModel& m);

// Axial stiffness table AE (lb / kN) along the pile from the head, in
// m.NAE / AEDIST / AEVAL.
void BuildAeTable(AnalysisModel& m);
// AE at a distance from the head, interpolated in the table; beyond its last
// point the last AE applies.
double AeAt(const AnalysisModel& m, double s);

// Fills m.NASSUMED / ASSUMEDTIP from the user list or the built-in list.
void AssumedTipMovements(AnalysisModel& m);

// Where a vertical depth from the head falls among the solver nodes: below
// node `lower` and above node `upper` with weight `frac` on `upper`.
// lower = 0 means above the first node (no load transfer); lower = upper
// means that node's curve alone.
struct NodeSpan {
  int lower = 0;
  int upper = 0;
  double frac = 0.0;
};

// The plain linear scan of the solver nodes from the first one down.
NodeSpan ScanSolverNodes(const AnalysisModel& m, double v);

// The same look-up with a remembered position: each call costs a step or two
// when successive depths move monotonically, as they do while the solve walks
// up the pile. Gives the same span as ScanSolverNodes for any depth.
class NodeCursor {
 public:
  explicit NodeCursor(const AnalysisModel& m) : m_(m), k_(m.NNODES) {}
  NodeSpan Locate(double v);

 private:
  const AnalysisModel& m_;
  int k_;  // the last node at or above the depth (0: none)
};

// Unit load transfer (psi / kPa) at movement z for a located depth.
double TransferAt(const AnalysisModel& m, const NodeSpan& span, double z);

// The whole analysis: nodes, curves, AE table, tip curve, assumed movements
// and the solve, leaving the results in m.NRESULT / TOPLOAD / TOPMOVE /
// TIPLOAD / TIPMOVEOUT. With printSwitch = 1 the report curves and the tip
// curve are printed and written to the graphic data file.
void LoadSettlementAnalysis(RunContext& ctx, int printSwitch);

// Most passes of the midpoint iteration of one increment.
inline constexpr int kMaxMidpointPasses = 1000;

}  // namespace velko

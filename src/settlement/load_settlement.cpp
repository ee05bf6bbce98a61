#include "settlement/load_settlement.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "settlement/tip_curve.h"
#include "settlement/tz_curves.h"

namespace velko {

namespace {

// Lengths of the soil table and the pile data are in ft (English): the
// solver works in inches.
double LengthFactor(const AnalysisModel& m) { return IsEnglish(m) ? 12.0 : 1.0; }

// Offset of the first and last report node of a group from its ends.
double NodeOffset(const AnalysisModel& m) { return IsEnglish(m) ? 0.5 : Single(0.01f); }

// Report loads: kips from lb in English, kN as computed in SI.
double PrintedLoad(const AnalysisModel& m, double load) { return IsEnglish(m) ? load * 0.001 : load; }

const std::array<double, 13> kDefaultTipMovements = {Single(0.0001f),
                                                     Single(0.001f),
                                                     Single(0.005f),
                                                     Single(0.01f),
                                                     Single(0.02f),
                                                     Single(0.05f),
                                                     Single(0.08f),
                                                     Single(0.1f),
                                                     Single(0.2f),
                                                     Single(0.5f),
                                                     Single(0.8f),
                                                     1.0,
                                                     2.0};

// Soil type of a report group from its two rows: 1 both SAND, 2 both CLAY,
// otherwise 3.
int GroupSoilType(const AnalysisModel& m, int p) {
  const int a = SoilTypeOfRow(m, p);
  const int b = SoilTypeOfRow(m, p + 1);
  if (a == 1 && b == 1) return 1;
  if (a == 2 && b == 2) return 2;
  return 3;
}

// Builds node k from its depth below ground (in / m), soil type, tmax and
// friction angle.
void MakeNode(AnalysisModel& m, int k, double depthBelowGround, double stickUp, int stype, double tmax, double phi) {
  CurveNode& node = m.NODE(k);
  node = CurveNode{};
  node.depth = depthBelowGround + stickUp;
  node.stype = stype;
  node.tmax = tmax;
  node.phi = phi;
  BuildNodeCurve(m, node, depthBelowGround);
}

void PrintReportCurves(RunContext& ctx, int stickUpNodes, double stickUp) {
  AnalysisModel& m = ctx.m;
  const SettlementLabels lab = SettlementLabelsFor(m);
  const double lf = LengthFactor(m);
  ctx.report.Write("(8X,'T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ','TRANSFER   PILE MOVEMENT')");
  ctx.report.Write("(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)", {lab.length, lab.stress, lab.movement});
  ctx.graphic.WriteList({m.NNODES - stickUpNodes});
  for (int k = stickUpNodes + 1; k <= m.NNODES; ++k) {
    const CurveNode& node = m.NODE(k);
    const int number = k - stickUpNodes;
    const double depth = (node.depth - stickUp) / lf;
    ctx.report.Write("(8X,I5,I11,E16.4)", {number, kCurvePoints, depth});
    ctx.graphic.Write("(8X,I5,I11,E16.4)", {number, kCurvePoints, depth});
    for (int j = 0; j < kCurvePoints; ++j) {
      ctx.report.Write("(40X,E17.4,E16.4)", {node.t[j], node.z[j]});
      ctx.graphic.Write("(40X,E17.4E3,E17.4E3)", {node.t[j], node.z[j]});
    }
  }
}

void PrintTipCurve(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  const SettlementLabels lab = SettlementLabelsFor(m);
  ctx.report.Write("(/,/,/,8X,'TIP   LOAD',8X,'TIP MOVEMENT',/,12X,A3,15X,A3,/)", {lab.force, lab.movement});
  for (int j = 0; j < kCurvePoints; ++j) {
    const double q = PrintedLoad(m, m.QW.q[j]);
    ctx.report.Write("(E18.4,E19.4)", {q, m.QW.w[j]});
    ctx.graphic.Write("(E18.4,E19.4)", {q, m.QW.w[j]});
  }
}

// Whether AE is positive at every increment midpoint: the solve divides by
// it, so a pile without stiffness has no load-settlement curve.
bool StiffnessIsPositive(const AnalysisModel& m, int ninc, double dl, double total) {
  for (int i = 1; i <= ninc; ++i)
    if (!(AeAt(m, total - (i - 0.5) * dl) > 0.0)) return false;
  return true;
}

// One assumed tip movement: walks from the tip up to the head and stores the
// boundary loads and movements in m.BLOAD / BMOVE.
void SolveForTipMovement(RunContext& ctx, double tipMove, int ninc, const PileLengths& pl) {
  AnalysisModel& m = ctx.m;
  const double lf = LengthFactor(m);
  const double dl = pl.total / ninc;
  const double dlv = pl.totalV / ninc;
  const double zfl = m.ZFL * lf;
  const double straight = m.ST * lf;
  const double taperTan = std::tan(m.TAPER * Single(0.01745f));
  const double tolerance = Single(0.0001f);

  double p = TipLoadAt(m.QW, tipMove);
  double u = tipMove;
  m.BLOAD(1) = p;
  m.BMOVE(1) = u;
  NodeCursor cursor(m);
  int counter = m.NPRINT - 1;
  bool warned = false;

  for (int i = 1; i <= ninc; ++i) {
    const double s = pl.total - (i - 0.5) * dl;
    const double v = pl.totalV - (i - 0.5) * dlv;
    double diameter = m.OD;
    if (m.TAPER > 0.0 && v > straight) diameter = m.OD + 2.0 * taperTan * (straight - v);
    const double sideArea = Single(3.1416f) * diameter * dl;
    const double ae = AeAt(m, s);
    const bool transfers = !(s < zfl);
    const NodeSpan span = transfers ? cursor.Locate(v) : NodeSpan{};

    double z = u;
    double dq = 0.0;
    double zMid = u;
    for (int pass = 1;; ++pass) {
      const double t = transfers ? TransferAt(m, span, z) : 0.0;
      dq = t * sideArea;
      zMid = u + ((p + dq + p) / 2.0 + p) * (dl / 4.0) / ae;
      if (!(std::fabs(zMid - z) > tolerance)) break;
      if (pass >= kMaxMidpointPasses) {
        if (!warned) {
          ctx.report.Write(
              "(10X,'WARNING - PILE MOVEMENT DID NOT CONVERGE IN 1000 ITERATIONS AT TIP MOVEMENT ',E12.4,1X,A3)",
              {tipMove, SettlementLabelsFor(m).movement});
          warned = true;
        }
        break;
      }
      z = zMid;
    }

    const double meanLoad = p + dq / 2.0;
    const double nextU = u + meanLoad * dl / ae;
    ++counter;
    if (counter == m.NPRINT || i == ninc) {
      ctx.graphic.Write("(3X,E10.3,3X,E10.3,3X,E10.3)", {s / lf, PrintedLoad(m, meanLoad), zMid});
      counter = 0;
    }
    p += dq;
    u = nextU;
    m.BLOAD(i + 1) = p;
    m.BMOVE(i + 1) = u;
  }
}

}  // namespace

SettlementLabels SettlementLabelsFor(const AnalysisModel& m) {
  if (IsEnglish(m)) return {"FT.", "IN.", "KIP", "PSI"};
  return {"M. ", "M. ", "KN.", "KPA"};
}

PileLengths PileLengthsOf(const AnalysisModel& m) {
  const double lf = LengthFactor(m);
  PileLengths pl;
  pl.cosBeta = std::cos(m.BATTER);
  pl.stickUp = m.PSL * pl.cosBeta * lf;
  pl.embedded = m.TL * lf;
  pl.total = (m.TL + m.PSL) * lf;
  pl.totalV = pl.total * pl.cosBeta;
  return pl;
}

int ReportNodes(AnalysisModel& m) {
  const PileLengths pl = PileLengthsOf(m);
  const double lf = LengthFactor(m);
  const double w = pl.stickUp;
  const double offset = NodeOffset(m);
  int n = 0;
  int stickUpNodes = 0;
  if (m.PSL > 1e-6) {
    for (const double dist : {0.0, w / 2.0, w - offset}) {
      const double below = dist - w;
      MakeNode(m, ++n, below, w, 2, 0.0, NodeFrictionAngle(m, below / lf));
    }
    stickUpNodes = n;
  }
  for (int p = 1; p < m.NLAYER; ++p) {
    if (!IsLayerPair(m, p)) continue;
    const double y = m.LDEPTH(p) * lf;
    const double zb = m.LDEPTH(p + 1) * lf;
    const int stype = GroupSoilType(m, p);
    const std::array<double, 3> depths = {y + offset, (y + zb) / 2.0, zb - offset};
    for (int g = 0; g < 3; ++g) {
      const double d = depths[g];
      // The middle node takes the mean angle of the layer's two rows.
      const double phi = g == 1 ? (m.SOIL(p, kLPHI) + m.SOIL(p + 1, kLPHI)) / 2.0 : NodeFrictionAngle(m, d / lf);
      MakeNode(m, ++n, d, w, stype, UnitSideFrictionAtDepth(m, d), phi);
    }
  }
  m.NNODES = n;
  return stickUpNodes;
}

void SolverNodes(AnalysisModel& m) {
  const PileLengths pl = PileLengthsOf(m);
  const double lf = LengthFactor(m);
  const int count = std::max(m.NROWS, 1);
  const double spacing = count > 1 ? pl.embedded * pl.cosBeta / (count - 1) : 0.0;
  for (int k = 1; k <= count; ++k) {
    const double d = (k - 1) * spacing;
    const double tmax = (k == 1 && m.PSL > 1e-6) ? 0.0 : UnitSideFrictionAtDepth(m, d);
    MakeNode(m, k, d, pl.stickUp, SoilTypeAtDepth(m, d / lf), tmax, NodeFrictionAngle(m, d / lf));
  }
  m.NNODES = count;
}

void BuildAeTable(AnalysisModel& m) {
  const double lf = LengthFactor(m);
  const double e = m.EMOD;
  if (m.AREAOPT < 2) {
    double area;
    if (m.XAREA > 1e-5)
      area = m.XAREA;
    else if (m.TIPAREA > 1e-5)
      area = IsEnglish(m) ? m.TIPAREA * 144.0 : m.TIPAREA;
    else
      area = Single(0.7854f) * (m.OD * m.OD - m.ID * m.ID);
    m.NAE = 2;
    m.AEDIST(1) = 0.0;
    m.AEDIST(2) = PileLengthsOf(m).total;
    m.AEVAL(1) = e * area;
    m.AEVAL(2) = e * area;
    return;
  }
  m.NAE = std::clamp(m.NAREA, 0, kMaxAux);
  for (int i = 1; i <= m.NAE; ++i) {
    m.AEDIST(i) = m.AREADIST(i) * lf;
    m.AEVAL(i) = m.AREAVAL(i) * e;
  }
}

double AeAt(const AnalysisModel& m, double s) {
  const int n = m.NAE;
  if (n < 1) return 0.0;
  for (int i = 2; i <= n; ++i) {
    if (m.AEDIST(i) >= s) {
      const double width = m.AEDIST(i) - m.AEDIST(i - 1);
      // Before the first point the first AE holds; the table never
      // extrapolates.
      const double f = width > 0.0 ? std::clamp((s - m.AEDIST(i - 1)) / width, 0.0, 1.0) : 1.0;
      return m.AEVAL(i - 1) + f * (m.AEVAL(i) - m.AEVAL(i - 1));
    }
  }
  return m.AEVAL(n);
}

void AssumedTipMovements(AnalysisModel& m) {
  if (m.TIPMOVEOPT >= 1) {
    m.NASSUMED = std::clamp(m.NTIPMOVE, 0, kMaxTipMoves);
    for (int i = 1; i <= m.NASSUMED; ++i) m.ASSUMEDTIP(i) = m.TIPMOVE(i);
    return;
  }
  m.NASSUMED = static_cast<int>(kDefaultTipMovements.size());
  for (int i = 1; i <= m.NASSUMED; ++i) {
    const double w = kDefaultTipMovements[static_cast<std::size_t>(i - 1)];
    m.ASSUMEDTIP(i) = IsEnglish(m) ? w : w / Single(39.37f);
  }
}

NodeSpan ScanSolverNodes(const AnalysisModel& m, double v) {
  const int n = m.NNODES;
  if (n < 1 || v < m.NODE(1).depth) return {};
  for (int k = 1; k < n; ++k) {
    const double dk = m.NODE(k).depth;
    if (v == dk) return {k, k, 0.0};
    const double dk1 = m.NODE(k + 1).depth;
    if (v < dk1) return {k, k + 1, (v - dk) / (dk1 - dk)};
  }
  return {n, n, 0.0};
}

NodeSpan NodeCursor::Locate(double v) {
  const int n = m_.NNODES;
  if (n < 1) return {};
  k_ = std::clamp(k_, 0, n);
  while (k_ < n && m_.NODE(k_ + 1).depth <= v) ++k_;
  while (k_ >= 1 && m_.NODE(k_).depth > v) --k_;
  if (k_ == 0) return {};
  if (m_.NODE(k_).depth == v) {
    // Nodes sharing the depth: the first of them decides.
    int first = k_;
    while (first > 1 && m_.NODE(first - 1).depth == v) --first;
    return {first, first, 0.0};
  }
  if (k_ == n) return {n, n, 0.0};
  const double dk = m_.NODE(k_).depth;
  const double dk1 = m_.NODE(k_ + 1).depth;
  return {k_, k_ + 1, (v - dk) / (dk1 - dk)};
}

double TransferAt(const AnalysisModel& m, const NodeSpan& span, double z) {
  if (span.lower == 0) return 0.0;
  const double lo = CurveTransferAt(m.NODE(span.lower), z);
  if (span.upper == span.lower) return lo;
  const double hi = CurveTransferAt(m.NODE(span.upper), z);
  return lo + span.frac * (hi - lo);
}

void LoadSettlementAnalysis(RunContext& ctx, int printSwitch) {
  AnalysisModel& m = ctx.m;
  if (!IsEnglish(m)) {
    m.OD /= 1000.0;
    m.ID /= 1000.0;
  }
  const PileLengths pl = PileLengthsOf(m);
  const bool print = printSwitch == 1;

  const int stickUpNodes = ReportNodes(m);
  if (print) PrintReportCurves(ctx, stickUpNodes, pl.stickUp);

  SolverNodes(m);
  BuildAeTable(m);
  BuildTipCurve(m);
  if (print) PrintTipCurve(ctx);

  AssumedTipMovements(m);
  const int ninc = std::max(m.NROWS, 1);
  m.NRESULT = 0;
  if (!StiffnessIsPositive(m, ninc, pl.total / ninc, pl.total)) {
    ctx.report.Write(
        "(/,10X,'WARNING - AXIAL STIFFNESS AE OF THE PILE IS ZERO OR NEGATIVE;',"
        "' NO LOAD-SETTLEMENT CURVE COMPUTED')");
    ctx.graphic.WriteList({0});
    return;
  }
  ctx.graphic.WriteList({m.NASSUMED});

  for (int n = 1; n <= m.NASSUMED; ++n) {
    const double tipMove = m.ASSUMEDTIP(n);
    SolveForTipMovement(ctx, tipMove, ninc, pl);
    m.TOPLOAD(n) = m.BLOAD(ninc + 1);
    m.TOPMOVE(n) = m.BMOVE(ninc + 1);
    m.TIPLOAD(n) = m.BLOAD(1);
    m.TIPMOVEOUT(n) = tipMove;
    m.NRESULT = n;
  }
}

}  // namespace velko

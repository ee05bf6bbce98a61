#include "settlement/settlement_sections.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <algorithm>

#include "settlement/load_settlement.h"
#include "settlement/tz_curves.h"

namespace velko {

namespace {

double PrintedLoad(const AnalysisModel& m, double load) { return IsEnglish(m) ? load * 0.001 : load; }

bool IsValidVerificationDepth(const AnalysisModel& m, double depth) {
  return m.NLAYER >= 1 && depth >= 0.0 && depth <= m.LDEPTH(m.NLAYER);
}

}  // namespace

void LoadSettlementSection(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  const SettlementLabels lab = SettlementLabelsFor(m);

  ctx.report.Write(
      "(/,/,12X,'NOTES:',/,12X,'- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN',/,"
      "12X,'  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION',/,"
      "12X,'  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.',/)");
  if (m.TENSION == 1)
    ctx.report.Write("(/,12X,'- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE',/,12X,'  BOUYANCY EFFECT.',/)");

  ctx.report.Write("(/,/,16X,49('*'))");
  ctx.report.Write("(16X,'* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *')");
  ctx.report.Write("(16X,'* CURVES FOR AXIAL LOADING                      *')");
  ctx.report.Write("(16X,49('*'),/,/)");

  LoadSettlementAnalysis(ctx, 1);

  ctx.report.Write("(/,/,/,22X,'LOAD VERSUS SETTLEMENT CURVE',/,22X,28('*'))");
  ctx.report.Write("(/,/,/,8X,'TOP  LOAD     TOP MOVEMENT       TIP  LOAD ',5X,'TIP MOVEMENT')");
  ctx.report.Write("(11X,A3,13X,A3,14X,A3,12X,A3)", {lab.force, lab.movement, lab.force, lab.movement});
  for (int n = 1; n <= m.NRESULT; ++n) {
    const double top = PrintedLoad(m, m.TOPLOAD(n));
    const double tip = PrintedLoad(m, m.TIPLOAD(n));
    ctx.report.Write("(E17.4,3E16.4)", {top, m.TOPMOVE(n), tip, m.TIPMOVEOUT(n)});
    ctx.graphic.Write("(E17.4,3E16.4)", {top, m.TOPMOVE(n), tip, m.TIPMOVEOUT(n)});
  }
}

void VerificationCurveSection(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  const SettlementLabels lab = SettlementLabelsFor(m);
  const double lf = IsEnglish(m) ? 12.0 : 1.0;
  const int count = std::clamp(m.NTZCURVE, 0, kMaxAux);

  ctx.report.Write("(/,/,16X,49('*'))");
  ctx.report.Write("(16X,'* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *')");
  ctx.report.Write("(16X,'* (t-z) CURVES FOR VERIFICATION                 *')");
  ctx.report.Write("(16X,49('*'),/,/)");

  ctx.report.Write("(8X,'T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ','TRANSFER   PILE MOVEMENT')");
  ctx.report.Write("(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)", {lab.length, lab.stress, lab.movement});

  int valid = 0;
  for (int i = 1; i <= count; ++i)
    if (IsValidVerificationDepth(m, m.TZCURVEDEPTH(i))) ++valid;
  ctx.graphic.WriteList({valid});

  for (int i = 1; i <= count; ++i) {
    const double depth = m.TZCURVEDEPTH(i);
    ctx.report.Write("(8X,I5,I11,E16.4)", {i, kCurvePoints, depth});
    if (!IsValidVerificationDepth(m, depth)) {
      ctx.report.Write("(15X,'CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE')");
      continue;
    }
    CurveNode node;
    const double nodeDepth = depth * lf;
    node.depth = nodeDepth;
    node.stype = SoilTypeAtDepth(m, depth);
    node.tmax = UnitSideFrictionAtDepth(m, nodeDepth);
    node.phi = NodeFrictionAngle(m, depth);
    BuildNodeCurve(m, node, nodeDepth);

    ctx.graphic.Write("(8X,I5,I11,E16.4)", {i, kCurvePoints, depth});
    for (int j = 0; j < kCurvePoints; ++j) {
      ctx.report.Write("(40X,E17.4,E16.4)", {node.t[j], node.z[j]});
      ctx.graphic.Write("(40X,E17.4E3,E17.4E3)", {node.t[j], node.z[j]});
    }
  }
}

}  // namespace velko

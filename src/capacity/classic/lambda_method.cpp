#include "capacity/classic/lambda_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/end_bearing.h"
#include "capacity/segment_cursor.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Cohesion term, stress area and cohesion area of every segment. Segments
// whose bottom lies at or above the zero friction length lose their cohesion
// term; the stress term keeps every segment.
void SegmentTerms(const AnalysisModel& m, LambdaState& s) {
  for (int i = 1; i <= m.NSUB; ++i) {
    const double sigMean = (m.SEGSIGV(1, i) + m.SEGSIGV(2, i)) / 2.0;
    // Sand uses the friction angle itself, not an interface angle.
    s.LAMCOH(i) = IsSand(m.STYPE(i)) ? m.KLAT(i) * std::tan(m.PHI(i) / kDegreesPerRadian) * sigMean : m.SU(i);
  }
  double bottom = 0.0;
  for (int i = 1; i <= m.NSUB; ++i) {
    bottom += m.SEGTHK(i);
    const double d = m.ZFL - bottom;
    if (d < -kDepthTolerance) break;
    s.LAMCOH(i) = 0.0;
    if (d <= kDepthTolerance) break;  // this segment ends at ZFL
  }
  for (int i = 1; i <= m.NSUB; ++i) {
    s.SIGVAREA(i) = m.SEGTHK(i) * (m.SEGSIGV(1, i) + m.SEGSIGV(2, i)) / 2.0;
    s.COHAREA(i) = m.SEGTHK(i) * s.LAMCOH(i);
  }
}

// Lambda from the compressibility number and the ratio of the two means.
double Lambda(double compressibility, double sigMean, double cohMean) {
  // A number at or below zero carries nothing (a negative one only arises from
  // negative soil strengths, where the logarithm is undefined).
  if (!(compressibility >= kZeroTolerance)) return 0.0;
  const bool lowRatio = cohMean / sigMean < 0.4;
  const double a = lowRatio ? Single(0.178f) : Single(0.232f);
  const double b = lowRatio ? Single(0.016f) : Single(0.032f);
  return std::max(Single(0.14f), a - b * std::log(compressibility));
}

}  // namespace

double LambdaSectionArea(const AnalysisModel& m) {
  if (m.TIPAREA > 1e-4) return m.TIPAREA * (IsEnglish(m) ? 144.0 : 1.0e6);
  return (m.OD * m.OD - m.ENDID * m.ENDID) * kQuarterPi;
}

LambdaState& LambdaStateOf(AnalysisModel& m) { return MethodState<LambdaState>(m, MethodId::Lambda); }
const LambdaState& LambdaStateOf(const AnalysisModel& m) { return MethodState<LambdaState>(m, MethodId::Lambda); }

void LambdaMethod(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  LambdaState& s = LambdaStateOf(m);
  SegmentTerms(m, s);

  // Shaft area of one pile step (ft2 or m2) and the compressibility scale.
  const double perimeterFactor = english ? kPi / 12.0 : kPi / 1000.0;
  const double pDZ = m.DZ * m.OD * perimeterFactor;
  const double area = LambdaSectionArea(m);
  const double stiffness = english ? Single(0.1f) * m.EMOD * area : Single(2.54f) * m.EMOD * area;
  const double kc = english ? Single(3141.59f) / stiffness : 3141590.0 / stiffness;
  // Without a positive modulus, section and shaft the number is undefined and
  // the shaft carries nothing; the run refuses such input when the method's
  // results are used.
  const bool defined = m.EMOD > 0.0 && area > 0.0 && pDZ > 0.0;

  RowArr& loadTransfer = m.CUMFRIC(MethodId::Lambda);
  SegmentCursor cursor(m);
  double sigAreaAbove = 0.0;  // sums over the segments above the one holding the tip
  double cohAreaAbove = 0.0;
  int summed = 0;
  for (int j = 1; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    cursor.MoveTo(x);
    const int k = cursor.Segment();
    while (summed < k - 1) {
      ++summed;
      sigAreaAbove += s.SIGVAREA(summed);
      cohAreaAbove += s.COHAREA(summed);
    }

    // Means of the effective stress and of the cohesion term over the
    // embedded length.
    const double sigTip = cursor.Interpolate(x, m.SEGSIGV(1, k), m.SEGSIGV(2, k));
    if (x <= m.SEGTHK(1) + kDepthTolerance) {
      s.LAMSIGAVG(j) = (sigTip + m.SEGSIGV(1, 1)) / 2.0;
      s.LAMCOHAVG(j) = s.LAMCOH(1);
    } else {
      const double h = cursor.Offset(x);
      s.LAMSIGAVG(j) = (sigAreaAbove + h * (sigTip + m.SEGSIGV(1, k)) / 2.0) / x;
      s.LAMCOHAVG(j) = (cohAreaAbove + h * s.LAMCOH(k)) / x;
    }

    // Skin friction of the whole shaft by the formula.
    const double sm = s.LAMSIGAVG(j);
    const double cm = s.LAMCOHAVG(j);
    const double lambda = defined ? Lambda(x * x * m.OD * cm * kc, sm, cm) : 0.0;
    const double q = lambda * (sm + 2.0 * cm) * x * m.OD * perimeterFactor;

    // Unit friction of the increment ending here: never negative in effect
    // (the cumulative friction never decreases), then limited.
    double f = 0.0;
    if (defined) {
      if (j == 1) {
        f = q / pDZ;
      } else {
        f = (q - s.QLAMBDA(j - 1)) / pDZ;
        if (f < 1e-7) f = s.FLAMBDA(j - 1);
      }
      f = std::min(f, m.FMAX(m.RowSeg(j)));
    }
    s.FLAMBDA(j) = f;
    s.QLAMBDA(j) = (j == 1 ? 0.0 : s.QLAMBDA(j - 1)) + f * pDZ;
    loadTransfer(j) = s.QLAMBDA(j);
  }

  // Tension: the compression columns reduced once, so that a limited
  // increment is not reduced again at every later row.
  if (m.TENSION == kTensionLoading) {
    for (int j = 1; j <= m.NROWS; ++j) {
      s.QLAMBDA(j) *= m.TENSIONFACTOR;
      s.FLAMBDA(j) *= m.TENSIONFACTOR;
      loadTransfer(j) = s.QLAMBDA(j);
    }
  }

  // LRFD: each increment times the friction factor of the segment that starts
  // at the lower end of the increment. The load-transfer column takes the
  // factored sum only when REDUCED = 1.
  double factored = 0.0;
  double previous = 0.0;
  for (int j = 1; j <= m.NROWS; ++j) {
    const double q = s.QLAMBDA(j);
    factored += (q - previous) * m.LRFDF(m.RowSeg(j));
    previous = q;
    s.QLAMBDA(j) = factored;
    if (m.REDUCED == 1) loadTransfer(j) = factored;
  }
}

const MethodDescription kLambdaMethod = {
    .id = MethodId::Lambda,
    .code = InputCode::Lambda,
    .title = "*  LAMBDA 2 METHOD   *",
    .name = "REVISED LAMBDA",
    .stage = Stage::Classic,
    .sideFriction = LambdaMethod,
    .sideForm = SideForm::Own,
    .accumulatesInCompression = true,
    .sandBearing = SandBearingNqRule,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::SoilRule,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = SharedTipColumn,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return LambdaStateOf(m).QLAMBDA(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return LambdaStateOf(m).FLAMBDA(j); },
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- Revised Lambda')",
    .state = SlotFor<LambdaState>(),
};

}  // namespace velko

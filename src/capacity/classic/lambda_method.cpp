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
void SegmentTerms(AnalysisModel& m) {
  for (int i = 1; i <= m.NSUB; ++i) {
    const double sigMean = (m.SEGSIGV(1, i) + m.SEGSIGV(2, i)) / 2.0;
    // Sand uses the friction angle itself, not an interface angle.
    m.LAMCOH(i) = IsSand(m.STYPE(i)) ? m.KLAT(i) * std::tan(m.PHI(i) / kDegreesPerRadian) * sigMean : m.SU(i);
  }
  double bottom = 0.0;
  for (int i = 1; i <= m.NSUB; ++i) {
    bottom += m.SEGTHK(i);
    const double d = m.ZFL - bottom;
    if (d < -kDepthTolerance) break;
    m.LAMCOH(i) = 0.0;
    if (d <= kDepthTolerance) break;  // this segment ends at ZFL
  }
  for (int i = 1; i <= m.NSUB; ++i) {
    m.SIGVAREA(i) = m.SEGTHK(i) * (m.SEGSIGV(1, i) + m.SEGSIGV(2, i)) / 2.0;
    m.COHAREA(i) = m.SEGTHK(i) * m.LAMCOH(i);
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

void LambdaMethod(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  SegmentTerms(m);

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
      sigAreaAbove += m.SIGVAREA(summed);
      cohAreaAbove += m.COHAREA(summed);
    }

    // Means of the effective stress and of the cohesion term over the
    // embedded length.
    const double sigTip = cursor.Interpolate(x, m.SEGSIGV(1, k), m.SEGSIGV(2, k));
    if (x <= m.SEGTHK(1) + kDepthTolerance) {
      m.LAMSIGAVG(j) = (sigTip + m.SEGSIGV(1, 1)) / 2.0;
      m.LAMCOHAVG(j) = m.LAMCOH(1);
    } else {
      const double h = cursor.Offset(x);
      m.LAMSIGAVG(j) = (sigAreaAbove + h * (sigTip + m.SEGSIGV(1, k)) / 2.0) / x;
      m.LAMCOHAVG(j) = (cohAreaAbove + h * m.LAMCOH(k)) / x;
    }

    // Skin friction of the whole shaft by the formula.
    const double sm = m.LAMSIGAVG(j);
    const double cm = m.LAMCOHAVG(j);
    const double lambda = defined ? Lambda(x * x * m.OD * cm * kc, sm, cm) : 0.0;
    const double q = lambda * (sm + 2.0 * cm) * x * m.OD * perimeterFactor;

    // Unit friction of the increment ending here: never negative in effect
    // (the cumulative friction never decreases), then limited.
    double f = 0.0;
    if (defined) {
      if (j == 1) {
        f = q / pDZ;
      } else {
        f = (q - m.QLAMBDA(j - 1)) / pDZ;
        if (f < 1e-7) f = m.FLAMBDA(j - 1);
      }
      f = std::min(f, m.FMAX(m.RowSeg(j)));
    }
    m.FLAMBDA(j) = f;
    m.QLAMBDA(j) = (j == 1 ? 0.0 : m.QLAMBDA(j - 1)) + f * pDZ;
    loadTransfer(j) = m.QLAMBDA(j);
  }

  // Tension: the compression columns reduced once, so that a limited
  // increment is not reduced again at every later row.
  if (m.TENSION == kTensionLoading) {
    for (int j = 1; j <= m.NROWS; ++j) {
      m.QLAMBDA(j) *= m.TENSIONFACTOR;
      m.FLAMBDA(j) *= m.TENSIONFACTOR;
      loadTransfer(j) = m.QLAMBDA(j);
    }
  }

  // LRFD: each increment times the friction factor of the segment that starts
  // at the lower end of the increment. The load-transfer column takes the
  // factored sum only when REDUCED = 1.
  double factored = 0.0;
  double previous = 0.0;
  for (int j = 1; j <= m.NROWS; ++j) {
    const double q = m.QLAMBDA(j);
    factored += (q - previous) * m.LRFDF(m.RowSeg(j));
    previous = q;
    m.QLAMBDA(j) = factored;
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
    .endBearing = &AnalysisModel::TIPSEL,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.QLAMBDA(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FLAMBDA(j); },
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- Revised Lambda')",
};

}  // namespace velko

#include "settlement/tip_curve.h"
#include "model/analysis_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/piecewise_linear.h"
#include "settlement/tz_curves.h"

namespace velko {

namespace {

using CurveTable = std::array<double, kCurvePoints>;

// Default tip movements (in) of the USACE curves.
const CurveTable kUsaceW = {0.0,          Single(0.0001f), Single(0.005f), Single(0.01f), Single(0.05f),
                            Single(0.1f), Single(0.2f),    Single(0.5f),   1.0,           2.0};
// General curve: w / D and Q / Qmax.
const CurveTable kGeneralW = {
    0.0,          Single(0.0005f), Single(0.001f), Single(0.002f), Single(0.013f), Single(0.042f), Single(0.073f),
    Single(0.1f), Single(0.15f),   Single(0.2f)};
const CurveTable kGeneralQ = {
    0.0, Single(0.0625f), Single(0.125f), Single(0.25f), Single(0.5f), Single(0.75f), Single(0.9f), 1.0, 1.0, 1.0};

// Exponent of the USACE power curve in sand and silt, by the friction angle
// at the tip.
double TipExponent(double phi) {
  if (phi <= 31.0) return 0.5;
  if (phi <= 38.0) return Single(0.333f);
  return 0.25;
}

// Reading the curve: the first point from point 1 on at or beyond the
// movement and the point before it; the end loads hold outside the curve.
constexpr LinearRule kTipCurveRule{LinearRule::Ends::Hold, LinearRule::Ends::Hold, LinearRule::Bracket::FirstAtOrAbove,
                                   LinearRule::Form::ByFraction};

}  // namespace

QwCurve BuildTipCurve(const AnalysisModel& m, double diameter) {
  const bool english = IsEnglish(m);
  const int rows = m.NROWS;
  double qmax = rows >= 1 ? m.TIPSEL(rows) : 0.0;
  if (english) qmax *= 1000.0;
  if (m.REDUCED == 1 && rows >= 1) qmax *= m.LRFDB(m.RowSeg(rows));
  const double d = diameter;
  QwCurve qw;

  if (m.LTMETHOD != kUsaceLoadTransfer) {
    for (int j = 0; j < kCurvePoints; ++j) {
      qw.w[j] = kGeneralW[j] * d;
      qw.q[j] = kGeneralQ[j] * qmax;
    }
  } else {
    for (int j = 0; j < kCurvePoints; ++j) qw.w[j] = english ? kUsaceW[j] : kUsaceW[j] / Single(39.37f);
    const int tipType = SoilTypeAtDepth(m, m.TL);
    qw.q[0] = 0.0;
    if (tipType == 1 || tipType == 3) {
      double wc = m.NSUB >= 1 ? m.ZC(m.NSUB) : 0.0;
      if (!(wc > 0.0)) wc = Single(0.05f) * d;
      // The friction angle at the tip is read at its vertical depth; the
      // soil type above is taken at the embedded length along the pile.
      const double n = TipExponent(NodeFrictionAngle(m, m.TL * std::cos(m.BATTER)));
      for (int j = 1; j < kCurvePoints; ++j) qw.q[j] = wc > 0.0 ? qmax * std::pow(qw.w[j] / wc, n) : qmax;
    } else {
      const double wRef = Single(0.01f) * d;
      for (int j = 1; j < kCurvePoints; ++j)
        qw.q[j] = wRef > 0.0 ? std::min(qmax, 0.5 * qmax * std::sqrt(qw.w[j] / wRef)) : qmax;
    }
  }

  if (qmax < 0.0) qw.q.fill(qmax);

  if (m.QWOPT == 1) {
    for (int j = 0; j < kCurvePoints; ++j) {
      qw.q[j] *= m.QFACTOR;
      qw.w[j] *= m.WFACTOR;
    }
  }
  return qw;
}

double TipLoadAt(const QwCurve& qw, double w) { return Interpolate(qw.w, qw.q, w, kTipCurveRule); }

}  // namespace velko

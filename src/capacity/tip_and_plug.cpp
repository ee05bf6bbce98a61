#include "capacity/tip_and_plug.h"

#include <algorithm>
#include <cmath>

#include "capacity/method_description.h"
#include "capacity/tip_zone.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Unit weight of the pile material (kip/ft3 or kN/m3).
double PileUnitWeight(const AnalysisModel& m) {
  const bool english = IsEnglish(m);
  switch (m.PILETYPE) {
    case PileType::PrecastConcrete: return english ? Single(0.15f) : Single(23.563051f);
    case PileType::Timber: return english ? Single(0.05f) : Single(7.8543506f);
    default: return english ? Single(0.49f) : Single(76.97263f);
  }
}

// Diameter (in or mm) squared to area (ft2 or m2) times pi/4.
double AreaFactor(const AnalysisModel& m) { return IsEnglish(m) ? kCircleAreaEnglish : kCircleAreaSi; }

// Area of the tip for the plugged bearing.
double TipArea(const AnalysisModel& m) {
  if (m.TIPAREA > 1e-4) return m.TIPAREA;
  double d = DiameterToLength(IsEnglish(m), m.OD);
  if (Describe(m.MODE).taperedTipArea && m.TAPER > 0.0) {
    d += 2.0 * (m.ST - (m.TL + m.PSL)) * std::tan(m.TAPER * Single(0.01745f));
  }
  return kQuarterPi * d * d;
}

struct RowChoice {
  double value;
  PlugDecision state;
};

}  // namespace

void RowWallBearing(AnalysisModel& m) {
  EvaluateAtRows(m, m.QANN, m.TIPANN);
  if (m.TIPAVG <= 0) {
    for (int j = 1; j <= m.NROWS + 1; ++j) {
      m.PLUGFRIC0(j) = 0.0;
      m.PLUGLEN(j) = 0.0;
    }
  }
  m.PLUGFRIC0(1) = 0.0;
  m.PLUGLEN(1) = 0.0;
}

double SelfWeightWaterDepth(double waterDepth) { return waterDepth < 1.0 ? 0.1 : waterDepth; }

double SelfWeight(const AnalysisModel& m, double x, bool solidForm) {
  const bool english = IsEnglish(m);
  const double gamma = PileUnitWeight(m);
  const double gammaWater = english ? Single(0.0624f) : Single(9.8f);
  const double gammaBuoyant = gamma - gammaWater;
  const double factor = AreaFactor(m);
  const double wallArea = (m.OD * m.OD - m.ID * m.ID) * factor;
  const double fullArea = m.OD * m.OD * factor;
  const double area = m.XAREA > 1e-6 ? (english ? m.XAREA / 144.0 : m.XAREA) : wallArea;
  const double w = area * gamma;
  const double stickUp = w * m.PSL;
  const double wd = SelfWeightWaterDepth(m.WATERDEPTH);
  if (x <= wd) return w * x + stickUp;
  const bool solidType = m.PILETYPE == PileType::Timber || m.PILETYPE == PileType::StepTaper ||
                         m.PILETYPE == PileType::UniformTaper || m.PILETYPE == PileType::MonotubeTaper ||
                         (m.PILETYPE == PileType::SteelPipe && m.CLOSEDEND == 1);
  if (solidForm && m.XAREA > 1e-5 && solidType) return w * x - (x - wd) * fullArea * gammaWater + stickUp;
  return area * (gamma * wd + gammaBuoyant * (x - wd)) + stickUp;
}

void TipAndPlug(AnalysisModel& m) {
  const MethodDescription& method = Describe(m.MODE);
  const double tipArea = TipArea(m);
  for (int i = 1; i <= m.NSUB; ++i) {
    for (int k = 1; k <= 2; ++k) {
      const double q = m.SEGQB(k, i) * tipArea;
      m.QPLUG(k, i) = method.plugAtLeastWallBearing ? std::max(q, m.QANN(k, i)) : q;
    }
    m.QMAXF(i) = m.QMAX(i) * tipArea;
  }

  // Plugged bearing, limited by the maximum unit bearing over the tip area.
  RowValues limit;
  EvaluateAtRows(m, m.QPLUG, m.TIPPLUG);
  EvaluateStepAtRows(m, m.QMAXF, limit);
  for (int j = 1; j <= m.NROWS; ++j) {
    if (m.TIPPLUG(j) - limit(j) > 1e-6) m.TIPPLUG(j) = limit(j);
  }

  const bool tension = m.TENSION == kTensionLoading;
  const bool openEnded = m.ID >= 1e-10 && m.CLOSEDEND != 1;
  const bool closedEndSection = m.ENDLEN > 1e-4 && m.ENDID < 1e-4;
  const double alongPile = m.DZV > 0.0 ? m.DZ / m.DZV : 1.0;
  TipRowArr& endBearing = method.endBearing(m);
  TipRowArr* const plugLength = method.plugLength != nullptr ? &method.plugLength(m) : nullptr;

  for (int j = 1; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    RowChoice choice{};
    if (!openEnded) {
      choice = {tension ? SelfWeight(m, x, true) : m.TIPPLUG(j), PlugDecision::Plugged};
    } else {
      m.TIPUNPL(j) = j == 1 ? m.TIPANN(1) : m.TIPANN(j) + m.PLUGFRIC0(j - 1) + m.ENDFRICINC(j);
      const double step = j == 1 ? 0.0 : x - (j - 2) * m.DZV;
      if (m.TIPUNPL(j) - m.TIPPLUG(j) <= 1e-6 || m.PLUG == 2) {
        // The soil enters the pile: the unplugged resistance governs.
        choice = {m.TIPUNPL(j), PlugDecision::Unplugged};
        if (tension) {
          const double w = SelfWeight(m, x, false);
          m.TIPUNPL(j) = w;
          m.TIPPLUG(j) = w;
          choice.value = w;
        }
        if (j >= 2) {
          m.PLUGFRIC0(j) = m.PLUGFRIC0(j - 1) + m.ENDFRICINC(j);
          m.PLUGLEN(j) = m.PLUGLEN(j - 1) + step * alongPile;
        }
        if (closedEndSection) choice.state = PlugDecision::Plugged;
        if (m.PLUG == 1) choice = {m.TIPPLUG(j), PlugDecision::Plugged};
        if (m.PLUG == 2) choice = {m.TIPUNPL(j), PlugDecision::Unplugged};
      } else {
        // The plug holds: its friction grows only by what the plugged bearing
        // needs beyond the wall bearing and the friction already mobilised.
        choice = {tension ? SelfWeight(m, x, false) : m.TIPPLUG(j), PlugDecision::Plugged};
        if (j >= 2) {
          const double d = m.TIPPLUG(j) - (m.TIPANN(j) + m.PLUGFRIC0(j - 1));
          if (d > 1e-6) {
            // Here TIPANN + PLUGFRIC0(j-1) + ENDFRICINC(j) exceeds TIPPLUG by
            // more than 1e-6 while d > 1e-6, so ENDFRICINC(j) > d > 0: the
            // plug takes the fraction d / ENDFRICINC(j) of the step.
            m.PLUGFRIC0(j) = m.PLUGFRIC0(j - 1) + d;
            m.PLUGLEN(j) = m.PLUGLEN(j - 1) + step * alongPile * d / m.ENDFRICINC(j);
          } else {
            m.PLUGFRIC0(j) = m.PLUGFRIC0(j - 1);
            m.PLUGLEN(j) = m.PLUGLEN(j - 1);
          }
        }
      }
    }

    endBearing(j) = choice.value;
    if (method.alsoSharedTipColumn) m.TIPSEL(j) = choice.value;
    if (plugLength != nullptr) (*plugLength)(j) = m.PLUGLEN(j);
    m.PLUGSTATE(j, m.MODE) = choice.state;
  }
}

}  // namespace velko

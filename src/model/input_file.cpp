#include "model/input_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/pile_line.h"

namespace velko {

namespace {

constexpr std::size_t kTitleWidth = 72;

// Integer part of a real (towards zero), held inside the int range.
int IntegerPart(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Pile dimensions from the numbers of the pile-dimension line.
void FillPile(const InputDeck& d, AnalysisModel& m) {
  const auto at = [&d](std::string_view item) { return PileLineValue(d, item); };
  m.PERIMETER = at("PERIMETER");
  m.TIPAREA = at("TIPAREA");
  m.OD = at("OD");
  m.ID = at("ID");
  m.EMOD = at("EMOD");
  m.TL = at("TL");
  m.PSL = at("PSL");
  m.ELEVOUT = IntegerPart(at("ELEVOUT"));
  m.GROUNDELEV = at("GROUNDELEV");
  // The averaging option counts only when it is the last of exactly ten numbers.
  if (d.COLUMNS.size() == 10) {
    m.TIPAVG = IntegerPart(at("TIPAVG"));
    m.TIPAVGDIAM = m.TIPAVG == 0 ? 0.0 : (m.TIPAVG == 2 ? 3.0 : 1.5);
  } else {
    m.TIPAVG = 1;
    m.TIPAVGDIAM = 1.5;
  }
  if (IsEnglish(m)) m.TIPAREA /= 144.0;
  // A non-circular pile is described by its perimeter: an equivalent
  // diameter, and no inner diameter.
  if (m.PERIMETER > 1e-10) {
    m.OD = m.PERIMETER / kPiFourPlaces;
    m.ID = 0.0;
  }
}

// One soil row: its values, then defaults, water table, unit conversions and
// the "no limit" markers, in this order. The user unit skin friction and end
// bearing stay as written.
void FillSoilRow(const SoilRow& s, AnalysisModel& m, int j) {
  m.FMAXFLAG(j) = 0;
  m.QMAXFLAG(j) = 0;
  m.SOIL_(j).fill(0.0);
  m.SOIL(j, kLDEPTH) = s.LDEPTH;
  m.SOIL(j, kLTYPE) = s.LTYPE;
  m.SOIL(j, kLKLAT) = s.LKLAT;
  m.SOIL(j, kLGAMMA) = s.LGAMMA;
  m.SOIL(j, kLPHI) = s.LPHI;
  m.SOIL(j, kLNQ) = s.LNQ;
  m.SOIL(j, kLFMAX) = s.LFMAX;
  m.SOIL(j, kLQMAX) = s.LQMAX;
  m.SOIL(j, kLSU) = s.LSU;
  m.SOIL(j, kLSUR) = s.LSUR;
  m.SOIL(j, kLNYSR) = s.LNYSR;
  m.SOIL(j, kLPI) = s.LPI;
  m.SOIL(j, kLQC) = s.LQC;
  m.SOIL(j, kLUFRIC) = s.LUFRIC;
  m.SOIL(j, kLUBEAR) = s.LUBEAR;
  m.SOIL(j, kLLRFDF) = s.LLRFDF;
  m.SOIL(j, kLLRFDB) = s.LLRFDB;
  m.SOIL(j, kLZC) = s.LZC;
  m.SOIL(j, kLZPEAK) = s.LZPEAK;
  m.SOIL(j, kLTRES) = s.LTRES;
  m.SOIL(j, kLFPEAK) = s.LFPEAK;
  m.SOIL(j, kLSENS) = s.LSENS;
  m.LZPEAKDEF(j) = s.LZPEAKDEF;
  m.LFMAXDEF(j) = s.LFMAXDEF;
  m.LQMAXDEF(j) = s.LQMAXDEF;
  m.LTRESDEF(j) = s.LTRESDEF;
  m.LZCDEF(j) = s.LZCDEF;

  const double type = m.LTYPE(j);
  if (m.LZCDEF(j) == 1 && IsSand(type)) m.SOIL(j, kLZC) = 0.05 * m.OD;
  if (m.LZPEAKDEF(j) == 1) m.SOIL(j, kLZPEAK) = 0.01 * m.OD;
  if (m.LTRESDEF(j) == 1) m.SOIL(j, kLTRES) = 0.9;
  // A sand or silt row carries its blow count in the fourth strength field.
  if (IsGranular(type)) {
    m.SOIL(j, kLNYSR) = m.SOIL(j, kLSUR);
    m.SOIL(j, kLSUR) = 0.0;
  }
  // The water table lies at the first row whose effective unit weight is
  // that of submerged soil.
  if (m.WATERDEPTH >= kNoWaterTable) {
    const double gamma = m.SOIL(j, kLGAMMA);
    if ((gamma < 75.0 && IsEnglish(m)) || (gamma < 12.0 && m.UNITS == kSiUnits)) m.WATERDEPTH = m.LDEPTH(j);
  }
  if (IsEnglish(m)) {
    for (int col : {kLFMAX, kLQMAX, kLSU, kLSUR}) m.SOIL(j, col) *= 0.001;  // psf to ksf
  } else if (m.UNITS == kSiUnits) {                                         // other codes convert nothing
    m.SOIL(j, kLZPEAK) *= 0.001;                                            // mm to m
    if (!IsClay(type)) m.SOIL(j, kLZC) *= 0.001;
  }
  if (m.LFMAXDEF(j) == 1) {
    m.FMAXFLAG(j) = 1;
    m.SOIL(j, kLFMAX) = kNoLimit;
  }
  if (m.LQMAXDEF(j) == 1) {
    m.QMAXFLAG(j) = 1;
    m.SOIL(j, kLQMAX) = kNoLimit;
  }
}

template <typename Table>
void FillList(Table& table, const std::vector<double>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) table(static_cast<int>(k + 1)) = values[k];
}

void FillAuxiliaryTables(const InputDeck& d, AnalysisModel& m) {
  m.TZCURVEOPT = d.TZCURVEOPT;
  m.NTZCURVE = d.NTZCURVE;
  FillList(m.TZCURVEDEPTH, d.TZCURVEDEPTH);
  m.TENSION = d.TENSION;
  m.TENSIONFACTOR = d.TENSIONFACTOR;
  m.DRAINED = d.DRAINED;
  m.PLUG = d.PLUG;
  m.LONGPILE = d.LONGPILE;
  m.NAREA = d.NAREA;
  m.AREAOPT = d.AREAOPT;
  FillList(m.AREADIST, d.AREADIST);
  FillList(m.AREAVAL, d.AREAVAL);
  m.CRITOPT = d.CRITOPT;
  m.CRITDEPTH = d.CRITDEPTH;
  m.TZOPT = d.TZOPT;
  m.NTZ = d.NTZ;
  FillList(m.TZDEPTH, d.TZDEPTH);
  FillList(m.TZT, d.TZT);
  FillList(m.TZZ, d.TZZ);
  m.TIPMOVEOPT = d.TIPMOVEOPT;
  m.NTIPMOVE = d.NTIPMOVE;
  FillList(m.TIPMOVE, d.TIPMOVE);
  m.QWOPT = d.QWOPT;
  m.QFACTOR = d.QFACTOR;
  m.WFACTOR = d.WFACTOR;
}

}  // namespace

void FillModel(const InputDeck& d, AnalysisModel& m) {
  m.TITLE.Set(std::string_view(d.TITLE).substr(0, std::min<std::size_t>(d.TITLE.size(), kTitleWidth)));
  m.DESIGNER.Set(std::string_view(d.DESIGNER).substr(0, std::min<std::size_t>(d.DESIGNER.size(), kTitleWidth)));
  m.JOBNUMBER.Set(std::string_view(d.JOBNUMBER).substr(0, std::min<std::size_t>(d.JOBNUMBER.size(), kTitleWidth)));
  m.UNITS = d.UNITS;
  m.NPRINT = d.NPRINT;
  m.NLAYER = d.NLAYER;
  m.CLOSEDEND = d.CLOSEDEND;
  FillPile(d, m);

  m.ENDLEN = d.ENDLEN;
  m.ENDID = d.ENDID;
  m.ST = d.ST;
  m.BATTER = d.BATTER;
  // Without an enhanced end section the tip section is the pile itself.
  if (m.ENDLEN < 1e-5) {
    m.ENDID = m.ID;
    m.ENDLEN = m.TL - 1e-7;
  }
  m.ZFL = d.ZFL;
  m.DZ = d.DZ;
  m.PILETYPE = d.PILETYPE;
  m.TAPER = d.TAPER;
  m.LTMETHOD = d.LTMETHOD;
  m.OFFSHORE = d.OFFSHORE;
  m.REDUCED = d.REDUCED;
  for (int k = 1; k <= kMethods; ++k) m.METHOD(k) = d.METHOD[static_cast<std::size_t>(k - 1)];
  m.SOILDEPTH = d.SOILDEPTH;
  m.AREAIN = d.AREAIN;
  m.XAREA = m.AREAIN;

  // No water table until a soil row shows one.
  m.WATERDEPTH = kNoWaterTable;
  for (int j = 1; j <= m.NLAYER; ++j) FillSoilRow(d.SOIL[static_cast<std::size_t>(j - 1)], m, j);

  FillAuxiliaryTables(d, m);

  // The offshore group counts only when the offshore option is on.
  m.NOFFSHORE = 0;
  if (m.OFFSHORE == 1)
    for (int k = 6; k <= 11; ++k)
      if (m.METHOD(k) == 1) ++m.NOFFSHORE;

  m.LINES.counts = d.lines.counts;
  m.LINES.pile = d.lines.pile;
  m.LINES.endSection = d.lines.endSection;
  m.LINES.options = d.lines.options;
  m.LINES.soilDepth = d.lines.soilDepth;
  for (std::size_t k = 0; k < d.lines.soilRow.size() && k < static_cast<std::size_t>(kMaxLayers); ++k)
    m.LINES.soilRow(static_cast<int>(k + 1)) = d.lines.soilRow[k];

  SetUnitLabels(m);
}

void FillProfile(const ConeProfile& p, AnalysisModel& m) {
  m.NCPT = p.NCPT;
  FillList(m.CPTZ, p.CPTZ);
  FillList(m.CPTQC, p.CPTQC);
}

}  // namespace velko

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

// An item the model takes unchanged from the deck: its place in each.
template <typename T, typename From, typename To>
struct Copied {
  T From::*from;
  T To::*to;
};

template <typename T, typename From, typename To, std::size_t N>
void CopyItems(const From& from, To& to, const Copied<T, From, To> (&items)[N]) {
  for (const Copied<T, From, To>& item : items) to.*item.to = from.*item.from;
}

using DeckInt = Copied<int, InputDeck, AnalysisModel>;
using DeckReal = Copied<double, InputDeck, AnalysisModel>;
using DeckLine = Copied<int, InputDeckLines, AnalysisModel::InputLines>;

constexpr DeckInt kIntItems[] = {
    {&InputDeck::UNITS, &AnalysisModel::UNITS},
    {&InputDeck::NPRINT, &AnalysisModel::NPRINT},
    {&InputDeck::NLAYER, &AnalysisModel::NLAYER},
    {&InputDeck::CLOSEDEND, &AnalysisModel::CLOSEDEND},
    {&InputDeck::PILETYPE, &AnalysisModel::PILETYPE},
    {&InputDeck::LTMETHOD, &AnalysisModel::LTMETHOD},
    {&InputDeck::OFFSHORE, &AnalysisModel::OFFSHORE},
    {&InputDeck::REDUCED, &AnalysisModel::REDUCED},
    {&InputDeck::TZCURVEOPT, &AnalysisModel::TZCURVEOPT},
    {&InputDeck::NTZCURVE, &AnalysisModel::NTZCURVE},
    {&InputDeck::TENSION, &AnalysisModel::TENSION},
    {&InputDeck::DRAINED, &AnalysisModel::DRAINED},
    {&InputDeck::PLUG, &AnalysisModel::PLUG},
    {&InputDeck::LONGPILE, &AnalysisModel::LONGPILE},
    {&InputDeck::NAREA, &AnalysisModel::NAREA},
    {&InputDeck::AREAOPT, &AnalysisModel::AREAOPT},
    {&InputDeck::CRITOPT, &AnalysisModel::CRITOPT},
    {&InputDeck::TZOPT, &AnalysisModel::TZOPT},
    {&InputDeck::NTZ, &AnalysisModel::NTZ},
    {&InputDeck::TIPMOVEOPT, &AnalysisModel::TIPMOVEOPT},
    {&InputDeck::NTIPMOVE, &AnalysisModel::NTIPMOVE},
    {&InputDeck::QWOPT, &AnalysisModel::QWOPT},
};

constexpr DeckReal kRealItems[] = {
    {&InputDeck::ENDLEN, &AnalysisModel::ENDLEN},
    {&InputDeck::ENDID, &AnalysisModel::ENDID},
    {&InputDeck::ST, &AnalysisModel::ST},
    {&InputDeck::BATTER, &AnalysisModel::BATTER},
    {&InputDeck::ZFL, &AnalysisModel::ZFL},
    {&InputDeck::DZ, &AnalysisModel::DZ},
    {&InputDeck::TAPER, &AnalysisModel::TAPER},
    {&InputDeck::SOILDEPTH, &AnalysisModel::SOILDEPTH},
    {&InputDeck::AREAIN, &AnalysisModel::XAREA},  // Prepare takes it from the section when AREAOPT = 0
    {&InputDeck::TENSIONFACTOR, &AnalysisModel::TENSIONFACTOR},
    {&InputDeck::CRITDEPTH, &AnalysisModel::CRITDEPTH},
    {&InputDeck::QFACTOR, &AnalysisModel::QFACTOR},
    {&InputDeck::WFACTOR, &AnalysisModel::WFACTOR},
};

constexpr struct {
  std::string InputDeck::*from;
  decltype(AnalysisModel::TITLE) AnalysisModel::*to;
} kTitleItems[] = {
    {&InputDeck::TITLE, &AnalysisModel::TITLE},
    {&InputDeck::DESIGNER, &AnalysisModel::DESIGNER},
    {&InputDeck::JOBNUMBER, &AnalysisModel::JOBNUMBER},
};

// The lines of the items the run's checks name.
constexpr DeckLine kLineItems[] = {
    {&InputDeckLines::counts, &AnalysisModel::InputLines::counts},
    {&InputDeckLines::pile, &AnalysisModel::InputLines::pile},
    {&InputDeckLines::endSection, &AnalysisModel::InputLines::endSection},
    {&InputDeckLines::options, &AnalysisModel::InputLines::options},
    {&InputDeckLines::soilDepth, &AnalysisModel::InputLines::soilDepth},
};

// The lists of the auxiliary tables (the tip movements have a table of their
// own size).
constexpr struct {
  std::vector<double> InputDeck::*from;
  Arr1<double, kMaxAux> AnalysisModel::*to;
} kAuxiliaryLists[] = {
    {&InputDeck::TZCURVEDEPTH, &AnalysisModel::TZCURVEDEPTH},
    {&InputDeck::AREADIST, &AnalysisModel::AREADIST},
    {&InputDeck::AREAVAL, &AnalysisModel::AREAVAL},
    {&InputDeck::TZDEPTH, &AnalysisModel::TZDEPTH},
    {&InputDeck::TZT, &AnalysisModel::TZT},
    {&InputDeck::TZZ, &AnalysisModel::TZZ},
};

// The values of a soil row by their SOIL column, and its default options by
// their table.
constexpr struct {
  int column;
  double SoilRow::*value;
} kSoilColumnItems[] = {
    {kLDEPTH, &SoilRow::LDEPTH}, {kLTYPE, &SoilRow::LTYPE},   {kLKLAT, &SoilRow::LKLAT},   {kLGAMMA, &SoilRow::LGAMMA},
    {kLPHI, &SoilRow::LPHI},     {kLNQ, &SoilRow::LNQ},       {kLFMAX, &SoilRow::LFMAX},   {kLQMAX, &SoilRow::LQMAX},
    {kLSU, &SoilRow::LSU},       {kLSUR, &SoilRow::LSUR},     {kLNYSR, &SoilRow::LNYSR},   {kLPI, &SoilRow::LPI},
    {kLQC, &SoilRow::LQC},       {kLUFRIC, &SoilRow::LUFRIC}, {kLUBEAR, &SoilRow::LUBEAR}, {kLLRFDF, &SoilRow::LLRFDF},
    {kLLRFDB, &SoilRow::LLRFDB}, {kLZC, &SoilRow::LZC},       {kLZPEAK, &SoilRow::LZPEAK}, {kLTRES, &SoilRow::LTRES},
    {kLFPEAK, &SoilRow::LFPEAK}, {kLSENS, &SoilRow::LSENS},
};
constexpr struct {
  int SoilRow::*flag;
  Arr1<int, kMaxLayers> AnalysisModel::*table;
} kSoilFlagItems[] = {
    {&SoilRow::LZPEAKDEF, &AnalysisModel::LZPEAKDEF}, {&SoilRow::LFMAXDEF, &AnalysisModel::LFMAXDEF},
    {&SoilRow::LQMAXDEF, &AnalysisModel::LQMAXDEF},   {&SoilRow::LTRESDEF, &AnalysisModel::LTRESDEF},
    {&SoilRow::LZCDEF, &AnalysisModel::LZCDEF},
};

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
  for (const auto& item : kSoilColumnItems) m.SOIL(j, item.column) = s.*item.value;
  for (const auto& item : kSoilFlagItems) (m.*item.table)(j) = s.*item.flag;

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

}  // namespace

void FillModel(const InputDeck& d, AnalysisModel& m) {
  for (const auto& title : kTitleItems) (m.*title.to).Set(std::string_view(d.*title.from).substr(0, kTitleWidth));
  CopyItems(d, m, kIntItems);
  CopyItems(d, m, kRealItems);
  for (int k = 1; k <= kMethods; ++k) m.METHOD(k) = d.METHOD[static_cast<std::size_t>(k - 1)];
  FillPile(d, m);
  // Without an enhanced end section the tip section is the pile itself.
  if (m.ENDLEN < 1e-5) {
    m.ENDID = m.ID;
    m.ENDLEN = m.TL - 1e-7;
  }
  for (const auto& list : kAuxiliaryLists) FillList(m.*list.to, d.*list.from);
  FillList(m.TIPMOVE, d.TIPMOVE);

  // No water table until a soil row shows one.
  m.WATERDEPTH = kNoWaterTable;
  for (int j = 1; j <= m.NLAYER; ++j) FillSoilRow(d.SOIL[static_cast<std::size_t>(j - 1)], m, j);

  // The offshore group counts only when the offshore option is on.
  m.NOFFSHORE = 0;
  if (m.OFFSHORE == 1)
    for (int k = 6; k <= 11; ++k)
      if (m.METHOD(k) == 1) ++m.NOFFSHORE;

  CopyItems(d.lines, m.LINES, kLineItems);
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

#include "model/input_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace velko {

namespace {

constexpr int kTitleWidth = 72;
constexpr std::size_t kPileLineWidth = 1000;
constexpr int kPileLineMinimum = 7;

std::string ShortNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Integer part of a real (towards zero), held inside the int range.
int IntegerPart(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// A count must lie in 0..capacity before any row is read into its table.
void CheckCount(const FreeFormatReader& in, const char* name, int count, int capacity) {
  if (count < 0 || count > capacity)
    in.Fail(std::string(name) + " must be between 0 and " + std::to_string(capacity) + ", found " +
            std::to_string(count));
}

void ReadTitle(FreeFormatReader& in, Text<255>& field, const char* name) {
  const std::string line = in.ReadLine(name);
  field.Set(std::string_view(line).substr(0, std::min<std::size_t>(line.size(), kTitleWidth)));
}

// Pile dimensions from the numbers of the pile-dimension line.
void ReadPileLine(AnalysisModel& m, FreeFormatReader& in) {
  const std::string line = in.ReadLine("the pile-dimension line");
  std::string bad;
  const int count = ParseColumns(line, m, &bad);
  if (!bad.empty())
    in.Fail("expected a number on the pile-dimension line (PERIMETER, TIPAREA, OD, ID, EMOD, TL, PSL, ...), found \"" +
            bad + "\"");
  if (count < kPileLineMinimum)
    in.Fail("the pile-dimension line holds " + std::to_string(count) +
            " numbers; expected at least 7 (PERIMETER, TIPAREA, OD, ID, EMOD, TL, PSL)");
  static constexpr const char* kPositions[] = {"PERIMETER", "TIPAREA", "OD",      "ID",         "EMOD",
                                               "TL",        "PSL",     "ELEVOUT", "GROUNDELEV", "TIPAVG"};
  // The numbers beyond the tenth are not used.
  for (int k = 1; k <= std::min(count, 10); ++k) {
    if (std::fabs(m.COLUMNS(k)) > kLargestInputMagnitude)
      in.Fail(TooLarge(std::string(kPositions[k - 1]) + " of the pile-dimension line", ShortNumber(m.COLUMNS(k))));
  }

  m.PERIMETER = m.COLUMNS(1);
  m.TIPAREA = m.COLUMNS(2);
  m.TIPAREAREAD = m.TIPAREA;
  m.OD = m.COLUMNS(3);
  m.ODREAD = m.OD;
  m.ID = m.COLUMNS(4);
  m.EMOD = m.COLUMNS(5);
  m.TL = m.COLUMNS(6);
  m.TLTOTAL = m.TL;
  m.PSL = m.COLUMNS(7);
  m.ELEVOUT = IntegerPart(ColumnOrDefault(m, 8, 0.0));
  m.GROUNDELEV = ColumnOrDefault(m, 9, 0.0);
  // The averaging option counts only when it is the last of exactly ten numbers.
  if (count == 10) {
    m.TIPAVG = IntegerPart(m.COLUMNS(10));
    m.TIPAVGDIAM = m.TIPAVG == 0 ? 0.0 : (m.TIPAVG == 2 ? 3.0 : 1.5);
  } else {
    m.TIPAVG = 1;
    m.TIPAVGDIAM = 1.5;
  }
  if (IsEnglish(m)) m.TIPAREA /= 144.0;
  // A non-circular pile is described by its perimeter: an equivalent
  // diameter, and no inner diameter.
  if (m.PERIMETER > 1e-10) {
    m.OD = m.PERIMETER / 3.1416;
    m.ID = 0.0;
  }
  // Every method divides by the pile diameter.
  if (!(m.OD > 1e-10)) in.Fail("the outside diameter OD (or the perimeter) must be greater than zero");
}

// One soil row: its two groups, then defaults, raw copies, water table, unit
// conversions and the "no limit" markers, in this order.
void ReadSoilRow(AnalysisModel& m, FreeFormatReader& in, int j) {
  m.FMAXFLAG(j) = 0;
  m.QMAXFLAG(j) = 0;
  const std::string row = " of soil row " + std::to_string(j);
  in.ReadGroup({RealItem(m.SOIL(j, kLDEPTH), "LDEPTH"), RealItem(m.SOIL(j, kLTYPE), "LTYPE"),
                RealItem(m.SOIL(j, kLKLAT), "LKLAT"), RealItem(m.SOIL(j, kLGAMMA), "LGAMMA"),
                RealItem(m.SOIL(j, kLPHI), "LPHI"), RealItem(m.SOIL(j, kLNQ), "LNQ")},
               row);
  m.LINES.soilRow(j) = in.LineNumber();
  // Every rule of the computation tells sand, clay and silt apart by these
  // three codes; another value would be sand to one rule and clay to the next.
  const double type = m.LTYPE(j);
  if (!IsSand(type) && !IsClay(type) && !IsSilt(type))
    in.Fail("LTYPE" + row + " must be 1 (SAND), 2 (CLAY) or 3 (SILT), found " + ShortNumber(type));
  in.ReadGroup({RealItem(m.SOIL(j, kLFMAX), "LFMAX"),   RealItem(m.SOIL(j, kLQMAX), "LQMAX"),
                RealItem(m.SOIL(j, kLSU), "LSU"),       RealItem(m.SOIL(j, kLSUR), "LSUR"),
                RealItem(m.SOIL(j, kLNYSR), "LNYSR"),   RealItem(m.SOIL(j, kLPI), "LPI"),
                RealItem(m.SOIL(j, kLQC), "LQC"),       RealItem(m.SOIL(j, kLUFRIC), "LUFRIC"),
                RealItem(m.SOIL(j, kLUBEAR), "LUBEAR"), RealItem(m.SOIL(j, kLLRFDF), "LLRFDF"),
                RealItem(m.SOIL(j, kLLRFDB), "LLRFDB"), RealItem(m.SOIL(j, kLZC), "LZC"),
                RealItem(m.SOIL(j, kLZPEAK), "LZPEAK"), RealItem(m.SOIL(j, kLTRES), "LTRES"),
                RealItem(m.SOIL(j, kLFPEAK), "LFPEAK"), RealItem(m.SOIL(j, kLSENS), "LSENS"),
                IntItem(m.LZPEAKDEF(j), "LZPEAKDEF"),   IntItem(m.LFMAXDEF(j), "LFMAXDEF"),
                IntItem(m.LQMAXDEF(j), "LQMAXDEF"),     IntItem(m.LTRESDEF(j), "LTRESDEF"),
                IntItem(m.LZCDEF(j), "LZCDEF")},
               row);

  if (m.LZCDEF(j) == 1 && IsSand(type)) m.SOIL(j, kLZC) = 0.05 * m.OD;
  if (m.LZPEAKDEF(j) == 1) m.SOIL(j, kLZPEAK) = 0.01 * m.OD;
  if (m.LTRESDEF(j) == 1) m.SOIL(j, kLTRES) = 0.9;
  // A sand or silt row carries its blow count in the fourth strength field.
  if (IsGranular(type)) {
    m.SOIL(j, kLNYSR) = m.SOIL(j, kLSUR);
    m.SOIL(j, kLSUR) = 0.0;
  }
  m.LPIRAW(j) = m.SOIL(j, kLPI);
  m.LQCRAW(j) = m.SOIL(j, kLQC);
  m.LUFRICRAW(j) = m.SOIL(j, kLUFRIC);
  m.LUBEARRAW(j) = m.SOIL(j, kLUBEAR);
  // The water table lies at the first row whose effective unit weight is
  // that of submerged soil.
  if (m.WATERDEPTH >= kNoWaterTable) {
    const double gamma = m.SOIL(j, kLGAMMA);
    if ((gamma < 75.0 && IsEnglish(m)) || (gamma < 12.0 && m.UNITS == kSiUnits)) m.WATERDEPTH = m.LDEPTH(j);
  }
  if (IsEnglish(m)) {
    for (int col : {kLFMAX, kLQMAX, kLSU, kLSUR, kLUFRIC, kLUBEAR}) m.SOIL(j, col) *= 0.001;  // psf to ksf
  } else if (m.UNITS == kSiUnits) {  // other codes convert nothing
    m.SOIL(j, kLZPEAK) *= 0.001;     // mm to m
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

void ReadAuxiliaryTables(AnalysisModel& m, FreeFormatReader& in) {
  in.ReadGroup({IntItem(m.TZCURVEOPT, "TZCURVEOPT")});
  if (m.TZCURVEOPT == 1) {
    in.ReadGroup({IntItem(m.NTZCURVE, "NTZCURVE")});
    CheckCount(in, "NTZCURVE", m.NTZCURVE, kMaxAux);
    for (int i = 1; i <= m.NTZCURVE; ++i)
      in.ReadGroup({RealItem(m.TZCURVEDEPTH(i), "TZCURVEDEPTH")}, "(" + std::to_string(i) + ")");
  }

  in.ReadGroup({IntItem(m.TENSION, "TENSION"), RealItem(m.TENSIONFACTOR, "TENSIONFACTOR")});
  in.ReadGroup({IntItem(m.DRAINED, "DRAINED"), IntItem(m.PLUG, "PLUG"), IntItem(m.LONGPILE, "LONGPILE")});

  in.ReadGroup({IntItem(m.NAREA, "NAREA"), IntItem(m.AREAOPT, "AREAOPT")});
  CheckCount(in, "NAREA", m.NAREA, kMaxAux);
  for (int i = 1; i <= m.NAREA; ++i)
    in.ReadGroup({RealItem(m.AREADIST(i), "AREADIST"), RealItem(m.AREAVAL(i), "AREAVAL")},
                 "(" + std::to_string(i) + ")");

  in.ReadGroup({IntItem(m.CRITOPT, "CRITOPT"), RealItem(m.CRITDEPTH, "CRITDEPTH")});

  in.ReadGroup({IntItem(m.TZOPT, "TZOPT")});
  if (m.TZOPT == 1) {
    in.ReadGroup({IntItem(m.NTZ, "NTZ")});
    CheckCount(in, "NTZ", m.NTZ, kMaxAux);
    // A single t-z factor row is not given.
    if (m.NTZ >= 2) {
      for (int i = 1; i <= m.NTZ; ++i)
        in.ReadGroup({RealItem(m.TZDEPTH(i), "TZDEPTH"), RealItem(m.TZT(i), "TZT"), RealItem(m.TZZ(i), "TZZ")},
                     "(" + std::to_string(i) + ")");
    }
  }

  in.ReadGroup({IntItem(m.TIPMOVEOPT, "TIPMOVEOPT")});
  if (m.TIPMOVEOPT == 1) {
    in.ReadGroup({IntItem(m.NTIPMOVE, "NTIPMOVE")});
    CheckCount(in, "NTIPMOVE", m.NTIPMOVE, kMaxTipMoves);
    for (int i = 1; i <= m.NTIPMOVE; ++i) {
      const std::string index = "(" + std::to_string(i) + ")";
      in.ReadGroup({RealItem(m.TIPMOVE(i), "TIPMOVE")}, index);
      if (m.TIPMOVE(i) < 0.0)
        in.Fail("assumed tip movement TIPMOVE" + index + " must not be negative, found " + ShortNumber(m.TIPMOVE(i)));
    }
  }

  in.ReadGroup({IntItem(m.QWOPT, "QWOPT")});
  if (m.QWOPT == 1) in.ReadGroup({RealItem(m.QFACTOR, "QFACTOR"), RealItem(m.WFACTOR, "WFACTOR")});
}

}  // namespace

int ParseColumns(std::string_view text, AnalysisModel& m, std::string* badToken) {
  if (text.size() > kPileLineWidth) text = text.substr(0, kPileLineWidth);
  const std::vector<double> numbers = ParseNumbers(text, kMaxColumns, badToken);
  m.COLUMNS.fill(0.0);
  m.NCOLUMNS = static_cast<int>(numbers.size());
  for (int k = 1; k <= m.NCOLUMNS; ++k) m.COLUMNS(k) = numbers[static_cast<std::size_t>(k - 1)];
  return m.NCOLUMNS;
}

double ColumnOrDefault(const AnalysisModel& m, int position, double def) {
  return (position >= 1 && position <= m.NCOLUMNS) ? m.COLUMNS(position) : def;
}

void ReadInputFile(AnalysisModel& m, FreeFormatReader& in) {
  ReadTitle(in, m.TITLE, "TITLE");
  ReadTitle(in, m.DESIGNER, "DESIGNER");
  ReadTitle(in, m.JOBNUMBER, "JOBNUMBER");

  in.ReadGroup({IntItem(m.UNITS, "UNITS"), IntItem(m.NPRINT, "NPRINT"), IntItem(m.NLAYER, "NLAYER"),
                IntItem(m.CLOSEDEND, "CLOSEDEND")});
  m.LINES.counts = in.LineNumber();
  CheckCount(in, "NLAYER", m.NLAYER, kMaxLayers);
  // The computation needs a soil profile and prints every NPRINT-th row.
  if (m.NLAYER < 1) in.Fail("NLAYER must be at least 1: the input holds no soil rows");
  if (m.NPRINT < 1) in.Fail("NPRINT (printing increment) must be at least 1, found " + std::to_string(m.NPRINT));

  ReadPileLine(m, in);
  m.LINES.pile = in.LineNumber();

  in.ReadGroup(
      {RealItem(m.ENDLEN, "ENDLEN"), RealItem(m.ENDID, "ENDID"), RealItem(m.ST, "ST"), RealItem(m.BATTER, "BATTER")});
  m.LINES.endSection = in.LineNumber();
  // Without an enhanced end section the tip section is the pile itself.
  if (m.ENDLEN < 1e-5) {
    m.ENDID = m.ID;
    m.ENDLEN = m.TL - 1e-7;
  }

  in.ReadGroup({RealItem(m.ZFL, "ZFL"), RealItem(m.DZ, "DZ"), IntItem(m.PILETYPE, "PILETYPE"),
                RealItem(m.TAPER, "TAPER"), IntItem(m.LTMETHOD, "LTMETHOD"), IntItem(m.OFFSHORE, "OFFSHORE"),
                IntItem(m.REDUCED, "REDUCED")});
  m.LINES.options = in.LineNumber();
  if (!(m.DZ > 0.0)) in.Fail("DZ must be greater than zero, found " + ShortNumber(m.DZ));

  static constexpr std::array<const char*, kMethods> kMethodNames = {
      "METHOD(1)", "METHOD(2)", "METHOD(3)", "METHOD(4)",  "METHOD(5)", "METHOD(6)",
      "METHOD(7)", "METHOD(8)", "METHOD(9)", "METHOD(10)", "METHOD(11)"};
  std::array<GroupItem, kMethods> methods{};
  for (int k = 1; k <= kMethods; ++k)
    methods[static_cast<std::size_t>(k - 1)] = IntItem(m.METHOD(k), kMethodNames[static_cast<std::size_t>(k - 1)]);
  in.ReadGroup(std::span<const GroupItem>(methods));

  in.ReadGroup({RealItem(m.SOILDEPTH, "SOILDEPTH"), RealItem(m.AREAIN, "AREAIN")});
  m.LINES.soilDepth = in.LineNumber();
  m.XAREA = m.AREAIN;

  // No water table until a soil row shows one (the run starts from this value
  // too; setting it here keeps the reader whole on its own).
  m.WATERDEPTH = kNoWaterTable;
  for (int j = 1; j <= m.NLAYER; ++j) ReadSoilRow(m, in, j);

  ReadAuxiliaryTables(m, in);

  // The offshore group counts only when the offshore option is on.
  m.NOFFSHORE = 0;
  if (m.OFFSHORE == 1)
    for (int k = 6; k <= 11; ++k)
      if (m.METHOD(k) == 1) ++m.NOFFSHORE;

  SetUnitLabels(m);
}

}  // namespace velko

#include "output/input_echo_soil.h"

#include <cmath>
#include <string_view>

#include "capacity/api_table.h"
#include "capacity/classic/fhwa_charts.h"
#include "capacity/classic/usace_bearing.h"
#include "core/method_id.h"

namespace velko {

namespace {

bool IsZero(double v) { return std::fabs(v) < kZeroTolerance; }

// Soil row j (1-based) of the deck as written.
const SoilRow& WrittenRow(const InputDeck& deck, int j) { return deck.SOIL.at(static_cast<std::size_t>(j - 1)); }

// Soil-type tests of the echo, by distance from the code.
bool EchoIsSand(double type) { return std::fabs(type - 1.0) < kZeroTolerance; }
bool EchoIsClay(double type) { return std::fabs(type - 2.0) < kZeroTolerance; }
bool EchoIsSilt(double type) { return std::fabs(type - 3.0) < kZeroTolerance; }

bool ShowsBearingFactor(SoilTableVariant v) {
  return v == SoilTableVariant::V0 || v == SoilTableVariant::V4 || v == SoilTableVariant::V5 ||
         v == SoilTableVariant::V6;
}

void WriteSoilHead(OutputUnit& report, const AnalysisModel& m, SoilTableVariant v) {
  switch (v) {
    case SoilTableVariant::V0:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION   BEARING',/,10X,'          SOIL    EARTH      UNIT         "
          "ANGLE      CAPACITY',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR',/,10X,2X,A3,24X,"
          "A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V1:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION      Nq',/,10X,'          SOIL    EARTH      UNIT         ANGLE "
          "      FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V2:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION      Nq',/,10X,'          SOIL    EARTH      UNIT         ANGLE "
          "      FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES     ARMY C.',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V3:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION      Nq  ','        Nq',/,10X,'          SOIL    EARTH      "
          "UNIT "
          "        ANGLE       FACTOR','      FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      "
          "FHWA ','      ARMY C.',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V4:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION   BEARING ','       Nq',/,10X,'          SOIL    EARTH      "
          "UNIT "
          "        ANGLE      CAPACITY','     FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    "
          "FACTOR  ','      FHWA',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V5:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION   BEARING ','       Nq',/,10X,'          SOIL    EARTH      "
          "UNIT "
          "        ANGLE      CAPACITY','     FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    "
          "FACTOR  ','     ARMY C.',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
    case SoilTableVariant::V6:
      report.Write(
          "(/,/,10X,'SOIL INFORMATIONS :',/,10X,'                                                     ',/,10X,'       "
          "           LATERAL    EFFECTIVE    FRICTION   BEARING ','       Nq          Nq',/,10X,'          SOIL    "
          "EARTH      UNIT         ANGLE      CAPACITY','     FACTOR      FACTOR',/,10X,' DEPTH    TYPE    PRESSURE   "
          "WEIGHT       DEGREES    FACTOR  ','      FHWA        ARMY C.',/,10X,2X,A3,24X,A7)",
          {m.LENUNIT, m.WEIGHTUNIT});
      break;
  }
}

// One shown row of the soil information table.
struct ShownRow {
  double depth = 0.0;
  std::string_view label;
  double k = 0.0;
  std::string_view kMark;
  double gamma = 0.0;
  double phi = 0.0;
  double nq = 0.0;
  std::string_view nqMark;
  double nqFhwa = 0.0;
  double nqUsace = 0.0;
};

void WriteSoilRow(OutputUnit& report, SoilTableVariant v, const ShownRow& r) {
  constexpr std::string_view kEst = "**";
  const bool kMarked = r.kMark != "  ";
  switch (v) {
    case SoilTableVariant::V0:
      if (kMarked || r.nqMark != "  ")
        report.Write("(10X,F7.2,3X,A4,F10.2,A2,F11.2,F13.2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.kMark, r.gamma, r.phi, r.nq, r.nqMark});
      else
        report.Write("(10X,F7.2,3X,A4,F10.2,F13.2,F13.2,F10.2,F10.2)", {r.depth, r.label, r.k, r.gamma, r.phi, r.nq});
      break;
    case SoilTableVariant::V1:
    case SoilTableVariant::V2: {
      const double nq = v == SoilTableVariant::V1 ? r.nqFhwa : r.nqUsace;
      if (kMarked)
        report.Write("(10X,F7.2,3X,A4,F10.2,A2,F11.2,F13.2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.kMark, r.gamma, r.phi, nq, kEst});
      else
        report.Write("(10X,F7.2,3X,A4,F10.2,F13.2,F13.2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.gamma, r.phi, nq, kEst});
      break;
    }
    case SoilTableVariant::V3:
      if (kMarked)
        report.Write("(10X,F7.2,3X,A4,F10.2,A2,F11.2,F13.2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.kMark, r.gamma, r.phi, r.nqFhwa, kEst, r.nqUsace, kEst});
      else
        report.Write("(10X,F7.2,3X,A4,F10.2,F13.2,F13.2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.gamma, r.phi, r.nqFhwa, kEst, r.nqUsace, kEst});
      break;
    case SoilTableVariant::V4:
    case SoilTableVariant::V5: {
      const double nq = v == SoilTableVariant::V4 ? r.nqFhwa : r.nqUsace;
      if (kMarked || r.nqMark != "  ")
        report.Write("(10X,F7.2,3X,A4,F10.2,A2,F11.2,F13.2,F10.2,A2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.kMark, r.gamma, r.phi, r.nq, r.nqMark, nq, kEst});
      else
        report.Write("(10X,F7.2,3X,A4,F10.2,F13.2,F13.2,F10.2,2X,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.gamma, r.phi, r.nq, nq, kEst});
      break;
    }
    case SoilTableVariant::V6:
      if (kMarked || r.nqMark != "  ")
        report.Write("(10X,F7.2,3X,A4,F10.2,A2,F11.2,F13.2,F10.2,A2,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.kMark, r.gamma, r.phi, r.nq, r.nqMark, r.nqFhwa, kEst, r.nqUsace, kEst});
      else
        report.Write("(10X,F7.2,3X,A4,F10.2,F13.2,F13.2,F10.2,2X,F10.2,A2,F10.2,A2)",
                     {r.depth, r.label, r.k, r.gamma, r.phi, r.nq, r.nqFhwa, kEst, r.nqUsace, kEst});
      break;
  }
}

// USACE is the only one of input codes 1 to 9 selected.
bool UsaceAlone(const AnalysisModel& m) {
  if (m.METHOD(2) != 1) return false;
  for (int code = 1; code <= 9; ++code)
    if (code != 2 && m.METHOD(code) == 1) return false;
  return true;
}

}  // namespace

SoilTableVariant ChooseSoilTableVariant(const AnalysisModel& m) {
  const int a = m.METHOD(1);
  const int b = m.METHOD(2);
  int c = 0;
  for (int code = 1; code <= 9; ++code) c += m.METHOD(code);
  if (a == 0 && b == 0) return SoilTableVariant::V0;
  if (a == 1 && c == 1) return SoilTableVariant::V1;
  if (b == 1 && c == 1) return SoilTableVariant::V2;
  if (a == 1 && b == 1 && c == 2) return SoilTableVariant::V3;
  if (a == 1 && b != 1) return SoilTableVariant::V4;
  if (b == 1 && a != 1) return SoilTableVariant::V5;
  return SoilTableVariant::V6;
}

double UsaceClayEchoFactor(const AnalysisModel& m, int j) {
  const bool english = IsEnglish(m);
  if (m.LONGPILE == 1) {
    const double r = english ? m.TL * 12.0 / m.OD : m.TL * 1000.0 / m.OD;
    if (r <= 50.0) return 1.0;
    if (r < 120.0) return 1.2142857 - 0.0042857 * r;
    return 0.7;
  }
  const double su = m.SOIL(j, kLSU);
  if (english) {
    if (su <= 0.5) return 1.0;
    if (su < 1.5) return 1.25 - 0.5 * su;
    return 0.5;
  }
  if (su <= 24.0) return 1.0;
  if (su < 72.0) return 1.25 - su / 96.0;
  return 0.5;
}

void WriteSoilInformation(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  const SoilTableVariant v = ChooseSoilTableVariant(m);
  WriteSoilHead(report, m, v);

  bool k0 = false;
  bool n0 = false;
  for (int j = 1; j <= m.NLAYER; ++j) {
    if (IsZero(m.SOIL(j, kLKLAT))) k0 = true;
    if (IsZero(m.SOIL(j, kLNQ))) n0 = true;
  }

  const bool usaceAlone = UsaceAlone(m);
  // A row of another type code keeps the label of the row above; the first
  // row then shows blanks.
  std::string_view label = "    ";
  for (int j = 1; j <= m.NLAYER; ++j) {
    const double type = m.LTYPE(j);
    if (EchoIsSand(type)) label = "SAND";
    if (EchoIsClay(type)) label = "CLAY";
    if (EchoIsSilt(type)) label = "SILT";

    ShownRow r;
    r.depth = WrittenRow(deck, j).LDEPTH;
    r.label = label;
    r.gamma = m.SOIL(j, kLGAMMA);
    r.phi = m.SOIL(j, kLPHI);
    r.k = m.SOIL(j, kLKLAT);
    r.kMark = "  ";
    if (IsZero(r.k)) {
      r.kMark = "* ";
      r.k = (EchoIsClay(type) && usaceAlone) ? UsaceClayEchoFactor(m, j) : 0.8;
    }
    r.nq = m.SOIL(j, kLNQ);
    r.nqMark = "  ";
    if (ShowsBearingFactor(v) && IsZero(r.nq)) {
      r.nq = ApiBearingFactor(r.phi - 5.0);
      r.nqMark = "**";
    }
    r.nqFhwa = FhwaBearingNq(r.phi);
    r.nqUsace = UsaceBearingFactor(r.phi);
    WriteSoilRow(report, v, r);
  }

  if (k0 || n0 || v != SoilTableVariant::V0) report.WriteList({});  // one empty line
  if (k0) report.Write("(10X,'*  VALUE ASSUMED BY THE PROGRAM ')");
  if (n0 || m.METHOD(1) != 0 || m.METHOD(2) != 0)
    report.Write("(10X,'** VALUE ESTIMATED BY THE PROGRAM ','BASED ON FRICTION ANGLE')");
}

namespace {
// A user unit skin friction or end bearing as written, in the stress unit of
// the report (psf to ksf in English units).
double UserUnitValueShown(const AnalysisModel& m, double asWritten) {
  return IsEnglish(m) ? asWritten * 0.001 : asWritten;
}
}  // namespace

void WriteMaximumResistance(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  report.Write(
      "(/,/,10X,'MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ',/,10X,'UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT "
      "SKIN  ','UNIT END',/,10X,'FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B','EARING',/,10X,2X,A3,"
      "7X,A3,8X,A3,7X,A3,15X,A3,7X,A3)",
      {m.STRESSUNIT, m.STRESSUNIT, m.STRESSUNIT, m.STRESSUNIT, m.STRESSUNIT, m.STRESSUNIT});
  bool marked = false;
  for (int j = 1; j <= m.NLAYER; ++j) {
    const std::string_view mark1 = m.FMAXFLAG(j) == 1 ? "*" : " ";
    const std::string_view mark2 = m.QMAXFLAG(j) == 1 ? "*" : " ";
    if (m.FMAXFLAG(j) == 1 || m.QMAXFLAG(j) == 1) marked = true;
    // Clay shows its remolded strength, sand and silt their blow count.
    const bool clay = EchoIsClay(m.LTYPE(j));
    report.Write("(9X,E9.2,A1,E9.2,A1,F11.2,F10.2,F7.2,F11.2,F10.2)",
                 {m.SOIL(j, kLFMAX), mark1, m.SOIL(j, kLQMAX), mark2, m.SOIL(j, kLSU), clay ? m.SOIL(j, kLSUR) : 0.0,
                  clay ? 0.0 : m.SOIL(j, kLNYSR), UserUnitValueShown(m, WrittenRow(deck, j).LUFRIC),
                  UserUnitValueShown(m, WrittenRow(deck, j).LUBEAR)});
  }
  if (marked)
    report.Write(
        "(/,10X,'* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ',/,10X,'  WERE SET TO LARGE VALUES INDICATING "
        "THAT VELKO',/,10X,'  USES THE LIMITS SPECIFIED BY EACH SELECTED',/,10X,'  CRITERIA (IF ANY).')");
}

void WriteLrfdFactors(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  report.Write(
      "(/,/,10X,'         LRFD FACTOR  LRFD FACTOR    ',/,10X,'          ON UNIT      ON UNIT       ',/,10X,' DEPTH    "
      "FRICTION     BEARING   ',/,10X,2X,A3)",
      {m.LENUNIT});
  for (int j = 1; j <= m.NLAYER; ++j)
    report.Write("(10X,F7.2,1X,F8.3,4X,F8.3)", {WrittenRow(deck, j).LDEPTH, m.SOIL(j, kLLRFDF), m.SOIL(j, kLLRFDB)});
}

void WriteOffshoreSoil(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  if (m.NOFFSHORE < 1) return;
  report.Write(
      "(/,10X,'                                                     ',/,10X,'        PLASTIC    YIELD      Qc          "
      "SOIL               ',/,10X,'         INDEX    STRESS     FROM      SENSITIVITY           ',/,10X,' DEPTH     PI "
      "     RATIO     CPT           St                ',/,10X,2X,A3,6X,'%',17X,A3)",
      {m.LENUNIT, m.STRESSUNIT});
  for (int j = 1; j <= m.NLAYER; ++j) {
    const double qc = IsEnglish(m) ? m.SOIL(j, kLQC) * 0.001 : m.SOIL(j, kLQC);
    report.Write("(10X,F7.2,1X,F6.2,3X,F6.2,3X,E10.3,3X,E10.3)",
                 {WrittenRow(deck, j).LDEPTH, m.SOIL(j, kLPI), m.SOIL(j, kLNYSR), qc, m.SOIL(j, kLSENS)});
  }
}

void WriteTzParameters(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  if (m.LTMETHOD == Index(InputCode::Usace)) return;
  report.Write(
      "(/,/,10X,'                                                     ',/,/,10X,' DEPTH     Z PEAK      T RESIDUAL     "
      " "
      "                    ',/,10X,4X,A3,6X,A3)",
      {m.LENUNIT, m.DIAUNIT});
  bool zDefault = false;
  bool tDefault = false;
  for (int j = 1; j <= m.NLAYER; ++j) {
    // z peak in mm for SI (kept in m after reading), in inches otherwise.
    const double zpeak = m.UNITS == kSiUnits ? m.SOIL(j, kLZPEAK) * 1000.0 : m.SOIL(j, kLZPEAK);
    const bool zDef = m.LZPEAKDEF(j) == 1;
    const bool tDef = m.LTRESDEF(j) == 1;
    zDefault = zDefault || zDef;
    tDefault = tDefault || tDef;
    report.Write("(10X,F7.2,3X,F7.3,1X,A2,4X,F6.2,1X,A2)",
                 {WrittenRow(deck, j).LDEPTH, zpeak, zDef ? "* " : "  ", m.SOIL(j, kLTRES), tDef ? "**" : "  "});
  }
  if (zDefault) report.Write("(/,10X,'* DEFAULT VALUE = 0.01 D')");
  if (tDefault) {
    if (!zDefault) report.WriteList({});  // one empty line
    report.Write("(10X,'** DEFAULT VALUE = 0.9')");
  }
}

}  // namespace velko

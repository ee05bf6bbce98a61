#include "output/capacity_head.h"

#include <array>
#include <cmath>
#include <string>

#include "core/pile_codes.h"
#include "core/units.h"

namespace velko {

bool ShowsPlugColumn(double id, int closedend, int plug) { return id >= 1e-10 && closedend != 1 && plug == 0; }

namespace {

constexpr int kHeadWidth = 78;

// One column-head line: each word starts at its column centre less half its
// length (trailing blanks not counted).
struct HeadLine {
  std::array<char, kHeadWidth> c;
  HeadLine() { c.fill(' '); }
  void Put(int centre, std::string_view word) {
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    const int start = centre - static_cast<int>(word.size()) / 2;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const int pos = start + static_cast<int>(k);
      if (pos >= 0 && pos < kHeadWidth) c[static_cast<std::size_t>(pos)] = word[k];
    }
  }
  std::string_view View() const { return std::string_view(c.data(), c.size()); }
};

struct Variant {
  int columns;
  std::array<int, 6> centres;
  std::array<std::string_view, 6> line1, line2, line3;
};

}  // namespace

void WriteCapacityHead(OutputUnit& unit, std::string_view title, int units, int tension, double batter, int elevout,
                       double id, int closedend, int plug) {
  const bool english = IsEnglish(units);
  const std::string_view lu = english ? "FT." : "M.";
  const std::string_view fu = english ? "KIP" : "KN.";
  const bool battered = std::fabs(batter) >= 1e-10;
  const std::string_view s = elevout == 1 ? "ELEVATION" : (battered ? "DEPTH" : "PILE LENGTH");
  const std::string_view r = elevout == 1 ? "" : "BELOW GND.";

  Variant v{};
  if (tension != kCompressionLoading) {
    if (!battered)
      v = {4,
           {15, 32, 48, 64},
           {s, "TOTAL SKIN", "SELF", "ULTIMATE"},
           {r, "FRICTION", "WEIGHT", "CAPACITY"},
           {lu, fu, fu, fu}};
    else
      v = {5,
           {12, 26, 39, 52, 65},
           {"PILE LENGTH", s, "SKIN", "SELF", "ULTIMATE"},
           {"BELOW GND.", r, "FRICTION", "WEIGHT", "CAPACITY"},
           {lu, lu, fu, fu, fu}};
  } else if (!ShowsPlugColumn(id, closedend, plug)) {
    if (!battered)
      v = {4,
           {15, 32, 48, 64},
           {s, "SKIN", "END", "ULTIMATE"},
           {r, "FRICTION", "BEARING", "CAPACITY"},
           {lu, fu, fu, fu}};
    else
      v = {5,
           {12, 26, 39, 52, 65},
           {"PILE LENGTH", s, "SKIN", "END", "ULTIMATE"},
           {"BELOW GND.", r, "FRICTION", "BEARING", "CAPACITY"},
           {lu, lu, fu, fu, fu}};
  } else {
    if (!battered)
      v = {5,
           {12, 26, 39, 52, 65},
           {s, "SKIN", "END", "ULTIMATE", "PLUG"},
           {r, "FRICTION", "BEARING", "CAPACITY", "LENGTH"},
           {lu, fu, fu, fu, lu}};
    else
      v = {6,
           {11, 24, 36, 48, 60, 72},
           {"PILE LENGTH", s, "SKIN", "END", "ULTIMATE", "PLUG"},
           {"BELOW GND.", r, "FRICTION", "BEARING", "CAPACITY", "LENGTH"},
           {lu, lu, fu, fu, fu, lu}};
  }

  HeadLine h1, h2, h3;
  for (int k = 0; k < v.columns; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    h1.Put(v.centres[kk], v.line1[kk]);
    h2.Put(v.centres[kk], v.line2[kk]);
    h3.Put(v.centres[kk], v.line3[kk]);
  }

  unit.Write("(/,/,/)");
  const auto stars = [&] {
    for (int k = 0; k < 28; ++k) unit.Write("(' ',$)");
    for (std::size_t k = 0; k < title.size(); ++k) unit.Write("('*',$)");
    unit.WriteList({});
  };
  stars();
  unit.Write("(28X,A)", {title});
  stars();
  unit.Write("(/,/,5X,A,/,5X,A,/,5X,A)", {h1.View(), h2.View(), h3.View()});
}

void WriteGeneralHead(OutputUnit& unit, int tension, double batter, std::string_view lenunit,
                      std::string_view forceunit) {
  const bool battered = std::fabs(batter) >= 1e-10;
  if (tension == kCompressionLoading && !battered)
    unit.Write(
        "(/,/,/,29X,18('*'),/,29X,'* GENERAL METHOD *',/,29X,18('*'),/,/,"
        "10X,'   PILE          SKIN          END       ULTIMATE',/,"
        "10X,'PENETRATION   FRICTION       BEARING     CAPACITY',/,"
        "10X,4X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, forceunit, forceunit, forceunit});
  else if (tension == kCompressionLoading)
    unit.Write(
        "(/,/,/,29X,18('*'),/,29X,'* GENERAL METHOD *',/,29X,18('*'),/,/,"
        "10X,'PILE LENGTH      DEPTH         SKIN          END       ULTIMATE',/,"
        "10X,'BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY',/,"
        "10X,4X,A3,10X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, lenunit, forceunit, forceunit, forceunit});
  else if (tension == kTensionLoading && !battered)
    unit.Write(
        "(/,/,/,29X,18('*'),/,29X,'* GENERAL METHOD *',/,29X,18('*'),/,/,"
        "10X,'   PILE          SKIN          SELF      ULTIMATE',/,"
        "10X,'PENETRATION   FRICTION        WEIGHT     CAPACITY',/,"
        "10X,4X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, forceunit, forceunit, forceunit});
  else if (tension == kTensionLoading)
    unit.Write(
        "(/,/,/,29X,18('*'),/,29X,'* GENERAL METHOD *',/,29X,18('*'),/,/,"
        "10X,'PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE',/,"
        "10X,'BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY',/,"
        "10X,4X,A3,10X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, lenunit, forceunit, forceunit, forceunit});
}

}  // namespace velko

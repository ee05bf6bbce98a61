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

// One column of the head: its three lines, top to bottom.
struct Column {
  std::string_view line1, line2, line3;
};

// Column centres by the number of columns (4, 5 or 6).
constexpr std::array<std::array<int, 6>, 3> kCentres{{
    {15, 32, 48, 64},
    {12, 26, 39, 52, 65},
    {11, 24, 36, 48, 60, 72},
}};

}  // namespace

void WriteCapacityHead(OutputUnit& unit, std::string_view title, int units, int tension, double batter, int elevout,
                       double id, int closedend, int plug) {
  const bool english = IsEnglish(units);
  const std::string_view lu = english ? "FT." : "M.";
  const std::string_view fu = english ? "KIP" : "KN.";
  const bool battered = std::fabs(batter) >= 1e-10;
  const std::string_view s = elevout == 1 ? "ELEVATION" : (battered ? "DEPTH" : "PILE LENGTH");
  const std::string_view r = elevout == 1 ? "" : "BELOW GND.";

  // Battered piles show the length along the pile beside the depth; tension
  // shows the self weight where compression shows the end bearing, and
  // compression adds the plug length where the pile can plug.
  const bool compression = tension == kCompressionLoading;
  std::array<Column, 6> columns{};
  std::size_t count = 0;
  const auto add = [&](Column column) { columns[count++] = column; };
  if (battered) add({"PILE LENGTH", "BELOW GND.", lu});
  add({s, r, lu});
  add({compression || battered ? "SKIN" : "TOTAL SKIN", "FRICTION", fu});
  add(compression ? Column{"END", "BEARING", fu} : Column{"SELF", "WEIGHT", fu});
  add({"ULTIMATE", "CAPACITY", fu});
  if (compression && ShowsPlugColumn(id, closedend, plug)) add({"PLUG", "LENGTH", lu});

  const std::array<int, 6>& centres = kCentres[count - 4];
  HeadLine h1, h2, h3;
  for (std::size_t k = 0; k < count; ++k) {
    h1.Put(centres[k], columns[k].line1);
    h2.Put(centres[k], columns[k].line2);
    h3.Put(centres[k], columns[k].line3);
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
  const bool compression = tension == kCompressionLoading;
  if (!compression && tension != kTensionLoading) return;
  unit.Write("(/,/,/,29X,18('*'),/,29X,'* GENERAL METHOD *',/,29X,18('*'),/)");
  if (compression && !battered)
    unit.Write(
        "(10X,'   PILE          SKIN          END       ULTIMATE',/,"
        "10X,'PENETRATION   FRICTION       BEARING     CAPACITY',/,"
        "10X,4X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, forceunit, forceunit, forceunit});
  else if (compression)
    unit.Write(
        "(10X,'PILE LENGTH      DEPTH         SKIN          END       ULTIMATE',/,"
        "10X,'BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY',/,"
        "10X,4X,A3,10X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, lenunit, forceunit, forceunit, forceunit});
  else if (!battered)
    unit.Write(
        "(10X,'   PILE          SKIN          SELF      ULTIMATE',/,"
        "10X,'PENETRATION   FRICTION        WEIGHT     CAPACITY',/,"
        "10X,4X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, forceunit, forceunit, forceunit});
  else
    unit.Write(
        "(10X,'PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE',/,"
        "10X,'BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY',/,"
        "10X,4X,A3,10X,A3,10X,A3,11X,A3,10X,A3)",
        {lenunit, lenunit, forceunit, forceunit, forceunit});
}

}  // namespace velko

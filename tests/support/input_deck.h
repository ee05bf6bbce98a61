// An input data file built from its records, so that a test changes only the
// records it is about. The default deck: English units, closed-ended 12 in
// steel pipe, 10 ft embedded, DZ 1 ft, NPRINT 5, no tip averaging, in uniform
// sand (gamma 120 lb/ft3, phi 30, K 0.8) down to 20 ft, API RP-2A selected and
// chosen for load transfers.
#pragma once

#include <string>
#include <vector>

namespace velko::test {

struct InputDeck {
  // One soil row: its two groups of records.
  struct SoilRow {
    std::string layer;       // LDEPTH LTYPE LKLAT LGAMMA LPHI LNQ
    std::string properties;  // LFMAX LQMAX LSU LSUR ... LSENS, then the five default flags
  };

  std::string title = "Closed pipe in sand";
  std::string designer = "Tester";
  std::string job = "JOB-1";
  std::string units = "1 5 2 1";                       // UNITS NPRINT NLAYER CLOSEDEND
  std::string pile = "0 0 12 11 29000000 10 0 0 0 0";  // perimeter, tip area, OD, ID, E, TL, PSL, ...
  std::string endSection = "0 0 0 0";                  // ENDLEN ENDID ST BATTER
  std::string options = "0 1 1 0 4 0 0";               // ZFL DZ PILETYPE TAPER LTMETHOD OFFSHORE REDUCED
  std::string methods = "0 0 0 1 0 0 0 0 0 0 0";
  std::string soilDepth = "20 0";  // SOILDEPTH AREAIN
  std::vector<SoilRow> soil = {
      {"0 1 0.8 120 30 0", "0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"20 1 0.8 120 30 0", "0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1"},
  };
  std::string tzCurves = "0";    // TZCURVEOPT [NTZCURVE, depths]
  std::string tension = "0 1";   // TENSION TENSIONFACTOR
  std::string plug = "0 0 0";    // DRAINED PLUG LONGPILE
  std::string areas = "0 0";     // NAREA AREAOPT [rows]
  std::string critical = "0 0";  // CRITOPT CRITDEPTH
  std::string tzFactors = "0";   // TZOPT [...]
  std::string tipMoves = "0";    // TIPMOVEOPT [...]
  std::string qwFactors = "0";   // QWOPT [...]

  std::string Text() const {
    std::string s;
    for (const std::string* r : {&title, &designer, &job, &units, &pile, &endSection, &options, &methods, &soilDepth})
      s += *r + "\n";
    for (const SoilRow& row : soil) s += row.layer + "\n" + row.properties + "\n";
    for (const std::string* r : {&tzCurves, &tension, &plug, &areas, &critical, &tzFactors, &tipMoves, &qwFactors})
      s += *r + "\n";
    return s;
  }
};

}  // namespace velko::test

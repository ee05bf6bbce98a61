// A small input data file built from its records, so that a test changes only
// the records it is about. The default deck: English units, closed-ended
// 12 in steel pipe, 10 ft embedded, DZ 1 ft, NPRINT 5, no tip averaging, in
// uniform sand (gamma 120 lb/ft3, phi 30, K 0.8) down to 20 ft, API RP-2A
// selected and chosen for load transfers.
#pragma once

#include <string>
#include <vector>

namespace velko::test {

struct InputDeck {
  std::string titles = "Closed pipe in sand\nTester\nJOB-1\n";
  std::string units = "1 5 2 1";                       // UNITS NPRINT NLAYER CLOSEDEND
  std::string pile = "0 0 12 11 29000000 10 0 0 0 0";  // perimeter, tip area, OD, ID, E, TL, PSL, ...
  std::string endSection = "0 0 0 0";                  // ENDLEN ENDID ST BATTER
  std::string options = "0 1 1 0 4 0 0";               // ZFL DZ PILETYPE TAPER LTMETHOD OFFSHORE REDUCED
  std::string methods = "0 0 0 1 0 0 0 0 0 0 0";
  std::string soilDepth = "20 0";  // SOILDEPTH AREAIN
  std::vector<std::string> soil = {
      "0 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1",
      "20 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1",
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
    std::string s =
        titles + units + "\n" + pile + "\n" + endSection + "\n" + options + "\n" + methods + "\n" + soilDepth + "\n";
    for (const std::string& row : soil) s += row + "\n";
    for (const std::string* r : {&tzCurves, &tension, &plug, &areas, &critical, &tzFactors, &tipMoves, &qwFactors})
      s += *r + "\n";
    return s;
  }
};

}  // namespace velko::test

// The input data file and the cone profile file as data: every item under the
// name the file format gives it, exactly as written (no unit conversion, no
// default applied), read from text, written back to text and converted to and
// from JSON. The schema of both files (groups, items, units, meanings,
// defaults, ranges) is available as JSON for forms built from it; the format
// itself is described in docs/input-format.md.
//
//   const velko::InputDeckRead read = velko::ReadInputDeck(text, "pile.dat");
//   if (!read.deck) std::cerr << read.problem.Text() << '\n';   // "pile.dat, line 5: ..."
//   velko::InputDeck deck = *read.deck;
//   deck.COLUMNS[5] = 70.0;                                      // TL, position 6
//   std::string again = velko::WriteInputDeck(deck);
#ifndef VELKO_INPUT_FORMAT_H
#define VELKO_INPUT_FORMAT_H

#include <array>
#include <optional>
#include <string>
#include <vector>

#ifndef VELKO_API
#define VELKO_API __attribute__((visibility("default")))
#endif

namespace velko {

// One soil row: its two groups. English files give the limits and strengths
// in psf and unit weights in lb/ft3; SI files kPa, kN/m3 and mm for LZC and
// LZPEAK. For a sand or silt row (LTYPE 1 or 3), LSUR carries the blow count.
struct SoilRow {
  double LDEPTH = 0, LTYPE = 0, LKLAT = 0, LGAMMA = 0, LPHI = 0, LNQ = 0;
  double LFMAX = 0, LQMAX = 0, LSU = 0, LSUR = 0, LNYSR = 0, LPI = 0, LQC = 0, LUFRIC = 0, LUBEAR = 0;
  double LLRFDF = 0, LLRFDB = 0, LZC = 0, LZPEAK = 0, LTRES = 0, LFPEAK = 0, LSENS = 0;
  int LZPEAKDEF = 0, LFMAXDEF = 0, LQMAXDEF = 0, LTRESDEF = 0, LZCDEF = 0;
};

// The line of the file on which each group was read (0 for a deck that was
// not read from text). Not part of the deck's value: two decks that differ
// only in lines compare equal.
struct InputDeckLines {
  int counts = 0;            // UNITS NPRINT NLAYER CLOSEDEND
  int pile = 0;              // the pile-dimension line
  int endSection = 0;        // ENDLEN ENDID ST BATTER
  int options = 0;           // ZFL DZ PILETYPE TAPER LTMETHOD OFFSHORE REDUCED
  int methods = 0;           // METHOD(1) .. METHOD(11)
  int soilDepth = 0;         // SOILDEPTH AREAIN
  int tension = 0;           // TENSION TENSIONFACTOR
  std::vector<int> soilRow;  // the first line of each soil row
};

// The input data file. Counts are kept as written and must agree with their
// lists when the deck is written; the groups a switch leaves out of the file
// (e.g. NTIPMOVE and TIPMOVE unless TIPMOVEOPT is 1) are 0 or empty. A null
// item of the file (",,") reads as the value below: 0, and 1 for
// TENSIONFACTOR.
struct InputDeck {
  std::string TITLE, DESIGNER, JOBNUMBER;  // the first 72 characters of the lines, without blanks at the end
  int UNITS = 0, NPRINT = 0, NLAYER = 0, CLOSEDEND = 0;
  // The numbers of the pile-dimension line in order (at least 7, at most
  // 50): PERIMETER, TIPAREA, OD, ID, EMOD, TL, PSL, then optionally
  // ELEVOUT, GROUNDELEV and TIPAVG (the last counts only as the tenth of
  // exactly ten numbers).
  std::vector<double> COLUMNS;
  double ENDLEN = 0, ENDID = 0, ST = 0, BATTER = 0;
  double ZFL = 0, DZ = 0;
  int PILETYPE = 0;
  double TAPER = 0;
  int LTMETHOD = 0, OFFSHORE = 0, REDUCED = 0;
  std::array<int, 11> METHOD{};  // METHOD(1) .. METHOD(11), by input code
  double SOILDEPTH = 0, AREAIN = 0;
  std::vector<SoilRow> SOIL;  // NLAYER rows
  int TZCURVEOPT = 0, NTZCURVE = 0;
  std::vector<double> TZCURVEDEPTH;
  int TENSION = 0;
  double TENSIONFACTOR = 1.0;
  int DRAINED = 0, PLUG = 0, LONGPILE = 0;
  int NAREA = 0, AREAOPT = 0;
  std::vector<double> AREADIST, AREAVAL;
  int CRITOPT = 0;
  double CRITDEPTH = 0;
  int TZOPT = 0, NTZ = 0;
  std::vector<double> TZDEPTH, TZT, TZZ;  // NTZ rows when NTZ >= 2, else none
  int TIPMOVEOPT = 0, NTIPMOVE = 0;
  std::vector<double> TIPMOVE;
  int QWOPT = 0;
  double QFACTOR = 0, WFACTOR = 0;

  InputDeckLines lines;
};

// The cone profile file: a leading integer that the engine reads and does not
// use, the row count NCPT, and NCPT rows of depth CPTZ (ft / m, going down)
// and cone tip resistance CPTQC (psf / kPa). A default ConeProfile is the
// profile without rows.
struct ConeProfile {
  int LEADING = 0;
  int NCPT = 0;
  std::vector<double> CPTZ, CPTQC;
};

// Equal values item by item (the lines a deck was read from do not count).
VELKO_API bool operator==(const SoilRow& a, const SoilRow& b);
VELKO_API bool operator==(const InputDeck& a, const InputDeck& b);
VELKO_API bool operator==(const ConeProfile& a, const ConeProfile& b);
inline bool operator!=(const SoilRow& a, const SoilRow& b) { return !(a == b); }
inline bool operator!=(const InputDeck& a, const InputDeck& b) { return !(a == b); }
inline bool operator!=(const ConeProfile& a, const ConeProfile& b) { return !(a == b); }

// Where and why a file (or a JSON document) does not give a valid deck.
struct InputProblem {
  std::string file;     // the name given for messages
  int line = 0;         // 1-based; 0 when the problem is not on a line (JSON)
  std::string item;     // the item, e.g. "LPHI of soil row 2", "TIPMOVE(3)", "COLUMNS"
  std::string message;  // the whole message: "pile.dat, line 12: ..."
};

struct InputDeckRead {
  std::optional<InputDeck> deck;  // empty when the text is refused
  InputProblem problem;
};
struct ConeProfileRead {
  std::optional<ConeProfile> profile;
  InputProblem problem;
};

// Reads the text of an input data file with every rule and check of the
// engine's reader; `fileName` names the file in messages.
VELKO_API InputDeckRead ReadInputDeck(const std::string& text, const std::string& fileName);
VELKO_API ConeProfileRead ReadConeProfile(const std::string& text, const std::string& fileName);

// The file text of a deck: one group per line, every real as the shortest
// decimal that reads back to the same number, so that the text reads back to
// an equal deck. Throws std::invalid_argument when the deck cannot be
// written: a count that disagrees with its list, a value that is not finite,
// a title that is not one line, a pile-dimension line outside 7..50 numbers,
// a number the reader would refuse as beyond 1E+15 (any item but the unused
// numbers past the tenth of the pile-dimension line).
VELKO_API std::string WriteInputDeck(const InputDeck& deck);
VELKO_API std::string WriteConeProfile(const ConeProfile& profile);

// The deck as a JSON document: an object with every item under its file name
// ("TITLE", "UNITS", "COLUMNS": [...], "METHOD": [11 flags], "SOIL": [{"LDEPTH":
// ...}, ...], ...). FromJson takes the same document (items left out keep
// their default) and returns the problem instead of a deck when an item has
// the wrong type; the values are checked when the deck is read or run.
VELKO_API std::string InputDeckToJson(const InputDeck& deck);
VELKO_API InputDeckRead InputDeckFromJson(const std::string& json);
VELKO_API std::string ConeProfileToJson(const ConeProfile& profile);
VELKO_API ConeProfileRead ConeProfileFromJson(const std::string& json);

// The schema of both files as one JSON document (see docs/input-format.md):
// {"inputFile": {"groups": [...]}, "profileFile": {"groups": [...]}}; each
// group has name, title, record, repeat (the count item or null),
// presentWhen and items; each item name, label, help, type, unit {english,
// si}, default, min, max, warnMin, warnMax (numbers, {english, si} pairs or
// null), exclusiveMin, exclusiveMax and choices [{value, label}].
VELKO_API std::string InputSchemaJson();

}  // namespace velko

#endif

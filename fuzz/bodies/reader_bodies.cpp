// Fuzz bodies of the readers: free-format groups, the input data file and the
// profile file. Every input ends either in a complete read whose values are
// finite and inside the model's capacities, or in InputError naming the file
// and the line.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/internal_error.h"
#include "fuzz_bodies.h"
#include "model/analysis_model.h"
#include "model/free_format.h"
#include "model/input_deck.h"
#include "model/input_file.h"

namespace velko::fuzz {

void Check(bool ok, const std::string& what) {
  if (!ok) throw Finding(what);
}

namespace {

constexpr const char* kFileName = "fuzz.dat";

// Every read error names the file and the line first.
void CheckReadError(const InputError& e) {
  const std::string msg = e.what();
  Check(msg.rfind(std::string(kFileName) + ", line ", 0) == 0, "read error without file and line: " + msg);
}

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

bool Finite(double v) { return std::isfinite(v); }

// A blank model for every input. The model is about 1 MB: copying a blank one
// over a model kept for the whole process is far faster than mapping and
// clearing new pages for every input.
AnalysisModel& BlankModel() {
  static const auto blank = std::make_unique<const AnalysisModel>();
  static const auto model = std::make_unique<AnalysisModel>();
  *model = *blank;
  return *model;
}

}  // namespace

int FuzzFreeFormat(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Shape of every group: 1 to 8 items; bit k of the mask makes item k an
  // integer. A group of one item is read as a text line instead every fourth
  // time, so that lines and groups mix.
  const int items = 1 + data[0] % 8;
  const unsigned intMask = data[1];
  const std::string content = Text(data + 2, size - 2);

  constexpr double kUnset = 0.25;  // left by null values and slashes
  FreeFormatReader in(kFileName, content);
  std::vector<int> ints(8, -7);
  std::vector<double> reals(8, kUnset);
  std::vector<GroupItem> group;
  for (int k = 0; k < items; ++k) {
    const auto idx = static_cast<std::size_t>(k);
    group.push_back((intMask >> k) & 1u ? IntItem(ints[idx], "I") : RealItem(reals[idx], "R"));
  }
  int lastLine = 0;
  try {
    for (int g = 0; !in.AtEnd(); ++g) {
      if (items == 1 && g % 4 == 3) {
        const std::string line = in.ReadLine("L");
        Check(line.find('\n') == std::string::npos, "a text line holds a line end");
      } else {
        in.ReadGroup(group, " of group " + std::to_string(g + 1));
      }
      for (double v : reals) Check(Finite(v), "a group read gave a value that is not finite");
      // Every group starts on a line of its own and reads at least one line.
      Check(in.LineNumber() > lastLine, "a read did not advance to a new line");
      lastLine = in.LineNumber();
    }
  } catch (const InputError& e) {
    CheckReadError(e);
  }

  // The same text line by line as the pile-dimension line is parsed.
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string bad;
    const std::vector<double> numbers =
        ParseNumbers(std::string_view(content).substr(start, end - start), kMaxColumns, &bad);
    Check(numbers.size() <= static_cast<std::size_t>(kMaxColumns), "more numbers than asked for");
    for (double v : numbers) Check(Finite(v), "a parsed number is not finite");
    start = end + 1;
  }
  return 0;
}

int FuzzInputFile(const std::uint8_t* data, std::size_t size) {
  AnalysisModel& m = BlankModel();
  m.TENSIONFACTOR = 1.0;
  m.WATERDEPTH = kNoWaterTable;
  FreeFormatReader in(kFileName, Text(data, size));
  InputDeck deck;
  try {
    deck = ReadDeck(in);
  } catch (const InputError& e) {
    CheckReadError(e);
    return 0;
  }
  FillModel(deck, m);
  // A complete read leaves only what the computation can work with.
  Check(m.NLAYER >= 1 && m.NLAYER <= kMaxLayers, "NLAYER outside 1..80 accepted");
  Check(m.NPRINT >= 1, "NPRINT below 1 accepted");
  Check(m.DZ > 0.0 && Finite(m.DZ), "DZ of zero or below accepted");
  Check(m.OD > 1e-10 && Finite(m.OD), "OD of zero or below accepted");
  Check(deck.COLUMNS.size() >= 7 && deck.COLUMNS.size() <= static_cast<std::size_t>(kMaxColumns),
        "pile-dimension line of fewer than 7 numbers accepted");
  Check(m.NTZCURVE >= 0 && m.NTZCURVE <= kMaxAux && m.NAREA >= 0 && m.NAREA <= kMaxAux && m.NTZ >= 0 &&
            m.NTZ <= kMaxAux && m.NTIPMOVE >= 0 && m.NTIPMOVE <= kMaxTipMoves,
        "a count beyond its table accepted");
  for (int j = 1; j <= m.NLAYER; ++j) {
    Check(IsSand(m.LTYPE(j)) || IsClay(m.LTYPE(j)) || IsSilt(m.LTYPE(j)), "a soil type other than 1, 2, 3 accepted");
    for (int c = 0; c < kSoilColumns; ++c) Check(Finite(m.SOIL(j, c)), "a soil value that is not finite");
  }
  for (double v : {m.TIPAREA, m.ID, m.EMOD, m.TL, m.PSL, m.GROUNDELEV, m.ENDLEN, m.ENDID, m.ST, m.BATTER, m.ZFL,
                   m.TAPER, m.SOILDEPTH, m.XAREA, m.TENSIONFACTOR, m.CRITDEPTH, m.QFACTOR, m.WFACTOR})
    Check(Finite(v), "a pile or option value that is not finite");
  Check(m.NOFFSHORE >= 0 && m.NOFFSHORE <= 6, "NOFFSHORE outside 0..6");
  // What was read writes back to a text that reads to the same deck.
  FreeFormatReader written(kFileName, WriteDeckText(deck));
  Check(ReadDeck(written) == deck, "a deck written back does not read to the same deck");
  return 0;
}

int FuzzProfileFile(const std::uint8_t* data, std::size_t size) {
  AnalysisModel& m = BlankModel();
  FreeFormatReader in(kFileName, Text(data, size));
  ConeProfile profile;
  try {
    profile = ReadProfileDeck(in);
  } catch (const InputError& e) {
    CheckReadError(e);
    return 0;
  }
  FillProfile(profile, m);
  Check(m.NCPT >= 0 && m.NCPT <= kMaxCpt, "NCPT outside 0..1000 accepted");
  FreeFormatReader written(kFileName, WriteProfileText(profile));
  Check(ReadProfileDeck(written) == profile, "a profile written back does not read to the same profile");
  for (int i = 1; i <= m.NCPT; ++i) Check(Finite(m.CPTZ(i)) && Finite(m.CPTQC(i)), "a profile value is not finite");
  return 0;
}

}  // namespace velko::fuzz

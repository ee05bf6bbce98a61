#include "model/profile_file.h"

#include <sstream>
#include <string>

namespace velko {

namespace {

std::string FormatDepth(double z) {
  std::ostringstream os;
  os << z;
  return os.str();
}

}  // namespace

void ReadProfileFile(AnalysisModel& m, FreeFormatReader& in) {
  int leading = 0;  // written by the front end; it has no effect on the run
  in.ReadGroup({IntItem(leading, "the leading integer"), IntItem(m.NCPT, "NCPT")});
  if (m.NCPT < 0 || m.NCPT > kMaxCpt)
    in.Fail("NCPT must be between 0 and " + std::to_string(kMaxCpt) + ", found " + std::to_string(m.NCPT));
  for (int i = 1; i <= m.NCPT; ++i) {
    in.ReadGroup({RealItem(m.CPTZ(i), "CPTZ"), RealItem(m.CPTQC(i), "CPTQC")}, "(" + std::to_string(i) + ")");
    // The look-up walks the rows downwards: a depth above the row before it
    // would be skipped. Equal depths make a step, which the look-up reads.
    if (i >= 2 && m.CPTZ(i) < m.CPTZ(i - 1)) {
      in.Fail("the profile depths must ascend: CPTZ(" + std::to_string(i) + ") = " + FormatDepth(m.CPTZ(i)) +
              " lies above CPTZ(" + std::to_string(i - 1) + ") = " + FormatDepth(m.CPTZ(i - 1)));
    }
  }
}

}  // namespace velko

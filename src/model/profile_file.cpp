#include "model/profile_file.h"

#include <string>

namespace velko {

void ReadProfileFile(AnalysisModel& m, FreeFormatReader& in) {
  int leading = 0;  // written by the front end; it has no effect on the run
  in.ReadGroup({IntItem(leading, "the leading integer"), IntItem(m.NCPT, "NCPT")});
  if (m.NCPT < 0 || m.NCPT > kMaxCpt)
    in.Fail("NCPT must be between 0 and " + std::to_string(kMaxCpt) + ", found " + std::to_string(m.NCPT));
  for (int i = 1; i <= m.NCPT; ++i)
    in.ReadGroup({RealItem(m.CPTZ(i), "CPTZ"), RealItem(m.CPTQC(i), "CPTQC")}, "(" + std::to_string(i) + ")");
}

}  // namespace velko

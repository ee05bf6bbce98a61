#include "run/banner.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

namespace velko {

void WriteBanner(OutputUnit& unit, const AnalysisModel& m) {
  unit.Write("(5X,73('='))");
  unit.Write("(/,20X,'                VELKO ',A12)", {m.EDITION});
  unit.Write("(/,20X,'   A Program for Analyzing the Axial Capacity ')");
  unit.Write("(20X,'   and Short-term Settlement of Driven Piles ')");
  unit.Write("(20X,'             under Axial Loading. ')");
  // Six notice lines: the four texts the front end passes in names.dat,
  // between a line on the units and a reminder to check the results.
  unit.Write("(/,20X,'   Units and methods as chosen in the input file.')");
  unit.Write("(20X,'   ',A)", {m.FRONTTEXT1.Trimmed().substr(0, 50)});
  unit.Write("(20X,'   ',A)", {m.FRONTTEXT2.Trimmed().substr(0, 50)});
  unit.Write("(20X,'   ',A)", {m.FRONTTEXT3.Trimmed().substr(0, 50)});
  unit.Write("(20X,'   ',A)", {m.FRONTTEXT4.Trimmed().substr(0, 50)});
  unit.Write("(20X,'   Results are to be checked by a qualified engineer.')");
  unit.Write("(/,5X,73('='),/,/)");
}

void WriteTimeStamp(OutputUnit& report, const std::tm& now) {
  static constexpr const char* kDateLines[12] = {
      "(15X,'Date:  January ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  February ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  March ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  April ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  May ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  June ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  July ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  August ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  September ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  October ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  November ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
      "(15X,'Date:  December ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
  };
  report.Write("(5X,73('-'),/,26X,'Time and Date of Analysis',/,5X,73('-'),/)");
  const int month = now.tm_mon >= 0 && now.tm_mon < 12 ? now.tm_mon : 0;
  report.Write(kDateLines[month], {now.tm_mday, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec});
}

}  // namespace velko

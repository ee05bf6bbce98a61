#include "output/stop_writers.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/analysis_model.h"

namespace velko {

namespace {

struct Units {
  OutputUnit& console;
  OutputUnit& report;
};

// A stop of a check: its fixed message to the console and the report, then
// the line naming the file, the line and the item.
void WriteFixedStop(Units u, const RunStop& stop, std::string_view layout, std::initializer_list<FmtItem> items) {
  const std::string detail = StopDetail(stop);
  u.console.Write(layout, items);
  u.report.Write(layout, items);
  u.console.Write("(1X,A)", {detail});
  u.report.Write("(1X,A)", {detail});
}

}  // namespace

void WriteStopMessage(OutputUnit& console, OutputUnit& report, const AnalysisModel& m, const RunStop& stop) {
  const Units u{console, report};
  switch (stop.kind) {
    case StopKind::SoilDepthTooShallow:
      WriteFixedStop(u, stop,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,1X,A3,/,10X,"
                     "'IS LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,1X,A3)",
                     {m.SOILDEPTH, m.LENUNIT, stop.value, m.LENUNIT});
      return;
    case StopKind::NoSoilRows:
      WriteFixedStop(u, stop, "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' DATA POINTS WERE PROVIDED')",
                     {});
      return;
    case StopKind::FirstRowsAtOneDepth:
      WriteFixedStop(u, stop,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE FIRST TWO',' SOIL DATA POINTS',/,10X,'ARE AT "
                     "THE SAME DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT THE FIRST SOIL DATA POINT SHOULD BE AT THE "
                     "GROUND SURFACE')",
                     {stop.value, m.LENUNIT});
      return;
    case StopKind::SegmentLengthNotPositive:
      WriteFixedStop(u, stop,
                     "(/,/,1X,'YOUR COMPUTATION SEGMENT LENGTH ',F10.4,' IS NOT POSITIVE.',/,1X,'PLEASE CHANGE "
                     "COMPUTATION SEGMENT LENGTH.')",
                     {stop.value});
      return;
    case StopKind::TooManySegments:
      WriteFixedStop(u, stop,
                     "(/,/,1X,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,1X,'DEFAULT VALUE 500. PLEASE CHANGE "
                     "COMPUTATION SEGMENT LENGTH.')",
                     {static_cast<int>(stop.value)});
      return;
    case StopKind::InputValue:
    case StopKind::ReadError:
    case StopKind::OutputError:
    case StopKind::InternalError: {
      const std::string line = StopLine(stop);
      console.Write("(/,1X,A)", {line});
      report.Write("(/,1X,A)", {line});
      return;
    }
  }
}

void WriteSoilExtentMessages(OutputUnit& console, OutputUnit& report, const AnalysisModel& m, const SoilExtent& e) {
  if (e.stop) {
    if (e.rowsTooShallow) {
      console.Write(
          "(/,/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,10X,'WAS PROVIDED AT "
          "THE DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ',/,10X,' PILE "
          "LENGTH PLUS TWO PILE DIAMETERS')",
          {e.required, m.LENUNIT});
    }
    WriteStopMessage(console, report, m, *e.stop);
    return;
  }
  if (e.rowsTooShallow) {
    // The run goes on: the grid holds the deepest row's values below it. The
    // console gets the same warning, not the stop message of a run that ends.
    constexpr std::string_view kWarning =
        "(/,10X,'WARNING: THE DEEPEST SOIL DATA POINT (',F10.2,1X,A3,') LIES ABOVE THE PILE EMBEDDED',/,10X,'LENGTH "
        "PLUS TWO PILE DIAMETERS (',F10.2,1X,A3,'); ITS PROPERTIES ARE USED DOWN TO THAT DEPTH.')";
    console.Write(kWarning, {e.deepestRow, m.LENUNIT, e.required, m.LENUNIT});
    report.Write(kWarning, {e.deepestRow, m.LENUNIT, e.required, m.LENUNIT});
  }
  console.Write("(/,/,9X,'COMPUTATION IS PROCEEDING........')");
}

}  // namespace velko

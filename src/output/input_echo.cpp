#include "output/input_echo.h"

#include "capacity/method_description.h"
#include "core/pile_codes.h"
#include "model/analysis_model.h"
#include "model/pile_line.h"
#include "output/input_echo_soil.h"
#include "report/output_unit.h"

namespace velko {

namespace {

// The line naming a method, by input code; nothing for another code.
void WriteMethodLine(OutputUnit& report, int code) {
  if (const std::optional<MethodId> id = MethodIdOfInputCode(code)) report.Write(Describe(*id).echoLine);
}

void WriteHeadAndProject(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,/,/,'1',/,10X,21('*'),/,10X,'* INPUT INFORMATION *',/,10X,21('*'))");
  report.Write("(/,10X,'PROJECT DESCRIPTION   :',/,10X,A70,/,10X,'DESIGNER   : ',A60,/,10X,'JOB NUMBER : ',A60)",
               {m.TITLE, m.DESIGNER, m.JOBNUMBER});
}

void WriteLoadTransferMethod(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,10X,'METHOD FOR UNIT LOAD TRANSFERS : ')");
  WriteMethodLine(report, m.LTMETHOD);
  if (m.REDUCED == 1)
    report.Write("(10X,'  Reduced Unit Side Friction and ','Unit Side Resistance are used.')");
  else
    report.Write("(10X,'  Unfactored Unit Side Friction and ','Unit Side Resistance are used.')");
}

// The selected methods in input-code order (those whose description says so),
// with the USACE critical-depth and long-pile lines and the ICP/MTD clay
// condition.
void WriteSelectedMethods(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,10X,'COMPUTATION METHOD(S) FOR PILE CAPACITY : ')");
  for (int code = 1; code <= kMethods; ++code) {
    const std::optional<MethodId> id = MethodIdOfInputCode(code);
    if (!id || m.METHOD(code) != 1 || !Describe(*id).listedWhenSelected) continue;
    report.Write(Describe(*id).echoLine);
    if (*id == MethodId::Usace) {
      switch (m.CRITOPT) {
        case 0:
          report.Write(
              "(10X,'  # Critical Depth Method for Sand:',/,10X,'    10 to 20 Pile Diameter based on the Density')");
          break;
        case 1:
          report.Write(
              "(10X,'  # Critical Depth Method for Sand:',/,10X,'    At Effective Stress Reaching 3,500 psf (185 "
              "kPa)')");
          break;
        case 2:
          report.Write(
              "(10X,'  # Critical Depth Method for Sand:',/,10X,'    At User-Specified Critical Depth =',F10.2,1X,A3)",
              {m.CRITDEPTH, m.LENUNIT});
          break;
        default: break;
      }
      if (m.LONGPILE == 1) report.Write("(10X,'  Use Long Pile Option')");
    }
    if (*id == MethodId::Icp) {
      if (m.DRAINED == 1)
        report.Write("(10X,'  # Use Drained Condition for Clay')");
      else
        report.Write("(10X,'  # Use Undrained Condition for Clay')");
    }
  }
}

void WriteLoading(OutputUnit& report, const AnalysisModel& m) {
  if (m.TENSION == kTensionLoading) {
    report.Write("(/,10X,'TYPE OF LOADING : ',/,10X,'- TENSION  ')");
    if (m.METHOD(4) == 1) report.Write("(10X,'  REDUCTION FACTOR FOR TENSION LOADING =',F10.2)", {m.TENSIONFACTOR});
  } else {
    report.Write("(/,10X,'TYPE OF LOADING : ',/,10X,'- COMPRESSION  ')");
  }
}

void WriteEndCondition(OutputUnit& report, const AnalysisModel& m) {
  if (m.CLOSEDEND == 0) report.Write("(10X,'- Open-Ended Pile')");
  if (m.CLOSEDEND == 1) report.Write("(10X,'- Close-Ended Pile')");
}

void WritePileType(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,10X,'PILE TYPE : ')");
  switch (m.PILETYPE) {
    case PileType::SteelPipe:
      report.Write("(10X,'Steel pipe pile or ','non-tapered portion of monotube pile')");
      WriteEndCondition(report, m);
      break;
    case PileType::Timber: report.Write("(10X,'Timber pile')"); break;
    case PileType::PrecastConcrete:
      if (m.PERIMETER != 0.0) {
        report.Write("(10X,'Precast concrete pile ','(Square/Rectangular/Orthogonal)')");
      } else {
        report.Write("(10X,'Precast concrete pile (Circular/Tubular)')");
        WriteEndCondition(report, m);
      }
      break;
    case PileType::StepTaper: report.Write("(10X,'Raymond step-taper pile')"); break;
    case PileType::UniformTaper: report.Write("(10X,'Raymond Uniform taper pile')"); break;
    case PileType::HPile: report.Write("(10X,'H-Pile/Steel Pile')"); break;
    case PileType::MonotubeTaper: report.Write("(10X,'Tapered portion of Monotube pile')"); break;
    default: break;
  }
}

bool IsTaperedType(int pileType) {
  return pileType == PileType::Timber || pileType == PileType::StepTaper || pileType == PileType::UniformTaper ||
         pileType == PileType::MonotubeTaper;
}

// Taper angle and the straight and tapered lengths (of the total length as
// written), for the FHWA method only.
void WriteTaper(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  if (m.METHOD(1) != 1 || !IsTaperedType(m.PILETYPE)) return;
  if (m.TAPER > 0.0) report.Write("(10X,'Angle of taper for a tapered pile  (degrees) =',F10.3)", {m.TAPER});
  if (m.ST > 0.0)
    report.Write("(10X,'Pile Straigth Length, ST =',F10.2,1X,A3,/,10X,'Pile Tapered Length, TPL =',F10.2,1X,A3,/)",
                 {m.ST, m.LENUNIT, PileLineValue(deck, "TL") - m.ST, m.LENUNIT});
  else
    report.WriteList({});  // one empty line
}

void WriteTipAveraging(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,10X,' AVERAGE DEPTH TO ESTIMATE TIP RESISTANCE: ')");
  switch (m.TIPAVG) {
    case 0: report.Write("(10X,'- DO NOT AVERAGE TIP RESISTANCE OVER DEPTH')"); break;
    case 1: report.Write("(10X,'- USE 1.5 DIAMETERS ABOVE AND BELOW TIP')"); break;
    case 2: report.Write("(10X,'- USE 3.0 DIAMETERS ABOVE AND BELOW TIP')"); break;
    default: break;
  }
}

// A pile described by its perimeter and tip area rather than its diameters.
bool IsNonCircular(const AnalysisModel& m) {
  return m.PILETYPE == PileType::HPile || (m.PILETYPE == PileType::PrecastConcrete && m.PERIMETER > 0.0);
}

// Modulus label, modulus and the cross-section area or its table.
void WriteAxialStiffness(OutputUnit& report, const AnalysisModel& m) {
  report.Write("(/,10X,'DATA FOR AXIAL STIFFNESS : ')");
  report.Write("(10X,'- MODULUS OF ELASTICITY     =',E10.3,1X,A3)", {m.EMOD, m.MODUNIT});
  if (m.AREAOPT >= 2) {
    report.Write("(10X,'- CROSS SECTION AREA ALONG PILE LENGTH',/,10X,' DIST.,',A3,10X,' AREA,',A3)",
                 {m.LENUNIT, m.AREAUNIT});
    for (int i = 1; i <= m.NAREA; ++i) report.Write("(10X,F10.2,10X,F10.2)", {m.AREADIST(i), m.AREAVAL(i)});
    return;
  }
  report.Write("(10X,'- CROSS SECTION AREA        =',F10.2,1X,A3)", {m.XAREA, m.AREAUNIT});
}

// Pile properties with the total length, the batter angle in degrees, the
// outside diameter and the tip area as written.
void WritePileProperties(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  const double total = PileLineValue(deck, "TL");
  const double od = PileLineValue(deck, "OD");
  const double batter = deck.BATTER;
  if (IsNonCircular(m)) {
    report.Write("(/,10X,'NONCIRCULAR PILE PROPERTIES : ')");
    report.Write(
        "(10X,'- TOTAL PILE LENGTH, TL     =',F10.2,1X,A3,/,10X,'- BATTER ANGLE              =',F10.2,1X,'DEG',/,"
        "10X,'- PILE STICKUP LENGTH, PSL  =',F10.2,1X,A3,/,10X,'- ZERO FRICTION LENGTH, ZFL =',F10.2,1X,A3,/,10X,'- "
        "PERIMETER OF PILE         =',F10.2,1X,A3,/,10X,'- TIP AREA OF PILE          =',F10.2,1X,A3,/,10X,'- "
        "INCREMENT OF PILE LENGTH',/,10X,'  USED IN COMPUTATION       =',F10.2,1X,A3,/,10X,'- PRINTING INCREMENT "
        "       =',I10)",
        {total, m.LENUNIT, batter, m.PSL, m.LENUNIT, m.ZFL, m.LENUNIT, m.PERIMETER, m.DIAUNIT,
         PileLineValue(deck, "TIPAREA"), m.AREAUNIT, m.DZ, m.LENUNIT, m.NPRINT});
    return;
  }
  report.Write("(/,10X,'CIRCULAR PILE PROPERTIES : ')");
  if (m.PILETYPE == PileType::SteelPipe || m.PILETYPE == PileType::PrecastConcrete) {
    report.Write(
        "(10X,'- OUTSIDE DIAMETER, OD      =',F10.2,1X,A3,/,10X,'- INTERNAL DIAMETER, ID     =',F10.2,1X,A3,/,10X,'- "
        "TOTAL PILE LENGTH, TL     =',F10.2,1X,A3,/,10X,'- BATTER ANGLE              =',F10.2,1X,'DEG',/,10X,'- "
        "PILE STICKUP LENGTH, PSL  =',F10.2,1X,A3,/,10X,'- ZERO FRICTION LENGTH, ZFL =',F10.2,1X,A3,/,10X,'- "
        "INCREMENT OF PILE LENGTH',/,10X,'  USED IN COMPUTATION       =',F10.2,1X,A3,/,10X,'- PRINTING INCREMENT "
        "       =',I10)",
        {od, m.DIAUNIT, m.ID, m.DIAUNIT, total, m.LENUNIT, batter, m.PSL, m.LENUNIT, m.ZFL, m.LENUNIT, m.DZ, m.LENUNIT,
         m.NPRINT});
    if (m.CLOSEDEND != 0) return;
    // An enhanced end section is shown unless it spans the whole embedded
    // length (the default lies 1e-7 short of the total length).
    if (m.ENDLEN != m.TL)
      report.Write(
          "(10X,'- LENGTH OF ENHANCED ',/,10X,'  END SECTION               =',F10.2,1X,A3,/,10X,'- INTERNAL "
          "DIAMETER OF ',/,10X,'  ENHANCED END SECTION      =',F10.2,1X,A3)",
          {m.ENDLEN, m.LENUNIT, m.ENDID, m.DIAUNIT});
    switch (m.PLUG) {
      case 0:
        report.Write("(/,10X,'PLUGGED/UNPLUGGED CONDITIONS : ',/,10X,'Internal Pile Plug Calculated by Program')");
        break;
      case 1: report.Write("(/,10X,'PLUGGED/UNPLUGGED CONDITIONS : ',/,10X,'Plugged for open-ended pile')"); break;
      case 2: report.Write("(/,10X,'PLUGGED/UNPLUGGED CONDITIONS : ',/,10X,'Unplugged for open-ended pile')"); break;
      default: break;
    }
    return;
  }
  report.Write(
      "(10X,'- OUTSIDE DIAMETER, OD      =',F10.2,1X,A3,/,10X,'- TOTAL PILE LENGTH, TL     =',F10.2,1X,A3,/,10X,'- "
      "BATTER ANGLE              =',F10.2,1X,'DEG',/,10X,'- PILE STICKUP LENGTH, PSL  =',F10.2,1X,A3,/,10X,'- ZERO "
      "FRICTION LENGTH, ZFL =',F10.2,1X,A3,/,10X,'- INCREMENT OF PILE LENGTH',/,10X,'  USED IN COMPUTATION       "
      "=',F10.2,1X,A3,/,10X,'- PRINTING INCREMENT        =',I10)",
      {od, m.DIAUNIT, total, m.LENUNIT, batter, m.PSL, m.LENUNIT, m.ZFL, m.LENUNIT, m.DZ, m.LENUNIT, m.NPRINT});
}

void WriteTzFactors(OutputUnit& report, const AnalysisModel& m) {
  if (m.TZOPT != 1) return;
  report.Write("(/,/,10X,'TZ FACTORS ALONG DEPTH',/,/,10X,' DEPTH    T-FACTOR     Z-FACTOR   ',/,10X,2X,A3)",
               {m.LENUNIT});
  for (int i = 1; i <= m.NTZ; ++i) report.Write("(10X,F7.2,1X,F8.3,4X,F8.3)", {m.TZDEPTH(i), m.TZT(i), m.TZZ(i)});
}

void WriteQwFactors(OutputUnit& report, const AnalysisModel& m) {
  if (m.QWOPT != 1) return;
  report.Write("(/,/,10X,'QW FACTORS AT PILE TIP',/,/,10X,' Q-FACTOR =  ',F8.3,/,10X,' W-FACTOR =  ',F8.3,/,10X)",
               {m.QFACTOR, m.WFACTOR});
}

}  // namespace

void WriteInputEcho(OutputUnit& report, const InputDeck& deck, const AnalysisModel& m) {
  WriteHeadAndProject(report, m);
  WriteLoadTransferMethod(report, m);
  WriteSelectedMethods(report, m);
  WriteLoading(report, m);
  WritePileType(report, m);
  WriteTaper(report, deck, m);
  WriteTipAveraging(report, m);
  WriteAxialStiffness(report, m);
  WritePileProperties(report, deck, m);
  WriteSoilInformation(report, deck, m);
  WriteMaximumResistance(report, deck, m);
  WriteLrfdFactors(report, deck, m);
  WriteOffshoreSoil(report, deck, m);
  WriteTzParameters(report, deck, m);
  WriteTzFactors(report, m);
  WriteQwFactors(report, m);
}

}  // namespace velko

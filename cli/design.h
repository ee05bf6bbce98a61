// The design answer of a run: for a design load, the shortest penetration at
// which each selected method's capacity meets it, and the pile-head
// settlement under that load on the load-settlement curve.
//
// The capacity a row offers is its ultimate capacity divided by the safety
// factor F (allowable capacity), or multiplied by the resistance factor PHI
// (factored resistance), or the ultimate capacity itself when neither is
// given. Rows are taken in order of pile length; the first row whose capacity
// reaches the load is the crossing, and the penetration is interpolated
// linearly between it and the row before (the first row itself when it
// already reaches the load). When no row reaches the load the answer is "not
// reached". The settlement is interpolated linearly on the pile-head
// load-settlement curve of the method of unit load transfers, which starts at
// zero load and zero movement and runs through the points in order of their
// tip movements; a load above every point of the curve is "not reached". The
// curve belongs to the pile of the input's full length, whatever the
// penetrations found.
#pragma once

#include <string>
#include <vector>

#include "velko/run.h"

namespace velko::cli {

struct DesignRequest {
  double load = 0.0;              // design (working) load, in the run's force unit; > 0
  double safetyFactor = 0.0;      // F >= 1, or 0 when not given
  double resistanceFactor = 0.0;  // 0 < PHI <= 1, or 0 when not given
};

// A message when the request is not usable (load not positive, both factors
// given, a factor out of its range); empty when it is.
std::string DesignRequestError(const DesignRequest& request);

struct MethodDesign {
  std::string name;
  int inputCode = 0;
  bool reached = false;
  double pileLength = 0.0;  // shortest penetration meeting the load (when reached)
  double ultimateAtFullLength = 0.0;
  double capacityAtFullLength = 0.0;  // the capacity the load is compared with, at the full length
};

struct DesignAnswer {
  DesignRequest request;
  std::string basis;                  // "allowable", "factored" or "ultimate"
  bool tension = false;               // the load pulls: the head movement is an uplift
  std::vector<MethodDesign> methods;  // every selected method, in the order of the input codes
  bool settlementComputed = false;    // there is a load-settlement curve
  std::string settlementMethod;
  int settlementMethodCode = 0;
  bool settlementReached = false;
  double headSettlement = 0.0;  // at the design load (when reached)
  double fullPileLength = 0.0;  // the pile length of the load-settlement curve
};

// The capacity a row offers under the request's factor.
double DesignCapacity(double ultimate, const DesignRequest& request);

// The design answer of a completed run.
DesignAnswer Design(const RunResult& result, const DesignRequest& request);

// The answer as text for the console, in the run's units.
std::string DesignText(const DesignAnswer& answer, const UnitNames& units);

}  // namespace velko::cli

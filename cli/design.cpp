#include "design.h"

#include <cmath>

#include "printf_format.h"
#include "quantities.h"
#include "summary.h"

namespace velko::cli {

namespace {

// x where the line through (x0, y0) and (x1, y1) reaches y; x1 when the two
// values are equal.
double Interpolate(double x0, double y0, double x1, double y1, double y) {
  if (!(y1 > y0)) return x1;
  return x0 + (y - y0) / (y1 - y0) * (x1 - x0);
}

MethodDesign DesignOf(const MethodResult& m, const DesignRequest& request) {
  MethodDesign d;
  d.name = m.name;
  d.inputCode = m.inputCode;
  d.ultimateAtFullLength = m.rows.back().ultimateCapacity;
  d.capacityAtFullLength = DesignCapacity(d.ultimateAtFullLength, request);
  for (std::size_t j = 0; j < m.rows.size(); ++j) {
    const double capacity = DesignCapacity(m.rows[j].ultimateCapacity, request);
    if (!std::isfinite(capacity) || capacity < request.load) continue;
    d.reached = true;
    d.pileLength = m.rows[j].pileLength;
    if (j > 0) {
      const CapacityRow& before = m.rows[j - 1];
      d.pileLength = Interpolate(before.pileLength, DesignCapacity(before.ultimateCapacity, request),
                                 m.rows[j].pileLength, capacity, request.load);
    }
    break;
  }
  return d;
}

}  // namespace

std::string DesignRequestError(const DesignRequest& r) {
  if (!std::isfinite(r.load) || r.load <= 0.0) return "--design-load: the design load must be a positive number";
  if (r.safetyFactor != 0.0 && r.resistanceFactor != 0.0)
    return "--safety-factor and --resistance-factor: give one of them, not both";
  if (r.safetyFactor != 0.0 && !(r.safetyFactor >= 1.0 && std::isfinite(r.safetyFactor)))
    return "--safety-factor: a safety factor is a number of at least 1";
  if (r.resistanceFactor != 0.0 && !(r.resistanceFactor > 0.0 && r.resistanceFactor <= 1.0))
    return "--resistance-factor: a resistance factor is a number above 0 and at most 1";
  return {};
}

double DesignCapacity(double ultimate, const DesignRequest& request) {
  if (request.safetyFactor != 0.0) return ultimate / request.safetyFactor;
  if (request.resistanceFactor != 0.0) return ultimate * request.resistanceFactor;
  return ultimate;
}

DesignAnswer Design(const RunResult& result, const DesignRequest& request) {
  DesignAnswer a;
  a.request = request;
  a.basis = request.safetyFactor != 0.0 ? "allowable" : request.resistanceFactor != 0.0 ? "factored" : "ultimate";
  a.tension = !result.methods.empty() && result.methods.front().tension;
  for (const MethodResult& m : result.methods) {
    if (m.selected && !m.rows.empty()) a.methods.push_back(DesignOf(m, request));
    if (!m.rows.empty()) a.fullPileLength = m.rows.back().pileLength;
  }
  const SettlementResult& s = result.settlement;
  a.settlementMethod = LoadTransferName(s);
  a.settlementMethodCode = s.methodInputCode;
  a.settlementComputed = s.computed && !s.loadSettlement.empty();
  if (a.settlementComputed) {
    double load = 0.0;
    double movement = 0.0;
    for (const LoadSettlementRow& p : s.loadSettlement) {
      if (std::isfinite(p.headLoad) && std::isfinite(p.headMovement) && p.headLoad >= request.load) {
        a.settlementReached = true;
        a.headSettlement = Interpolate(movement, load, p.headMovement, p.headLoad, request.load);
        break;
      }
      load = p.headLoad;
      movement = p.headMovement;
    }
  }
  return a;
}

std::string DesignText(const DesignAnswer& a, const UnitNames& u) {
  const DesignRequest& r = a.request;
  std::string basis = "ultimate capacity";
  if (a.basis == "allowable") basis = Format("allowable capacity = ultimate / %.2f", r.safetyFactor);
  if (a.basis == "factored") basis = Format("factored resistance = %.2f x ultimate", r.resistanceFactor);
  std::string out = Format("design load %s; capacity compared: %s\n", Force(r.load, u).c_str(), basis.c_str());
  out += Format("%-28s %22s %24s\n", "method", "shortest penetration", "capacity at full length");
  for (const MethodDesign& m : a.methods) {
    const std::string length = m.reached ? Length(m.pileLength, u) : std::string("not reached");
    out += Format("%-28s %22s %24s\n", m.name.c_str(), length.c_str(), Force(m.capacityAtFullLength, u).c_str());
  }
  if (a.settlementComputed) {
    const std::string settlement =
        a.settlementReached ? Movement(a.headSettlement, u) : std::string("not reached (load above the curve)");
    out += Format("pile-head %s at %s on the %s load-settlement curve (pile length %s): %s\n",
                  a.tension ? "uplift" : "settlement", Force(r.load, u).c_str(), a.settlementMethod.c_str(),
                  Length(a.fullPileLength, u).c_str(), settlement.c_str());
  } else {
    out += a.tension ? "pile-head uplift: no load-settlement curve was computed\n"
                     : "pile-head settlement: no load-settlement curve was computed\n";
  }
  return out;
}

}  // namespace velko::cli

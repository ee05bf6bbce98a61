#include "summary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace velko::cli {

namespace {

std::string Format(const char* layout, auto... values) {
  char buf[512];
  std::snprintf(buf, sizeof buf, layout, values...);
  return buf;
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The load-settlement point of the largest head load; null when none.
const LoadSettlementRow* LargestLoadPoint(const SettlementResult& s) {
  const LoadSettlementRow* best = nullptr;
  for (const LoadSettlementRow& p : s.loadSettlement)
    if (best == nullptr || p.headLoad > best->headLoad) best = &p;
  return best;
}

}  // namespace

std::vector<std::string> RunMessages(const RunResult& result) {
  std::vector<std::string> lines;
  for (std::size_t i = result.firstRunMessage; i < result.messages.size(); ++i)
    if (!IsBlank(result.messages[i])) lines.push_back(Trim(result.messages[i]));
  return lines;
}

std::string SummaryTable(const RunResult& result) {
  const UnitNames& u = result.units;
  const bool tension = !result.methods.empty() && result.methods.front().tension;
  std::string out;
  out += Format("%-28s %10s %12s %14s %12s\n", "method", "length", "ultimate", "skin friction",
                tension ? "self weight" : "end bearing");
  out += Format("%-28s %10s %12s %14s %12s\n", "", u.length.c_str(), u.force.c_str(), u.force.c_str(), u.force.c_str());
  for (const MethodResult& m : result.methods) {
    if (!m.selected || m.rows.empty()) continue;
    const CapacityRow& r = m.rows.back();
    out += Format("%-28s %10.2f %12.1f %14.1f %12.1f\n", m.name.c_str(), r.pileLength, r.ultimateCapacity,
                  r.skinFriction, r.endBearing);
  }
  if (const LoadSettlementRow* p = LargestLoadPoint(result.settlement)) {
    out += Format("pile-head settlement at the largest load (%.4g %s, %s): %.4g %s\n", p->headLoad, u.force.c_str(),
                  result.settlement.methodName.c_str(), p->headMovement, u.movement.c_str());
  }
  return out;
}

std::string BatchTable(const std::vector<std::string>& inputs, const std::vector<RunResult>& results) {
  int width = 30;
  for (const std::string& input : inputs)
    width = std::max(width, static_cast<int>(std::filesystem::path(input).filename().string().size()) + 1);
  std::string out = Format("%-*s %-10s %-24s %12s %14s %14s\n", width, "input", "status", "method", "length",
                           "ultimate", "settlement");
  for (std::size_t i = 0; i < results.size(); ++i) {
    const RunResult& r = results[i];
    const std::string name = std::filesystem::path(inputs[i]).filename().string();
    if (r.status != kRunCompleted) {
      out += Format("%-*s %-10s %s\n", width, name.c_str(), "stopped", r.stop.text.c_str());
      continue;
    }
    const UnitNames& u = r.units;
    const LoadSettlementRow* p = LargestLoadPoint(r.settlement);
    const std::string settlement = p != nullptr ? Format("%.4g %s", p->headMovement, u.movement.c_str()) : "-";
    bool any = false;
    for (const MethodResult& m : r.methods) {
      if (!m.selected || m.rows.empty()) continue;
      const CapacityRow& row = m.rows.back();
      const std::string length = Format("%.2f %s", row.pileLength, u.length.c_str());
      const std::string ultimate = Format("%.1f %s", row.ultimateCapacity, u.force.c_str());
      out += Format("%-*s %-10s %-24s %12s %14s %14s\n", width, any ? "" : name.c_str(), any ? "" : "completed",
                    m.name.c_str(), length.c_str(), ultimate.c_str(), any ? "" : settlement.c_str());
      any = true;
    }
    if (!any) out += Format("%-*s %-10s %s\n", width, name.c_str(), "completed", "(no method selected)");
  }
  return out;
}

}  // namespace velko::cli

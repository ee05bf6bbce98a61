#include "summary.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "printf_format.h"
#include "quantities.h"

namespace velko::cli {

namespace {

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

MethodSummary LastRow(const MethodResult& m) {
  const CapacityRow& r = m.rows.back();
  return MethodSummary{m.name, m.inputCode, m.selected, r.pileLength, r.ultimateCapacity, r.skinFriction, r.endBearing};
}

std::string MethodLabel(const MethodSummary& m) {
  if (!m.computed) return m.name + " (not computed)";
  return m.selected ? m.name : m.name + " (not selected)";
}

// A table line without the blanks that pad its last column.
std::string Line(std::string line) {
  while (line.size() > 1 && line[line.size() - 2] == ' ') line.erase(line.size() - 2, 1);
  return line;
}

std::string Settlement(const RunSummary& s) { return Movement(s.settlementAtLargestLoad, s.units); }

}  // namespace

std::string LoadTransferName(const SettlementResult& s) {
  return s.methodName.empty() ? "load-transfer code " + std::to_string(s.methodInputCode) : s.methodName;
}

std::vector<std::string> RunMessages(const RunResult& result) {
  std::vector<std::string> lines;
  for (std::size_t i = result.firstRunMessage; i < result.messages.size(); ++i)
    if (!IsBlank(result.messages[i])) lines.push_back(Trim(result.messages[i]));
  return lines;
}

RunSummary Summarize(const std::string& input, const RunResult& result) {
  RunSummary s;
  s.input = input;
  s.status = result.status;
  s.units = result.units;
  if (result.status != kRunCompleted) {
    s.stopReason = result.stop.text;
    return s;
  }
  s.tension = !result.methods.empty() && result.methods.front().tension;
  const SettlementResult& st = result.settlement;
  const MethodResult* loadTransfer = nullptr;
  for (const MethodResult& m : result.methods) {
    if (m.rows.empty()) continue;
    if (m.selected) s.methods.push_back(LastRow(m));
    if (m.inputCode == st.methodInputCode) loadTransfer = &m;
  }
  if (loadTransfer != nullptr && !loadTransfer->selected) s.methods.push_back(LastRow(*loadTransfer));
  if (const LoadSettlementRow* p = LargestLoadPoint(st); st.computed && p != nullptr) {
    s.settled = true;
    s.settlementMethodCode = st.methodInputCode;
    s.settlementMethod = LoadTransferName(st);
    if (loadTransfer == nullptr) {
      // The code of unit load transfers names no computed method: a line of
      // its own carries the settlement.
      constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
      s.methods.push_back(
          MethodSummary{s.settlementMethod, st.methodInputCode, false, kNone, kNone, kNone, kNone, false});
    }
    s.largestLoad = p->headLoad;
    s.settlementAtLargestLoad = p->headMovement;
  }
  return s;
}

std::string SummaryTable(const RunSummary& s) {
  const UnitNames& u = s.units;
  std::string out;
  out += Format("%-28s %12s %14s %14s %14s\n", "method", "length", "ultimate", "skin friction",
                s.tension ? "self weight" : "end bearing");
  for (const MethodSummary& m : s.methods) {
    const std::string name = MethodLabel(m);
    out +=
        Format("%-28s %12s %14s %14s %14s\n", name.c_str(), Length(m.pileLength, u).c_str(),
               Force(m.ultimateCapacity, u).c_str(), Force(m.skinFriction, u).c_str(), Force(m.endBearing, u).c_str());
  }
  if (s.settled) {
    const char* what = s.tension ? "uplift" : "settlement";
    out += Format("pile-head %s at the largest load, %s, on the %s load-transfer curves: %s\n", what,
                  Force(s.largestLoad, u).c_str(), s.settlementMethod.c_str(), Settlement(s).c_str());
  }
  return out;
}

std::string BatchTable(const std::vector<RunSummary>& runs) {
  int width = 30;
  for (const RunSummary& r : runs)
    width = std::max(width, static_cast<int>(std::filesystem::path(r.input).filename().string().size()) + 1);
  std::string out = Format("%-*s %-10s %-28s %12s %14s %14s\n", width, "input", "status", "method", "length",
                           "ultimate", "settlement");
  for (const RunSummary& r : runs) {
    const std::string name = std::filesystem::path(r.input).filename().string();
    if (r.status != kRunCompleted) {
      out += Format("%-*s %-10s %s\n", width, name.c_str(), "stopped", r.stopReason.c_str());
      continue;
    }
    const UnitNames& u = r.units;
    bool first = true;
    for (const MethodSummary& m : r.methods) {
      const bool carriesSettlement = r.settled && m.inputCode == r.settlementMethodCode;
      const std::string method = MethodLabel(m);
      out += Line(Format("%-*s %-10s %-28s %12s %14s %14s\n", width, first ? name.c_str() : "",
                         first ? "completed" : "", method.c_str(), Length(m.pileLength, u).c_str(),
                         Force(m.ultimateCapacity, u).c_str(), carriesSettlement ? Settlement(r).c_str() : ""));
      first = false;
    }
    if (first) out += Format("%-*s %-10s %s\n", width, name.c_str(), "completed", "(no method selected)");
  }
  return out;
}

}  // namespace velko::cli

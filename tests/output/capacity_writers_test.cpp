// The capacity results written from finished tables in the run's order: the
// notices of every computed method, the tables of the selected ones, the
// General notice in the place of its table, and the end before the table the
// computation stopped at.
#include "output/capacity_writers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "capacity/method_description.h"
#include "support/captured_run.h"

namespace velko {
namespace {

// One-row tables of every method but General (no user unit values), with
// FHWA, USACE, API RP-2A, ICP/MTD, UWA and General selected. Notices: one of
// Revised Lambda (to show the classic group's order), two of ICP/MTD, one of
// Fugro 2004 (computed, not selected) and one of UWA.
void FillTables(AnalysisModel& m) {
  m.UNITS = 1;
  SetUnitLabels(m);
  m.NROWS = 1;
  m.NPRINT = 1;
  m.NPRINTROWS = 1;
  m.DZ = 1.0;
  for (MethodId id : kAllMethods) {
    if (id == MethodId::General) continue;
    CapacityTable& t = m.TABLE(id);
    t.computed = true;
    t.SKINF(1) = 10.0 * Index(id);
    t.ENDB(1) = 1.0;
    t.ULT(1) = t.SKINF(1) + 1.0;
  }
  for (InputCode code :
       {InputCode::Fhwa, InputCode::Usace, InputCode::Api, InputCode::Icp, InputCode::Uwa, InputCode::General})
    m.METHOD(Index(code)) = 1;
  m.TABLE(MethodId::Lambda).noPlasticityNotices = 1;
  m.TABLE(MethodId::Icp).noPlasticityNotices = 2;
  m.TABLE(MethodId::Fugro).noPlasticityNotices = 1;
  m.TABLE(MethodId::Uwa).noPlasticityNotices = 1;
}

// The report as a sequence: "notice" for a "no plasticity index" line,
// "general" for the General method's notice, a method's short name for the
// title line of its table.
std::vector<std::string> Sequence(const std::string& report) {
  std::vector<std::string> out;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("NO DATA FOUND FOR PLASTIC INDEX") != std::string::npos) out.emplace_back("notice");
    if (line.find("GENERAL METHOD: NO USER UNIT") != std::string::npos) out.emplace_back("general");
    for (const MethodDescription* d : MethodTable())
      if (line.find(d->title) != std::string::npos) out.emplace_back(d->name);
  }
  return out;
}

int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(CapacityWriters, NoticesTablesAndStopInTheRunsOrder) {
  const std::vector<std::string> all = {"general", "notice",  "FHWA",   "USACE",  "API RP-2A", "notice",
                                        "notice",  "ICP/MTD", "notice", "notice", "UWA"};
  struct Case {
    const char* name;
    std::optional<MethodId> stopBefore;
    std::size_t written;  // leading entries of `all` that are written
    int tables;           // tables written, one graphic record each
  };
  const Case cases[] = {
      {"no stop", std::nullopt, all.size(), 5},
      // The classic group's notices come before its first table.
      {"stop before USACE", MethodId::Usace, 3, 1},
      // An in-turn method's notices come before its table's check.
      {"stop before UWA", MethodId::Uwa, all.size() - 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CapturedRun run;
    FillTables(run.m);
    CapacityResults results;
    results.tableCount = 6;
    results.noUserUnitValues = true;
    results.stopBefore = c.stopBefore;
    WriteCapacityResults({run.report, run.graphic}, run.m, results);
    const std::vector<std::string> expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.written));
    EXPECT_EQ(Sequence(run.reportText.str()), expected);
    EXPECT_EQ(LineCount(run.graphicText.str()), 1 + c.tables);
    int headerCount = 0;
    std::istringstream(run.graphicText.str()) >> headerCount;
    EXPECT_EQ(headerCount, 6);
  }
}

}  // namespace
}  // namespace velko

#include "report/output_unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "report/format_layout_table.h"

#include "core/internal_error.h"

namespace velko {
namespace {

TEST(OutputUnit, OpenUnitWritesEachRecordOnce) {
  std::ostringstream os;
  OutputUnit unit(&os);
  ASSERT_TRUE(unit.IsOpen());
  unit.Write("(2X,I3,F6.2)", {7, 1.5});
  unit.Write("(/)");
  unit.WriteList({4, 2});
  unit.WriteRaw("raw");
  EXPECT_EQ(os.str(), "    7  1.50\n\n\n           4           2\nraw");
}

TEST(OutputUnit, UnitThatIsNotOpenWritesNothing) {
  OutputUnit never;
  EXPECT_FALSE(never.IsOpen());
  never.Write("('A')");
  never.WriteList({1});
  never.WriteRaw("x");

  std::ostringstream os;
  OutputUnit unit(&os);
  unit.Write("('A')");
  unit.Detach();
  EXPECT_FALSE(unit.IsOpen());
  unit.Write("('B')");
  unit.WriteList({1});
  unit.WriteRaw("x");
  unit.Attach(&os);
  unit.Write("('C')");
  EXPECT_EQ(os.str(), "A\nC\n");
}

// Parsed layouts are found by their address and text: a layout built at run
// time in the same buffer with a different text must not reuse the earlier
// parse.
TEST(OutputUnit, LayoutsBuiltAtRunTimeAreParsedByTheirText) {
  std::ostringstream os;
  OutputUnit unit(&os);
  char layout[] = "(F9.2)";
  unit.Write(layout, {1.5});
  layout[1] = 'E';  // same pointer and length, other text: "(E9.2)"
  unit.Write(layout, {1.5});
  const std::string again = std::string("(F9") + ".2)";
  unit.Write(again, {2.25});
  OutputUnit copy = unit;  // a copied unit writes the same
  copy.Write(layout, {-1.5});
  EXPECT_EQ(os.str(), "     1.50\n 0.15E+01\n     2.25\n-0.15E+01\n");
  // A malformed layout is refused every time, not stored as parsed.
  EXPECT_THROW(unit.Write("(F6.2"), InternalError);
  EXPECT_THROW(unit.Write("(F6.2", {1.0}), InternalError);
}

TEST(OutputUnit, NaNAndInfinitiesAreRefusedBeforeAnythingIsWritten) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::ostringstream os;
  OutputUnit unit(&os);
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(unit.Write("(F8.2,E12.4)", {1.0, bad}), InternalError);
    EXPECT_THROW(unit.WriteList({2, bad}), InternalError);
  }
  EXPECT_EQ(os.str(), "");
  try {
    unit.Write("(3X,F8.2)", {kNaN});
    ADD_FAILURE() << "a NaN was written";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "a result that is not a finite number (nan) was to be written with the layout (3X,F8.2)");
  }
  // The largest finite values still go through, as asterisks when too wide.
  unit.Write("(F8.2)", {std::numeric_limits<double>::max()});
  EXPECT_EQ(os.str(), "********\n");
}

// A stream buffer with a put area of `room` characters that passes full
// areas on to `taken`, and refuses everything beyond `limit` characters.
class SmallBuffer : public std::streambuf {
 public:
  explicit SmallBuffer(std::size_t room, std::size_t limit = std::string::npos) : area_(room), limit_(limit) {
    setp(area_.data(), area_.data() + area_.size());
  }
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (Drain() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (area_.empty()) {  // no put area: character by character
      if (taken.size() + 1 > limit_) return traits_type::eof();
      taken.push_back(traits_type::to_char_type(c));
      return c;
    }
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain(); }

 private:
  int Drain() {
    const auto n = static_cast<std::size_t>(pptr() - pbase());
    if (taken.size() + n > limit_) return -1;
    taken.append(pbase(), n);
    setp(area_.data(), area_.data() + area_.size());
    return 0;
  }
  std::vector<char> area_;
  std::size_t limit_;
};

// Records go straight into the stream buffer's free space when they fit and
// through sputn when they do not (or when the buffer has no free space at
// all): either way the stream receives exactly the formatted characters, in
// order.
TEST(OutputUnit, RecordsReachTheStreamBufferWholeAndInOrder) {
  for (const std::size_t room : {0, 1, 7, 40, 4096}) {
    SCOPED_TRACE(room);
    SmallBuffer sb(room);
    std::ostream os(&sb);
    OutputUnit unit(&os);
    std::string want;
    for (int i = 0; i < 200; ++i) {
      const double v = i * 1.25 - 40.0;
      unit.Write("(8X,I5,F10.2,E16.4,1X,A)", {i, v, v * 1e5, std::string(static_cast<std::size_t>(i % 60), 'x')});
      FormatRecords(want, "(8X,I5,F10.2,E16.4,1X,A)",
                    {i, v, v * 1e5, std::string(static_cast<std::size_t>(i % 60), 'x')});
      unit.Write("('',2(''),A,I3)", {"", i});  // empty texts write nothing
      FormatRecords(want, "('',2(''),A,I3)", {"", i});
      unit.WriteRaw("|");
      want += "|";
    }
    os.flush();
    EXPECT_EQ(sb.taken, want);
    EXPECT_TRUE(os.good());
  }
}

// A record whose formatting fails is not written at all, not even the part
// formatted before the fault; a stream that is not good receives nothing and
// a stream buffer that takes less than the record sets badbit.
TEST(OutputUnit, FailedRecordsAndStreamsWriteNothing) {
  SmallBuffer sb(8);
  std::ostream os(&sb);
  OutputUnit unit(&os);
  unit.Write("('ok')");
  EXPECT_THROW(unit.Write("(3A5,I5)", {"a", "b", "c", 1.5}), InternalError);  // past the free space, then a fault
  EXPECT_THROW(unit.Write("(A2,I5)", {"a", 1.5}), InternalError);             // within the free space
  unit.Write("('end')");
  os.flush();
  EXPECT_EQ(sb.taken, "ok\nend\n");

  std::ostringstream failed;
  failed.setstate(std::ios_base::failbit);
  OutputUnit failedUnit(&failed);
  failedUnit.Write("(I5)", {1});
  EXPECT_THROW(failedUnit.Write("(F6.2"), InternalError);  // the same checks as on a good stream
  EXPECT_EQ(failed.str(), "");

  SmallBuffer refusing(4, 5);
  std::ostream full(&refusing);
  OutputUnit fullUnit(&full);
  fullUnit.Write("('0123456789')");
  EXPECT_TRUE(full.bad());
}

// Once the process's table of parsed layouts is full, further layouts are
// parsed on every write and still come out right, as do those stored before.
TEST(OutputUnit, LayoutsBeyondAFullTableStillWrite) {
  std::vector<std::string> layouts;
  for (int i = 0; i < kMaxLayouts + 50; ++i) layouts.push_back("(I5,'" + std::to_string(i) + "')");
  std::ostringstream os;
  OutputUnit unit(&os);
  std::string want;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < layouts.size(); i += 7) {
      unit.Write(layouts[i], {static_cast<int>(i)});
      want += std::string(5 - std::to_string(i).size(), ' ') + std::to_string(i) + std::to_string(i) + "\n";
    }
  }
  EXPECT_EQ(os.str(), want);
}

// Threads that meet the same layouts for the first time at once, each from its
// own copy and from shared constants, write what a single thread writes.
TEST(OutputUnit, ConcurrentFirstWritesOfTheSameLayouts) {
  constexpr int kThreads = 8;
  auto work = [](std::ostringstream& os) {
    OutputUnit unit(&os);
    for (int i = 0; i < 300; ++i) {
      const std::string own = "(I4,'-',F8." + std::to_string(i % 5) + ")";
      unit.Write(own, {i, i / 7.0});
      unit.Write("(E12.4,I6)", {i * 1e-3, -i});
    }
  };
  std::ostringstream serial;
  work(serial);
  std::vector<std::ostringstream> outs(kThreads);
  std::vector<std::thread> threads;
  for (auto& os : outs) threads.emplace_back(work, std::ref(os));
  for (auto& t : threads) t.join();
  for (const auto& os : outs) EXPECT_EQ(os.str(), serial.str());
}

}  // namespace
}  // namespace velko

#include "report/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/fixed_array.h"
#include "core/internal_error.h"
#include "support/text.h"

namespace velko {
namespace {

std::string Fmt(std::string_view layout, std::initializer_list<FmtItem> items = {}) {
  std::string out;
  FormatRecords(out, layout, items);
  return out;
}

using test::Blanks;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One descriptor, one item, one record.
struct FieldCase {
  const char* layout;
  FmtItem item;
  const char* want;  // without the record end
};

void CheckFields(const FieldCase* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const FieldCase& c = cases[i];
    EXPECT_EQ(Fmt(c.layout, {c.item}), std::string(c.want) + "\n") << "layout " << c.layout << ", case " << i;
  }
}

TEST(FormatFixed, RoundsPadsAndOverflows) {
  const FieldCase cases[] = {
      {"(F6.2)", 0.5, "  0.50"},
      {"(F4.2)", 0.5, "0.50"},
      {"(F3.2)", 0.5, ".50"},  // one short: leading zero dropped
      {"(F5.2)", -0.5, "-0.50"},
      {"(F4.2)", -0.5, "-.50"},
      {"(F2.2)", 0.5, "**"},  // even without the zero it does not fit
      {"(F8.2)", -1234.567, "-1234.57"},
      {"(F6.3)", 9.9996, "10.000"},  // rounding carries into a new digit
      {"(F5.3)", 9.9996, "*****"},
      {"(F5.2)", 2.675, " 2.67"},   // the stored double is below 2.675
      {"(F5.2)", -0.001, " 0.00"},  // rounds to zero: no minus sign
      {"(F5.2)", -0.0, " 0.00"},
      {"(F5.0)", 12.3, "  12."},
      {"(F3.0)", -0.4, " 0."},
      {"(F7.2)", 1.0e6, "*******"},
      {"(F7.2)", 1.0e300, "*******"},
      {"(F7.2)", kNaN, "*******"},
      {"(F7.2)", kInf, "*******"},
      {"(F7.2)", -kInf, "*******"},
      {"(F6.2)", 3, "  3.00"},  // an integer item is taken as its value
  };
  CheckFields(cases, std::size(cases));
}

TEST(FormatExponent, MantissaBelowOneWithSignedExponent) {
  const FieldCase cases[] = {
      {"(E10.4)", 12344.0, "0.1234E+05"},
      {"(E11.4)", -12344.0, "-0.1234E+05"},
      {"(E10.4)", -12344.0, "-.1234E+05"},  // one short: leading zero dropped
      {"(E9.4)", -12344.0, "*********"},
      {"(E10.4)", 0.0, "0.0000E+00"},
      {"(E10.4)", -0.0, "0.0000E+00"},
      {"(E10.4)", 0.99995, "0.1000E+01"},  // rounding carries into the exponent
      {"(E8.1)", 0.96, " 0.1E+01"},
      {"(E10.4)", 1.5e-7, "0.1500E-06"},
      {"(E9.2)", 9999999.0, " 0.10E+08"},
      {"(E10.3)", 29000.0, " 0.290E+05"},
      {"(E10.3)", 5, " 0.500E+01"},
      {"(E10.4)", 1.234e99, "0.1234+100"},  // three exponent digits take the E's place
      {"(E10.4)", 1.234e-101, "0.1234-100"},
      {"(E10.4)", 1.0e300, "0.1000+301"},
      {"(E11.4E3)", 12344.0, "0.1234E+005"},
      {"(E12.4E3)", 1.234e99, " 0.1234E+100"},
      {"(E17.4E3)", -1.25e-3, "     -0.1250E-002"},
      {"(E10.4E1)", 1.234e10, "**********"},  // exponent 11 needs two digits
      {"(E10.4)", kNaN, "**********"},
      {"(E10.4)", -kInf, "**********"},
  };
  CheckFields(cases, std::size(cases));
}

TEST(FormatInteger, WidthMinimumDigitsAndOverflow) {
  const FieldCase cases[] = {
      {"(I5)", 42, "   42"},
      {"(I5)", -42, "  -42"},
      {"(I3)", 0, "  0"},
      {"(I2.2)", 5, "05"},
      {"(I4.3)", -5, "-005"},
      {"(I3.0)", 0, "   "},
      {"(I3)", 1234, "***"},
      {"(I3)", -100, "***"},
      {"(I20)", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  CheckFields(cases, std::size(cases));
}

TEST(FormatText, CutRightJustifiedOrOwnLength) {
  Text<5> padded;
  padded.Set("AB");
  const FieldCase cases[] = {
      {"(A3)", "ABCDE", "ABC"}, {"(A7)", "ABC", "    ABC"},  {"(A3)", "ABC", "ABC"}, {"(A)", "AB C ", "AB C "},
      {"(A)", "", ""},          {"(A7)", padded, "  AB   "},  // a text field keeps its trailing blanks
  };
  CheckFields(cases, std::size(cases));
}

TEST(FormatItems, WrongKindOfItemIsAnInternalError) {
  const FieldCase cases[] = {
      {"(I5)", 1.5, ""},   {"(A5)", 1.5, ""},    {"(A5)", 3, ""},
      {"(F5.1)", "x", ""}, {"(E10.3)", "x", ""}, {"(I5)", "x", ""},
  };
  for (const FieldCase& c : cases) EXPECT_THROW(Fmt(c.layout, {c.item}), InternalError) << c.layout;
}

TEST(FormatLayout, MalformedLayoutIsAnInternalError) {
  const char* bad[] = {"F5.1", "(F5.1", "(F5.1))", "(F5)",    "(Q5)", "('abc)",  "(F5.1,)", "(,F5.1)", "(F5.1,,I2)",
                       "()",   "(X)",   "(I2.3)",  "(E10.0)", "(A0)", "(3'ab')", "(2(I2)",  "(F5.1X)"};
  for (const char* layout : bad) EXPECT_THROW(Fmt(layout, {1.0}), InternalError) << layout;
}

TEST(FormatLayout, LiteralsBlanksRepeatsAndGroups) {
  EXPECT_EQ(Fmt("(5X,73('='))"), Blanks(5) + std::string(73, '=') + "\n");
  EXPECT_EQ(Fmt("('it''s',1X,\"say \"\"hi\"\"\")"), "it's say \"hi\"\n");
  // Blanks between descriptors do not count; blanks inside quotes do.
  EXPECT_EQ(Fmt("( 2X , ' A B ' , I3 )", {7}), "   A B   7\n");
  EXPECT_EQ(Fmt("(3I3)", {1, 2, 3}), "  1  2  3\n");
  EXPECT_EQ(Fmt("(2(I2,1X,2('-')))", {1, 2}), " 1 -- 2 --\n");
  EXPECT_EQ(Fmt("(i2, a2, f4.1, e8.1)", {1, "ab", 2.5, 2.6}), " 1ab 2.5 0.3E+01\n");
  // An exponent-form descriptor is not swallowed by the next E descriptor.
  EXPECT_EQ(Fmt("(E8.1E1,E8.1)", {2.6, 2.6}), "  0.3E+1 0.3E+01\n");
}

TEST(FormatLayout, SlashesEndRecords) {
  EXPECT_EQ(Fmt("(/)"), "\n\n");
  EXPECT_EQ(Fmt("(/,/)"), "\n\n\n");
  EXPECT_EQ(Fmt("(//)"), "\n\n\n");
  EXPECT_EQ(Fmt("(/,/,/)"), "\n\n\n\n");
  EXPECT_EQ(Fmt("(5X,'A',/)"), "     A\n\n");
  EXPECT_EQ(Fmt("(/,10X,'B')"), "\n" + Blanks(10) + "B\n");
  EXPECT_EQ(Fmt("('A'/'B'2/'C')"), "A\nB\n\nC\n");
}

TEST(FormatLayout, DollarKeepsTheLineOpen) {
  std::string out = "keep:";  // output is appended to what the caller holds
  FormatRecords(out, "(' ',$)", {});
  FormatRecords(out, "(' ',$)", {});
  FormatRecords(out, "('*',$)", {});
  FormatRecords(out, "('*',$)", {});
  FormatListRecord(out, {});
  EXPECT_EQ(out, "keep:  **\n");
  // Only a "$" acted on last holds the record open.
  EXPECT_EQ(Fmt("('A',$,'B')"), "AB\n");
  EXPECT_EQ(Fmt("('A',$,I3)"), "A");
  EXPECT_EQ(Fmt("(I3,$)", {1, 2}), "  1\n  2");
}

TEST(FormatLayout, OutputStopsAtTheFirstDataDescriptorWithoutItem) {
  EXPECT_EQ(Fmt("(10X,F7.2,1X,A3,F5.1)", {1.5}), Blanks(10) + "   1.50 \n");
  EXPECT_EQ(Fmt("('A',I5,'B')"), "A\n");
  EXPECT_EQ(Fmt("(I5)"), "\n");
  EXPECT_EQ(Fmt("(/,10X,'PROJECT',/,10X,A5)"), "\n" + Blanks(10) + "PROJECT\n" + Blanks(10) + "\n");
  EXPECT_EQ(Fmt("(3I3,'!')", {1, 2}), "  1  2\n");
}

TEST(FormatLayout, LeftoverItemsRevertToTheLastTopLevelGroup) {
  EXPECT_EQ(Fmt("(I3)", {1, 2, 3}), "  1\n  2\n  3\n");
  // Control goes back to 2(1X,I2) with its repeat count, through to the end.
  EXPECT_EQ(Fmt("('X',I2,2(1X,I2),'!')", {1, 2, 3, 4, 5, 6, 7}), "X 1  2  3!\n  4  5!\n  6  7!\n");
  EXPECT_EQ(Fmt("('X',I2,2(1X,I2),'!')", {1, 2, 3, 4, 5, 6}), "X 1  2  3!\n  4  5!\n  6 \n");
  EXPECT_EQ(Fmt("(2(I1,'a'),3(I1,'b'),'|')", {1, 2, 3, 4, 5, 6}), "1a2a3b4b5b|\n6b\n");
  // A group of literals as the place to go back to.
  EXPECT_EQ(Fmt("(I1,2('ab'),I1)", {1, 2, 3, 4}), "1abab2\nabab3\nabab4\n");
  // The top-level group, not the innermost one.
  EXPECT_EQ(Fmt("(I1,(I1,(I1,'x')),'|')", {1, 2, 3, 4, 5}), "123x|\n45x|\n");
  // Leftover items with nothing to take them are a programming fault.
  EXPECT_THROW(Fmt("('A')", {1}), InternalError);
  EXPECT_THROW(Fmt("(I2,2('-'))", {1, 2}), InternalError);
}

TEST(FormatLayout, NestedRepeatsThatWouldRunAwayAreAnInternalError) {
  const char* runaway[] = {
      "(9999(9999(9999(99X))))",      // 10^14 blanks
      "(9999(9999(9999/)))",          // 10^12 record ends
      "(9999(9999(9999(9999($)))))",  // no output at all, 10^16 steps
      "(I1,9999(9999(9999('x'))))",   // only after the first item
  };
  for (const char* layout : runaway) EXPECT_THROW(Fmt(layout, {1}), InternalError) << layout;
  // Large but bounded repeats still write.
  EXPECT_EQ(Fmt("(100(100('x')))").size(), 10001u);
}

TEST(FormatLayout, ReportLines) {
  EXPECT_EQ(Fmt("(15X,'Date:  March ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)", {5, 2026, 9, 7, 3}),
            Blanks(15) + "Date:  March 05, 2026     Time:  09:07:03\n");
  EXPECT_EQ(Fmt("(E17.4,3E16.4)", {1.0, -2.5, 1234.6, 0.0}), Blanks(7) + "0.1000E+01" + Blanks(5) + "-0.2500E+01" +
                                                                 Blanks(6) + "0.1235E+04" + Blanks(6) + "0.0000E+00\n");
  EXPECT_EQ(Fmt("(8X,I5,I11,E16.4)", {3, 10, 12.5}),
            Blanks(8) + "    3" + Blanks(9) + "10" + Blanks(6) + "0.1250E+02\n");
  EXPECT_EQ(Fmt("(40X,E17.4E3,E17.4E3)", {0.05, -1.25e-3}),
            Blanks(40) + Blanks(6) + "0.5000E-001" + Blanks(5) + "-0.1250E-002\n");
  EXPECT_EQ(Fmt("(11X,F7.2,6X,F8.1,6X,F8.1,A1,3X,F9.1,3X,F9.2)", {12.5, 340.04, 95.06, "*", 435.1, 3.456}),
            Blanks(11) + "  12.50" + Blanks(6) + "   340.0" + Blanks(6) + "    95.1*" + Blanks(3) + "    435.1" +
                Blanks(3) + "     3.46\n");
}

TEST(FormatListRecord, FieldsPerKind) {
  struct Case {
    FmtItem item;
    const char* want;
  };
  const Case cases[] = {
      {3, "           3"},  {-42, "         -42"}, {std::int64_t{12345678901234}, " 12345678901234"},
      {1.5, " 1.5"},        {3.0, " 3.0"},         {-0.0, " 0.0"},
      {2.5e-7, " 2.5E-07"}, {kNaN, " ***"},        {"ABC", " ABC"},
  };
  for (const Case& c : cases) {
    std::string out;
    FormatListRecord(out, {c.item});
    EXPECT_EQ(out, std::string(c.want) + "\n");
  }
  std::string out;
  FormatListRecord(out, {3, 5});
  FormatListRecord(out, {});
  EXPECT_EQ(out, "           3           5\n\n");
}

}  // namespace
}  // namespace velko

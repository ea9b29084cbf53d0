/*
 * Runs the number readers and the blank trimmers over tables of text. One table gives the same
 * text to ReadNumber and ReadWholeNumber, so a row shows where the two part; the other does the
 * same for trimming both ends and the right end alone.
 */
#include "codeplug/number_text.h"

#include <gtest/gtest.h>

namespace zn::codeplug {
namespace {

TEST(NumberTextTest, TheWholeTrimmedTextMustBeANumber) {
  struct Case {
    const char* text;
    std::optional<double> number;
    // The text "1.5" gives 1.5 as a number and nothing here, while " 42 " gives 42 from both
    // readers.
    std::optional<long> whole;
  };
  const Case cases[] = {
      {"7", 7.0, 7},
      {" 42 ", 42.0, 42},
      {"7A", std::nullopt, std::nullopt},
      {"1.5", 1.5, std::nullopt},
      {".5", 0.5, std::nullopt},
      {"-3", -3.0, -3},
      {"+3", 3.0, 3},
      {"", std::nullopt, std::nullopt},
      {"  ", std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"1..2", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeNumber(c.text), c.whole) << '"' << c.text << '"';
  }
}

TEST(NumberTextTest, TrimmingTakesBlanksOnlyAndKeepsTheMiddle) {
  struct Case {
    const char* text;
    const char* both;
    const char* right;
  };
  // A tab is no blank: "\tA " loses its last character alone.
  const Case cases[] = {
      {"  A B  ", "A B", "  A B"}, {"AB", "AB", "AB"}, {"   ", "", ""}, {"", "", ""},
      {"\tA ", "\tA", "\tA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text), c.both) << '"' << c.text << '"';
    EXPECT_EQ(TrimRight(c.text), c.right) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace zn::codeplug

/*
 * Checks the matching of typed text to a list: blanks and letter case do not count, and 0 means no
 * match.
 */
#include "shell/match_choice.h"

#include <gtest/gtest.h>

namespace zn::shell {
namespace {

// The result counts from `first`: searching entries 2 to 3, "advanced" gives 2, not 3. A `first`
// of 0 acts as 1. With n = 12 "ADV" fails, as whole words are compared.
TEST(MatchChoiceTest, NormalisedComparison) {
  const ChoiceList flags = {"Disabled", " Enabled"};
  const ChoiceList heads = {"CLAMSHELL", "w/SCAN", "ADVANCED"};
  struct Case {
    const char* text;
    int n;
    const ChoiceList* choices;
    int first, last;
    int result;
  };
  const Case cases[] = {
      {"E", 1, &flags, 1, 2, 2},          {"e", 1, &flags, 1, 2, 2},
      {"  d ", 1, &flags, 1, 2, 1},       {"x", 1, &flags, 1, 2, 0},
      {"w/scan", 12, &heads, 1, 3, 2},    {"W / SCAN", 12, &heads, 1, 3, 2},
      {"w/sca", 12, &heads, 1, 3, 0},     {"advanced", 12, &heads, 2, 3, 2},
      {"clamshell", 12, &heads, 2, 3, 0}, {"", 12, &heads, 1, 3, 0},
      {"ADV", 12, &heads, 1, 99, 0},      {"CLAMSHELL", 12, &heads, 0, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchChoice(c.text, c.n, *c.choices, c.first, c.last), c.result) << c.text;
  }
}

TEST(MatchChoiceTest, NormaliseLowersEverythingFromSmallA) {
  // Everything from a upwards drops by 32, so { becomes [. Blanks go, then the text is padded to
  // 5.
  EXPECT_EQ(NormaliseChoice("a b{", 5), "AB[  ");
  EXPECT_EQ(NormaliseChoice("Enabled", 3), "ENA");
}

}  // namespace
}  // namespace zn::shell

// ZN410_BUS_WINDOW: a whole number from 1 to 32 sets the window; unset, or anything else (refused
// with a reason), leaves it to the link.
#include "link/bus_window.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zn::testing {
namespace {

// One input text and the window it must give; nullopt marks a text that must be refused.
struct WindowText {
  const char* text;
  std::optional<int> window;
};

TEST(BusWindow, TheEnvironmentValueIsTakenOnlyInRange) {
  // Blanks around the number are accepted, but trailing letters and a hex prefix are not, and the
  // twenty-digit value is too large even for 64 bits.
  const WindowText cases[] = {
      {"1", 1},   {"16", 16}, {" 32 ", 32}, {"33", std::nullopt}, {"0", {}},
      {"-4", {}}, {"8x", {}}, {"", {}},     {"0x10", {}},         {"99999999999999999999", {}},
  };
  for (const WindowText& c : cases) {
    const link::BusWindowChoice choice = link::ParseBusWindow(c.text);
    EXPECT_EQ(choice.window, c.window) << '"' << c.text << '"';
    // A reason is present exactly when there is no window, so even the empty text must give one.
    EXPECT_EQ(choice.problem.empty(), c.window.has_value()) << '"' << c.text << '"';
  }
}

TEST(BusWindow, ARefusedValueIsQuotedShortAndPrintable) {
  const std::string value = "1\n2\x1b[2J" + std::string(200, '7');
  const link::BusWindowChoice choice = link::ParseBusWindow(value);
  EXPECT_FALSE(choice.window);
  EXPECT_LE(choice.problem.size(), 120u) << choice.problem;
  EXPECT_EQ(choice.problem.find_first_of("\n\x1b"), std::string::npos) << choice.problem;
  // The first 16 characters are kept, seven before the run of sevens and nine of it, with newline
  // and escape each shown as a question mark.
  EXPECT_NE(choice.problem.find("\"1?2?[2J777777777...\""), std::string::npos) << choice.problem;
}

TEST(BusWindow, UnsetLeavesTheWindowToTheLink) {
  const auto unset = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
  const auto set = [](std::string_view name) -> std::optional<std::string> {
    // Answering to this name alone makes the test fail if another variable is looked up.
    if (name == "ZN410_BUS_WINDOW") return "12";
    return std::nullopt;
  };
  EXPECT_EQ(link::BusWindowFromEnvironment(unset).window, std::nullopt);
  // Unlike an empty value, an unset variable gives no reason.
  EXPECT_TRUE(link::BusWindowFromEnvironment(unset).problem.empty());
  EXPECT_EQ(link::BusWindowFromEnvironment(set).window, 12);
}

}  // namespace
}  // namespace zn::testing

// ZN410_BUS_WINDOW: a whole number from 1 to 32, anything else refused with a reason and 1 used.
#include "link/bus_window.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zn::testing {
namespace {

struct WindowText {
  const char* text;
  int window;
  bool refused;
};

TEST(BusWindow, TheEnvironmentValueIsTakenOnlyInRange) {
  // Covers both sides of each limit (0 and 1, 32 and 33), numbers with trailing text, which must
  // not pass as 8 or 0, and a value too large for 64 bits.
  const WindowText cases[] = {
      {"1", 1, false},     {"16", 16, false},
      {" 32 ", 32, false}, {"33", 1, true},
      {"0", 1, true},      {"-4", 1, true},
      {"8x", 1, true},     {"", 1, true},
      {"0x10", 1, true},   {"99999999999999999999", 1, true},
  };
  for (const WindowText& c : cases) {
    const link::BusWindowChoice choice = link::ParseBusWindow(c.text);
    EXPECT_EQ(choice.window, c.window) << '"' << c.text << '"';
    // The problem text is what tells a refused value from an accepted "1", as both give window 1.
    EXPECT_EQ(!choice.problem.empty(), c.refused) << '"' << c.text << '"';
  }
}

TEST(BusWindow, UnsetIsOneCharacterInFlight) {
  const auto unset = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
  const auto set = [](std::string_view name) -> std::optional<std::string> {
    // Answers to this name alone, so getting 12 below proves which variable was read.
    if (name == "ZN410_BUS_WINDOW") return "12";
    return std::nullopt;
  };
  EXPECT_EQ(link::BusWindowFromEnvironment(unset).window, 1);
  // An unset variable is no problem, whereas an empty one is refused in the table above.
  EXPECT_TRUE(link::BusWindowFromEnvironment(unset).problem.empty());
  EXPECT_EQ(link::BusWindowFromEnvironment(set).window, 12);
}

}  // namespace
}  // namespace zn::testing

/*
 * Checks how raw key presses become the shell's key codes, how the key reader treats keys without
 * a code, and how numbers are set to a fixed width. Keys and time come from the fixture, so no
 * test really waits.
 */
#include "shell/input.h"

#include <gtest/gtest.h>

#include "shell/padded_number.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::BiosKey;

// No code means the key reader has no use for the key. Of the shifted function keys listed, 1 and
// 10 have a code and 2 has none; the characters 8 and 2 count as pad keys.
TEST(KeyCodeOfTest, BiosPairsMapToKeyCodes) {
  struct Case {
    BiosKey key;
    std::optional<KeyCode> code;
  };
  const Case cases[] = {
      {platform::FunctionKey(1), KeyF1},
      {platform::FunctionKey(10), KeyF10},
      {platform::ShiftFunctionKey(1), KeyShiftF1},
      {platform::ShiftFunctionKey(10), KeyShiftF10},
      {platform::ShiftFunctionKey(2), std::nullopt},
      {platform::kKeyUp, KeyUp},
      {platform::kKeyDown, KeyDown},
      {platform::kKeyLeft, KeyLeft},
      {platform::kKeyRight, KeyRight},
      {platform::kKeyHome, KeyHome},
      {platform::kKeyPgUp, KeyPgUp},
      {platform::kKeyPgDn, KeyPgDn},
      {platform::kKeyShiftTab, KeyShiftTab},
      {platform::kKeyTab, KeyTab},
      {platform::kKeyEnter, KeyEnter},
      {platform::kKeyEsc, KeyEsc},
      {platform::CharKey('8'), KeyPad8},
      {platform::CharKey('2'), KeyPad2},
      {platform::CharKey('a'), std::nullopt},
      {platform::kKeyIns, std::nullopt},
      {platform::kKeyEnd, std::nullopt},
      {platform::Extended(0x85), std::nullopt},
  };
  for (const auto& c : cases) {
    // Printed as numbers, since many of these characters cannot be shown.
    EXPECT_EQ(KeyCodeOf(c.key), c.code) << int(c.key.ch) << "/" << int(c.key.scan);
  }
}

class ReadKeyTest : public testing::ShellTest {};

// F3 was waiting before the read and is dropped; q and Ins beep, and F4 is returned.
TEST_F(ReadKeyTest, TypeAheadIsLostAndUndefinedKeysBeep) {
  keys.TypeAhead(platform::FunctionKey(3))
      .Press(platform::CharKey('q'))
      .Press(platform::kKeyIns)
      .Press(platform::FunctionKey(4));
  EXPECT_EQ(ReadKey(rs), KeyF4);
  EXPECT_EQ(display.beeps(), 2);
}

TEST_F(ReadKeyTest, DelayWaitsOnTheClock) {
  const auto start = clock.Now();
  Delay(rs, std::chrono::milliseconds(1000));
  EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(1000));
}

// Numbers too long lose their leading digits, so 12345 in width 3 gives 345. Width stops at 10:
// asking for 12 gives ten characters.
TEST(NumberTextTest, WidthFillAndTruncation) {
  EXPECT_EQ(NumberText(7, 2, '0'), "07");
  EXPECT_EQ(NumberText(15, 3, ' '), " 15");
  EXPECT_EQ(NumberText(12345, 3, ' '), "345");
  EXPECT_EQ(NumberText(0, 1, '0'), "0");
  EXPECT_EQ(NumberText(4294967295u, 10, ' '), "4294967295");
  EXPECT_EQ(NumberText(5, 12, '0'), "0000000005");
}

}  // namespace
}  // namespace zn::shell

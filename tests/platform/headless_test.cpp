/*
 * Checks a keyboard that plays back a script against a virtual clock, so timed waits need no real
 * time. Chained calls queue keys, waits and actions, and WaitKey works through them in order until
 * it has a key, reaches its deadline or runs out of script.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

namespace zn::platform {
namespace {

using std::chrono::seconds;

TEST(ScriptedKeyboardTest, KeysArriveWhenLookedForAndWaitsMoveTheClock) {
  VirtualClock clock;
  ScriptedKeyboard keys(clock);
  keys.Press(CharKey('a')).Wait(seconds(5)).Press(CharKey('b'));
  const auto start = clock.Now();
  EXPECT_TRUE(keys.KeyAvailable());
  EXPECT_EQ(keys.WaitKey(std::nullopt), CharKey('a'));
  EXPECT_FALSE(keys.KeyAvailable());
  // A deadline before the key's arrival times out at the deadline.
  EXPECT_EQ(keys.WaitKey(start + seconds(2)), std::nullopt);
  EXPECT_EQ(clock.Now() - start, seconds(2));
  EXPECT_EQ(keys.WaitKey(std::nullopt), CharKey('b'));
  // The timed-out call used 2 of the 5 seconds, so this one waits only the remaining 3 and the
  // clock stands at 5, not 7.
  EXPECT_EQ(clock.Now() - start, seconds(5));
  EXPECT_THROW(keys.WaitKey(std::nullopt), ScriptExhausted);
}

TEST(ScriptedKeyboardTest, FlushDropsOnlyTypeAhead) {
  VirtualClock clock;
  ScriptedKeyboard keys(clock);
  // Both typed-ahead keys are dropped, while the scripted press after them survives the flush.
  keys.TypeAhead(CharKey('x')).TypeAhead(CharKey('y')).Press(CharKey('z'));
  keys.Flush();
  EXPECT_EQ(keys.WaitKey(std::nullopt), CharKey('z'));
}

TEST(ScriptedKeyboardTest, ActionsRunInOrder) {
  VirtualClock clock;
  ScriptedKeyboard keys(clock);
  int step = 0;
  keys.Then([&] { step = 1; }).Press(CharKey('a')).Then([&] { step = 2; });
  EXPECT_EQ(keys.WaitKey(std::nullopt), CharKey('a'));
  EXPECT_EQ(step, 1);
  // With no key left, this call still runs the queued action before it throws, which is why step
  // becomes 2.
  EXPECT_THROW(keys.WaitKey(std::nullopt), ScriptExhausted);
  EXPECT_EQ(step, 2);
}

}  // namespace
}  // namespace zn::platform

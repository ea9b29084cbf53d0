// What every wait for a key does while a transmitter may be keyed, with a watch that records
// what the waits asked of it: the line editor ends at the key-up limit, a box closes as F10, a
// timed status message is cut short, a retry runs at its time and on each key, and a flush keeps
// the keys that end keying.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "support/shell_fixture.h"

namespace zn::testing {
namespace {

using namespace std::chrono_literals;
using platform::FunctionKey;
using shell::KeyedWatch;

class FakeWatch final : public KeyedWatch {
 public:
  explicit FakeWatch(platform::Clock& clock) : clock_(clock), limit_(clock.Now() + 180s) {}
  platform::TimePoint NextWake() const override { return std::min(limit_, retry_); }
  Wake Woken() override {
    ++wakes;
    if (clock_.Now() >= retry_) retry_ += 3s;
    if (clock_.Now() < limit_) return Wake::kGoOn;
    limit_ = platform::TimePoint::max();
    return Wake::kKeyUpLimit;
  }
  bool KeyArrived(platform::BiosKey key) override {
    keys_seen.push_back(key);
    return !(spend_f6 && key == FunctionKey(6));
  }
  void Retrying() { retry_ = clock_.Now() + 3s; }

  int wakes = 0;
  bool spend_f6 = false;
  std::vector<platform::BiosKey> keys_seen;

 private:
  platform::Clock& clock_;
  platform::TimePoint limit_;
  platform::TimePoint retry_ = platform::TimePoint::max();
};

class KeyedWaitTest : public ShellTest {
 protected:
  KeyedWaitTest() { rs.keyed_watch = &watch; }
  FakeWatch watch{clock};
};

TEST_F(KeyedWaitTest, TheLineEditorEndsAtTheKeyUpLimit) {
  const auto start = clock.Now();
  keys.Wait(10min).Press(platform::kKeyEnter);
  shell::KeyCode key;
  shell::LineEdit(rs, "ab", false, true, 2, 1, 1, key);
  EXPECT_EQ(key, shell::KeyTimeout);
  EXPECT_EQ(clock.Now() - start, 180s);
}

TEST_F(KeyedWaitTest, ABoxOfAnyTypeClosesAsF10AtTheKeyUpLimit) {
  keys.Wait(10min).Press(FunctionKey(2));
  EXPECT_EQ(shell::MessageBox(rs, "CAUTION", "", "", "", shell::kBoxContinue), shell::KeyF10);
  EXPECT_EQ(rs.tty.open_popups(), 0u);
  EXPECT_EQ(clock.Now() - platform::TimePoint{std::chrono::hours(1000)}, 180s);
}

TEST_F(KeyedWaitTest, ATimedStatusEndsAtTheKeyUpLimit) {
  clock.Advance(179s);
  const auto start = clock.Now();
  shell::SetStatusLines(rs, "Function Not Available While Keyed.");
  shell::ShowStatus(rs, false, true, shell::status::kKept);
  EXPECT_EQ(clock.Now() - start, 1s);
}

TEST_F(KeyedWaitTest, ARetryRunsAtItsTimeWhileNoKeyComesAndEachKeyIsShownToTheWatch) {
  watch.Retrying();
  keys.Wait(10s).Press(platform::CharKey('x')).Press(platform::kKeyEnter);
  shell::KeyCode key;
  EXPECT_EQ(shell::LineEdit(rs, "ab", false, true, 2, 1, 1, key), "xb");
  EXPECT_EQ(key, shell::KeyEnter);
  EXPECT_EQ(watch.wakes, 3);  // at 3, 6 and 9 s
  EXPECT_EQ(watch.keys_seen,
            (std::vector<platform::BiosKey>{platform::CharKey('x'), platform::kKeyEnter}));
}

TEST_F(KeyedWaitTest, AKeySpentOnTheRetryIsNotDelivered) {
  watch.spend_f6 = true;
  keys.Press(FunctionKey(6)).Press(FunctionKey(10));
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyF10);
}

// Keys typed while the keyed writes were on the bus: a flush keeps F6, F10 and Esc, in order,
// and drops the rest; without a keyed transmitter it drops them all.
TEST_F(KeyedWaitTest, AFlushWhileKeyedKeepsTheKeysThatEndKeying) {
  keys.TypeAhead(platform::CharKey('7'))
      .TypeAhead(platform::kKeyEsc)
      .TypeAhead(platform::Extended(platform::scan::kUp))
      .TypeAhead(FunctionKey(10))
      .TypeAhead(FunctionKey(6))
      .Press(platform::kKeyEnter);
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyEsc);
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyF10);
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyF6);
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyEnter);

  rs.keyed_watch = nullptr;
  keys.TypeAhead(platform::kKeyEsc).Press(platform::kKeyEnter);
  EXPECT_EQ(shell::ReadKey(rs), shell::KeyEnter);
}

}  // namespace
}  // namespace zn::testing

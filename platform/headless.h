// The display and keyboard the tests run on: cells are kept as drawn, beeps are counted, and keys
// come from a script that moves a VirtualClock.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/terminated.h"

namespace zn::platform {

class HeadlessDisplay final : public Display {
 public:
  void Present(const Screen& screen) override {
    ++presents_;
    last_ = screen;
    if (watch_) watch_(screen);
  }
  void Beep() override { ++beeps_; }
  bool Monochrome() const override { return monochrome_; }

  void SetMonochrome(bool m) { monochrome_ = m; }
  int beeps() const { return beeps_; }
  void ResetBeeps() { beeps_ = 0; }
  int presents() const { return presents_; }
  const Screen& last_presented() const { return last_; }
  // Sees every screen as it is presented, for what stands on the screen only for a while.
  void WatchPresents(std::function<void(const Screen&)> watch) { watch_ = std::move(watch); }

 private:
  int beeps_ = 0;
  int presents_ = 0;
  bool monochrome_ = false;
  Screen last_{};
  std::function<void(const Screen&)> watch_;
};

// Raised when a test's program asks for a key that its script does not have.
class ScriptExhausted : public Terminated {
 public:
  ScriptExhausted() : Terminated("key script exhausted") {}
};

// A key script is a timeline: keys arrive when the program looks for them (or after a Wait), type-
// ahead keys are already waiting (and so are dropped by Flush), and Then runs a check mid-script.
class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  ScriptedKeyboard& Press(BiosKey key);
  ScriptedKeyboard& Type(std::string_view text);
  ScriptedKeyboard& Wait(Duration d);
  ScriptedKeyboard& TypeAhead(BiosKey key);
  ScriptedKeyboard& Then(std::function<void()> action);

  std::size_t remaining() const { return items_.size(); }
  // Forgets what is left of the script.
  void Clear() {
    items_.clear();
    arrival_.reset();
  }
  int keys_read() const { return keys_read_; }

  bool KeyAvailable() override;
  std::optional<BiosKey> WaitKey(std::optional<TimePoint> deadline) override;
  std::vector<BiosKey> Flush() override;

 private:
  enum class Kind { kKey, kTypeAhead, kWait, kAction };
  struct Item {
    Kind kind;
    BiosKey key{};
    Duration wait{};
    std::function<void()> action;
  };

  // Runs actions and starts waits at the head, so the head is a key (or the script is empty).
  void Settle();

  VirtualClock& clock_;
  std::deque<Item> items_;
  std::optional<TimePoint> arrival_;
  int keys_read_ = 0;
};

}  // namespace zn::platform

/*
 * Turns BIOS keys into KeyCodes and holds the waits of the shell. ReadKey flushes old keys and
 * then calls WaitForKey, which takes kept keys before the keyboard's. While a keyed watch is
 * installed, both WaitForKey and Delay run its wake-ups, and each key taken is offered to it
 * before a caller sees it. FlushKeys fills the kept-key queue that WaitForKey empties, so a key
 * that ends keying survives a flush.
 */
#include "shell/input.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace zn::shell {
namespace {

struct ScanEntry {
  std::uint8_t scan;
  KeyCode code;
};

// Looked up when a key has no character; F1 to F10 are worked out from their scan codes in
// KeyCodeOf instead.
constexpr std::array kScanCodes = {
    ScanEntry{0x54, KeyShiftF1},  ScanEntry{0x5D, KeyShiftF10}, ScanEntry{0x48, KeyUp},
    ScanEntry{0x50, KeyDown},     ScanEntry{0x4D, KeyRight},    ScanEntry{0x4B, KeyLeft},
    ScanEntry{0x47, KeyHome},     ScanEntry{0x49, KeyPgUp},     ScanEntry{0x51, KeyPgDn},
    ScanEntry{0x0F, KeyShiftTab},
};

struct CharEntry {
  std::uint8_t ch;
  KeyCode code;
};

constexpr std::array kCharacters = {
    CharEntry{0x09, KeyTab}, CharEntry{0x0D, KeyEnter}, CharEntry{0x1B, KeyEsc},
    CharEntry{'2', KeyPad2}, CharEntry{'8', KeyPad8},
};

// Long waits present the screen every half blink period, so blinking text keeps blinking.
constexpr auto kPresentInterval = std::chrono::milliseconds(265);

// Runs `f`, which may draw (a watch redraws the transmitter indicator and shows bus errors), and
// puts back the window, colour and cursor of whatever the wait was for: a field or a box.
template <class F>
auto Undisturbed(RunState& rs, F f) {
  const Rect window = rs.tty.window();
  const std::uint8_t attribute = rs.tty.attribute();
  const int column = rs.screen.cursor_column();
  const int row = rs.screen.cursor_row();
  // The result is held while the state is put back, so `f` must return a value.
  const auto result = f();
  rs.tty.SetWindow(window);
  rs.tty.SetAttribute(attribute);
  rs.screen.SetCursor(column, row);
  return result;
}

std::optional<platform::TimePoint> Earlier(std::optional<platform::TimePoint> a,
                                           std::optional<platform::TimePoint> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Whether the keyed watch's wake-up has come; if so it runs, and true means the key-up limit ends
// the wait.
bool WatchEndsWait(RunState& rs) {
  KeyedWatch* watch = rs.keyed_watch;
  // Woken must not run before its time, so an early call just lets the wait go on.
  if (watch == nullptr || rs.clock.Now() < watch->NextWake()) return false;
  return Undisturbed(rs, [watch] { return watch->Woken(); }) == KeyedWatch::Wake::kKeyUpLimit;
}

// A key taken while keyed goes to the watch first; false when it was spent there.
bool Delivered(RunState& rs, platform::BiosKey key) {
  KeyedWatch* watch = rs.keyed_watch;
  return watch == nullptr || Undisturbed(rs, [watch, key] { return watch->KeyArrived(key); });
}

}  // namespace

bool EndsKeying(platform::BiosKey key) {
  const std::optional<KeyCode> code = KeyCodeOf(key);
  return code == KeyF6 || code == KeyF10 || code == KeyEsc;
}

std::optional<platform::BiosKey> WaitForKey(RunState& rs) {
  for (;;) {
    // A kept key is removed before delivery, so one the watch spends is not offered again.
    if (!rs.kept_keys.empty()) {
      const platform::BiosKey key = rs.kept_keys.front();
      rs.kept_keys.pop_front();
      if (Delivered(rs, key)) return key;
      continue;
    }
    rs.display.Present(rs.screen);
    // The nearer of the two deadlines bounds the wait; with neither set, no wake time is passed.
    const auto wake = Earlier(rs.edit_deadline, rs.keyed_watch != nullptr
                                                    ? std::optional(rs.keyed_watch->NextWake())
                                                    : std::nullopt);
    if (const auto key = rs.keyboard.WaitKey(wake)) {
      if (Delivered(rs, *key)) return key;
      continue;
    }
    // Reached when no key came. The deadline is cleared as it fires, or the next wait would end at
    // once as well.
    if (rs.edit_deadline && rs.clock.Now() >= *rs.edit_deadline) {
      rs.edit_deadline.reset();
      return std::nullopt;
    }
    if (WatchEndsWait(rs)) return std::nullopt;
  }
}

std::optional<KeyCode> KeyCodeOf(platform::BiosKey key) {
  if (key.ch == 0) {
    // Scan 0x3B gives 1 and so KeyF1; 0x44 gives 10 and so KeyF10.
    if (key.scan >= 0x3B && key.scan <= 0x44) return FunctionKeyCode(key.scan - 0x3B + 1);
    for (const auto& e : kScanCodes) {
      if (e.scan == key.scan) return e.code;
    }
    return std::nullopt;
  }
  for (const auto& e : kCharacters) {
    if (e.ch == key.ch) return e.code;
  }
  return std::nullopt;
}

KeyCode ReadKey(RunState& rs) {
  FlushKeys(rs);
  for (;;) {
    const auto key = WaitForKey(rs);
    if (!key) return KeyTimeout;
    if (const auto code = KeyCodeOf(*key)) return *code;
    Beep(rs);
  }
}

void FlushKeys(RunState& rs) {
  const std::vector<platform::BiosKey> dropped = rs.keyboard.Flush();
  // Without a watch nothing needs to end keying, so keys kept earlier are dropped too. With one,
  // they stay queued and new ones join behind them in order.
  if (rs.keyed_watch == nullptr) {
    rs.kept_keys.clear();
    return;
  }
  for (const platform::BiosKey key : dropped) {
    if (EndsKeying(key)) rs.kept_keys.push_back(key);
  }
}

bool KeyAvailable(RunState& rs) {
  return !rs.kept_keys.empty() || rs.keyboard.KeyAvailable();
}

void Beep(RunState& rs) {
  rs.display.Beep();
}

void Refresh(RunState& rs) {
  rs.display.Present(rs.screen);
}

void Delay(RunState& rs, platform::Duration d) {
  // A fixed end time, so time spent in the watch or in presenting counts towards the delay.
  const platform::TimePoint until = rs.clock.Now() + d;
  for (;;) {
    rs.display.Present(rs.screen);
    if (WatchEndsWait(rs)) return;
    const platform::TimePoint now = rs.clock.Now();
    if (now >= until) return;
    // Without a watch, a delay of 1000 ms wakes after about 265, 530, 795 and 1000 ms.
    platform::TimePoint wake = std::min(until, now + kPresentInterval);
    if (rs.keyed_watch != nullptr) wake = std::min(wake, rs.keyed_watch->NextWake());
    rs.clock.SleepUntil(wake);
  }
}

}  // namespace zn::shell

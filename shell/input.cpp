/*
 * Turns keyboard input into the shell's key codes and holds the waiting, beeping and screen
 * refresh that go with it. Drawing elsewhere changes only the screen in memory; ReadKey, Refresh
 * and Delay present it on the display.
 */
#include "shell/input.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace zn::shell {
namespace {

struct ScanEntry {
  std::uint8_t scan;
  KeyCode code;
};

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

}  // namespace

std::optional<KeyCode> KeyCodeOf(platform::BiosKey key) {
  // A zero character marks a key known only by its scan code. 3Bh to 44h are F1 to F10: 3Bh gives
  // 1 and 44h gives 10.
  if (key.ch == 0) {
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
  // Keys typed before this call are dropped, so they cannot answer a screen the user has not yet
  // seen.
  FlushKeys(rs);
  for (;;) {
    rs.display.Present(rs.screen);
    const auto key = rs.keyboard.WaitKey(std::nullopt);
    if (!key) continue;
    // A key in neither table, such as a letter, beeps and the wait goes on.
    if (const auto code = KeyCodeOf(*key)) return *code;
    Beep(rs);
  }
}

void FlushKeys(RunState& rs) {
  rs.keyboard.Flush();
}

bool KeyAvailable(RunState& rs) {
  return rs.keyboard.KeyAvailable();
}

void Beep(RunState& rs) {
  rs.display.Beep();
}

void Refresh(RunState& rs) {
  rs.display.Present(rs.screen);
}

void Delay(RunState& rs, platform::Duration d) {
  const platform::TimePoint until = rs.clock.Now() + d;
  for (;;) {
    rs.display.Present(rs.screen);
    const platform::TimePoint now = rs.clock.Now();
    if (now >= until) return;
    // A delay of 1000 ms sleeps for about 265, 265, 265 and 205 ms. The end time is fixed at the
    // start, so time spent presenting does not add up.
    rs.clock.SleepUntil(std::min(until, now + kPresentInterval));
  }
}

}  // namespace zn::shell

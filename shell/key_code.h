// The keys as the key reader and the line editor give them to every menu and screen, plus the
// three loop signals that no key produces.
#pragma once

namespace zn::shell {

enum KeyCode : int {
  KeyUp = 0,
  KeyDown = 1,
  KeyRight = 2,
  KeyLeft = 3,
  KeyQuit = 6,  // leave this loop
  KeyEnter = 7,
  KeyShiftF10 = 8,
  KeyTimeout = 11,  // the edit time-out ran out
  KeyShiftF1 = 12,
  KeyF1 = 14,
  KeyF2 = 15,
  KeyF3 = 16,
  KeyF4 = 17,
  KeyF5 = 18,
  KeyF6 = 19,
  KeyF7 = 20,
  KeyF8 = 21,
  KeyF9 = 22,
  KeyF10 = 23,
  KeyPad8 = 24,
  KeyPad2 = 25,
  KeyRedraw = 26,  // draw the screen again
  KeyTab = 27,
  KeyShiftTab = 28,
  KeyEsc = 29,
  KeyHome = 30,
  KeyPgUp = 31,
  KeyPgDn = 32,
};

inline constexpr KeyCode FunctionKeyCode(int n) {
  return static_cast<KeyCode>(KeyF1 + n - 1);
}
inline constexpr bool IsHelpKey(KeyCode k) {
  return k == KeyF1 || k == KeyShiftF1;
}
inline constexpr bool IsLeaveKey(KeyCode k) {
  return k == KeyF10 || k == KeyEsc;
}

}  // namespace zn::shell

// Keys as the PC keyboard BIOS gave them: a character and a scan code. A key without a character
// (function keys, arrows) has character 0 and its scan code.
#pragma once

#include <cstdint>

namespace zn::platform {

// Equality compares both bytes, so the same character with another scan code is a different key.
struct BiosKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const BiosKey&, const BiosKey&) = default;
};

namespace scan {
inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;  // also Shift-Tab, with character 0
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1..F10 are 3Bh..44h
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
inline constexpr std::uint8_t kShiftF1 = 0x54;  // Shift-F1..Shift-F10 are 54h..5Dh
inline constexpr std::uint8_t kShiftF10 = 0x5D;
// F11 and F12 lie outside the F1..F10 run, so FunctionKey cannot produce them; they are built with
// Extended.
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
}  // namespace scan

inline constexpr BiosKey Extended(std::uint8_t scan_code) {
  return BiosKey{0, scan_code};
}
// n must be 1 to 10, which is not checked here: 3 gives 3Bh + 2 = 3Dh, but 11 would give 45h
// instead of kF11.
inline constexpr BiosKey FunctionKey(int n) {  // F1..F10
  return Extended(static_cast<std::uint8_t>(scan::kF1 + n - 1));
}
// The same range holds for n: 10 gives 54h + 9 = 5Dh, which is kShiftF10.
inline constexpr BiosKey ShiftFunctionKey(int n) {  // Shift-F1..Shift-F10
  return Extended(static_cast<std::uint8_t>(scan::kShiftF1 + n - 1));
}
// The cast keeps characters above 7Fh as 128 to 255 where char is signed. With the default scan
// code, CharKey('\r') is {0Dh, 0} and does not equal kKeyEnter, whose scan code is 1Ch.
inline constexpr BiosKey CharKey(char c, std::uint8_t scan_code = 0) {
  return BiosKey{static_cast<std::uint8_t>(c), scan_code};
}

inline constexpr BiosKey kKeyEnter{0x0D, scan::kEnter};
inline constexpr BiosKey kKeyEsc{0x1B, scan::kEsc};
inline constexpr BiosKey kKeyTab{0x09, scan::kTab};
inline constexpr BiosKey kKeyBackspace{0x08, scan::kBackspace};
// Shares scan code 0Fh with kKeyTab; only the character, 0 here and 09h there, tells them apart.
inline constexpr BiosKey kKeyShiftTab = Extended(scan::kTab);
inline constexpr BiosKey kKeyUp = Extended(scan::kUp);
inline constexpr BiosKey kKeyDown = Extended(scan::kDown);
inline constexpr BiosKey kKeyLeft = Extended(scan::kLeft);
inline constexpr BiosKey kKeyRight = Extended(scan::kRight);
inline constexpr BiosKey kKeyHome = Extended(scan::kHome);
inline constexpr BiosKey kKeyEnd = Extended(scan::kEnd);
inline constexpr BiosKey kKeyPgUp = Extended(scan::kPgUp);
inline constexpr BiosKey kKeyPgDn = Extended(scan::kPgDn);
inline constexpr BiosKey kKeyIns = Extended(scan::kIns);
inline constexpr BiosKey kKeyDel = Extended(scan::kDel);

}  // namespace zn::platform

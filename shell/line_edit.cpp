/*
 * Edits one fixed-width field in place. LineEdit cuts or pads the text to the width, then loops:
 * wait for a key, end if EndingKey knows it, otherwise let Apply change the text, and redraw. Each
 * edit keeps the text exactly `width` characters long and the cursor between 1 and width + 1,
 * which the index arithmetic relies on. Typing overwrites; Ins opens a gap.
 */
#include "shell/line_edit.h"

#include <algorithm>
#include <optional>

#include "platform/keys.h"
#include "shell/colours.h"
#include "shell/input.h"

namespace zn::shell {
namespace {

using platform::BiosKey;

struct EditState {
  std::string text;
  int width;
  bool typing;
  int p = 1;  // cursor position, 1-based; may stand one past the end
};

struct ScanEnd {
  std::uint8_t scan;
  KeyCode code;
};

// Keys without a character that end the edit.
constexpr std::array kEndingScans = {
    ScanEnd{platform::scan::kShiftF1, KeyShiftF1}, ScanEnd{platform::scan::kTab, KeyShiftTab},
    ScanEnd{platform::scan::kHome, KeyHome},       ScanEnd{platform::scan::kPgUp, KeyPgUp},
    ScanEnd{platform::scan::kPgDn, KeyPgDn},       ScanEnd{platform::scan::kUp, KeyUp},
    ScanEnd{platform::scan::kDown, KeyDown},
};

void Draw(RunState& rs, const EditState& e, int column, int row) {
  Tty& tty = rs.tty;
  tty.SetCursorVisible(false, rs.display.Monochrome());
  SetKeyBarColours(rs);
  tty.GotoXY(column, row);
  // Clipped, not wrapped: a field that ends at the window's last column of its last row would
  // otherwise scroll the whole window up.
  tty.WriteClipped(e.text);
  // Placed after the text is written, since writing moves the cursor. Column 10 with p = 4 puts it
  // at column 13.
  tty.GotoXY(column + e.p - 1, row);
  SetNormalColours(rs);
  tty.SetCursorVisible(e.typing, rs.display.Monochrome());
}

// Returns whether the key was allowed; a refused key beeps.
bool TypeChar(EditState& e, char c) {
  // After the last cell is filled p is width + 1, and further characters are refused rather than
  // written past the end.
  if (!e.typing || e.p > e.width || c < 0x20 || c > 0x7E) return false;
  e.text[static_cast<std::size_t>(e.p - 1)] = c;
  ++e.p;
  return true;
}

bool EditByScan(EditState& e, std::uint8_t scan) {
  if (!e.typing) return false;
  const auto at = static_cast<std::size_t>(e.p - 1);
  switch (scan) {
    case platform::scan::kLeft:
      if (e.p <= 1) return false;
      --e.p;
      return true;
    case platform::scan::kRight:
      if (e.p > e.width) return false;
      ++e.p;
      return true;
    case platform::scan::kIns:
      // The last character is given up to make room: "ABCD" at p = 2 becomes "A BC". At p = width
      // + 1 the insert position would lie beyond the shortened string and insert would throw.
      if (e.p >= e.width) return false;
      e.text.pop_back();
      e.text.insert(at, 1, ' ');
      return true;
    case platform::scan::kDel:
      // At p = width + 1 there is nothing to erase, and the added blank would make the text too
      // long.
      if (e.p > e.width) return false;
      e.text.erase(at, 1);
      e.text.push_back(' ');
      return true;
    default:
      return false;
  }
}

bool Backspace(EditState& e) {
  if (!e.typing || e.p <= 1) return false;
  // Removes the character left of the cursor: "ABCD" at p = 3 becomes "ACD " with p = 2.
  e.text.erase(static_cast<std::size_t>(e.p - 2), 1);
  e.text.push_back(' ');
  --e.p;
  return true;
}

// The KeyCode that ends the edit for this key, if it is one.
std::optional<KeyCode> EndingKey(const EditState& e, BiosKey key) {
  if (key.ch == 0) {
    if (key.scan >= platform::scan::kF1 && key.scan <= platform::scan::kF10) {
      return FunctionKeyCode(key.scan - platform::scan::kF1 + 1);
    }
    for (const auto& s : kEndingScans) {
      if (s.scan == key.scan) return s.code;
    }
    return std::nullopt;
  }
  switch (key.ch) {
    case 0x0D:
      return KeyEnter;
    case 0x09:
      return KeyTab;
    case 0x1B:
      return KeyEsc;
    case '8':
      // While typing, 8 and 2 are ordinary digits and must fall through to Apply.
      return e.typing ? std::nullopt : std::optional<KeyCode>(KeyPad8);
    case '2':
      return e.typing ? std::nullopt : std::optional<KeyCode>(KeyPad2);
    default:
      return std::nullopt;
  }
}

bool Apply(EditState& e, BiosKey key, bool upper_case) {
  if (key.ch == 0) return EditByScan(e, key.scan);
  if (key.ch == 0x08) return Backspace(e);
  char c = static_cast<char>(key.ch);
  if (upper_case && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return TypeChar(e, c);
}

}  // namespace

void ArmEditTimeout(RunState& rs, platform::Duration d) {
  // Stored as a point in time, so successive edits share one deadline instead of each starting
  // afresh.
  rs.edit_deadline = rs.clock.Now() + d;
}

void DisarmEditTimeout(RunState& rs) {
  rs.edit_deadline.reset();
}

std::string LineEdit(RunState& rs, std::string_view text, bool upper_case, bool typing, int width,
                     int column, int row, KeyCode& key) {
  width = std::clamp(width, 0, kMaxEditWidth);
  EditState e{std::string(text.substr(0, static_cast<std::size_t>(width))), width, typing};
  e.text.resize(static_cast<std::size_t>(width), ' ');
  key = KeyRedraw;
  FlushKeys(rs);
  Draw(rs, e, column, row);
  for (;;) {
    const auto bios = WaitForKey(rs);
    // A time-out still returns the text as edited so far.
    if (!bios) {
      key = KeyTimeout;
      break;
    }
    if (const auto end = EndingKey(e, *bios)) {
      key = *end;
      break;
    }
    if (!Apply(e, *bios, upper_case)) Beep(rs);
    Draw(rs, e, column, row);
  }
  rs.tty.SetCursorVisible(false, rs.display.Monochrome());
  // Drops keys typed after the ending key, so they do not act on whatever comes next; keys that
  // end keying survive while a watch is installed.
  FlushKeys(rs);
  return e.text;
}

}  // namespace zn::shell

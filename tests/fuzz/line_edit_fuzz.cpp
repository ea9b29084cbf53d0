// The line editor over a scripted keyboard: byte 0 says whether the field takes typing, turns
// letters to capitals and arms the edit time-out; byte 1 is the width, byte 2 the length of the
// starting text that follows. The rest are keys: a byte from E0h is an editing or ending key (or
// a minute's wait), any other its character. The edit is run again from where each ending key
// left it, as a screen does, until the keys are used up. The text always keeps its width, a field
// that takes no typing never changes, the cursor stays in the field, and nothing outside the
// field's row is drawn.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "shell/line_edit.h"
#include "shell/run_state.h"
#include "shell/tty.h"

namespace {

using namespace zn;
using platform::BiosKey;

constexpr int kBodyWidth = 78;
constexpr int kBodyRows = 15;
constexpr int kBodyTop = 7;  // screen row of body row 1
constexpr std::uint8_t kFirstSpecial = 0xE0;
constexpr std::uint8_t kWaitByte = 0xFF;

const BiosKey kSpecialKeys[] = {
    platform::kKeyEnter,
    platform::kKeyEsc,
    platform::kKeyTab,
    platform::kKeyBackspace,
    platform::kKeyShiftTab,
    platform::kKeyUp,
    platform::kKeyDown,
    platform::kKeyLeft,
    platform::kKeyRight,
    platform::kKeyHome,
    platform::kKeyEnd,
    platform::kKeyPgUp,
    platform::kKeyPgDn,
    platform::kKeyIns,
    platform::kKeyDel,
    platform::FunctionKey(1),
    platform::FunctionKey(10),
    platform::ShiftFunctionKey(1),
    platform::ShiftFunctionKey(10),
    platform::Extended(0x00),
    platform::CharKey('8'),
    platform::CharKey('2'),
};

// A failed check names its line, so a finding says which rule it broke.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

struct Editor {
  platform::Screen screen;
  platform::HeadlessDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  shell::RunState rs{screen, display, keys, clock};
};

std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool typing = (data[0] & 1) != 0;
  const bool upper_case = (data[0] & 2) != 0;
  const bool timed = (data[0] & 4) != 0;
  // The screens keep their fields inside the body window.
  const int width = data[1] % (kBodyWidth + 1);
  const int column = 1 + data[0] % (kBodyWidth - std::max(width, 1) + 1);
  const int row = 1 + (data[0] >> 3) % kBodyRows;
  std::size_t at = 3;
  const std::size_t length = std::min<std::size_t>(data[2], size - at);
  std::string text(reinterpret_cast<const char*>(data + at), length);
  at += length;

  Editor ed;
  for (; at < size; ++at) {
    if (data[at] == kWaitByte) {
      ed.keys.Wait(std::chrono::minutes(1));
    } else if (data[at] >= kFirstSpecial) {
      ed.keys.Press(kSpecialKeys[(data[at] - kFirstSpecial) % std::size(kSpecialKeys)]);
    } else {
      ed.keys.Press(platform::CharKey(static_cast<char>(data[at])));
    }
  }
  ed.keys.Press(platform::kKeyEnter);
  ed.rs.tty.SelectWindow(shell::BodyWindow);
  if (timed) shell::ArmEditTimeout(ed.rs, std::chrono::minutes(3));
  const platform::Screen before = ed.screen;
  const std::string start = Padded(text.substr(0, static_cast<std::size_t>(width)), width);
  while (ed.keys.remaining() > 0) {
    shell::KeyCode key = shell::KeyRedraw;
    text = shell::LineEdit(ed.rs, text, upper_case, typing, width, column, row, key);
    Require(text.size() == static_cast<std::size_t>(width));
    if (!typing) Require(text == start);
    const int cursor = ed.screen.cursor_column();
    Require(cursor >= column + 1 && cursor <= column + 1 + width);
    Require(ed.screen.cursor_row() == kBodyTop - 1 + row);
  }
  for (int r = 1; r <= platform::kRows; ++r) {
    if (r == kBodyTop - 1 + row) continue;
    for (int c = 1; c <= platform::kColumns; ++c) Require(ed.screen.At(c, r) == before.At(c, r));
  }
  return 0;
}

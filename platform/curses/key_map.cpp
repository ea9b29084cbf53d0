#include "platform/curses/key_map.h"

#include "platform/cp437.h"

#include <curses.h>

#include <array>

namespace zn::platform {
namespace {

struct KeyCodeEntry {
  int code;
  BiosKey key;
};

// Curses key codes with one meaning everywhere.
const std::array kKeyCodes = {
    KeyCodeEntry{KEY_UP, kKeyUp},         KeyCodeEntry{KEY_DOWN, kKeyDown},
    KeyCodeEntry{KEY_LEFT, kKeyLeft},     KeyCodeEntry{KEY_RIGHT, kKeyRight},
    KeyCodeEntry{KEY_HOME, kKeyHome},     KeyCodeEntry{KEY_A1, kKeyHome},
    KeyCodeEntry{KEY_END, kKeyEnd},       KeyCodeEntry{KEY_C1, kKeyEnd},
    KeyCodeEntry{KEY_PPAGE, kKeyPgUp},    KeyCodeEntry{KEY_A3, kKeyPgUp},
    KeyCodeEntry{KEY_NPAGE, kKeyPgDn},    KeyCodeEntry{KEY_C3, kKeyPgDn},
    KeyCodeEntry{KEY_IC, kKeyIns},        KeyCodeEntry{KEY_DC, kKeyDel},
    KeyCodeEntry{KEY_BTAB, kKeyShiftTab}, KeyCodeEntry{KEY_BACKSPACE, kKeyBackspace},
    KeyCodeEntry{KEY_ENTER, kKeyEnter},
};

constexpr int kShiftedFunctionBase = KEY_MAX + 1;

// Sequences some terminals send that their terminfo entries leave out.
const std::array kExtraSequences = {
    // GNU screen and tmux under TERM=screen* (or linux): xterm's modified function keys pass
    // through raw.
    ExtraSequence{"\033[1;2P", kShiftedFunctionBase + 1},
    ExtraSequence{"\033[1;2Q", kShiftedFunctionBase + 2},
    ExtraSequence{"\033[1;2R", kShiftedFunctionBase + 3},
    ExtraSequence{"\033[1;2S", kShiftedFunctionBase + 4},
    ExtraSequence{"\033[15;2~", kShiftedFunctionBase + 5},
    ExtraSequence{"\033[17;2~", kShiftedFunctionBase + 6},
    ExtraSequence{"\033[18;2~", kShiftedFunctionBase + 7},
    ExtraSequence{"\033[19;2~", kShiftedFunctionBase + 8},
    ExtraSequence{"\033[20;2~", kShiftedFunctionBase + 9},
    ExtraSequence{"\033[21;2~", kShiftedFunctionBase + 10},
    // Older xterms and some emulators: SS3 with a modifier digit.
    ExtraSequence{"\033O2P", kShiftedFunctionBase + 1},
    ExtraSequence{"\033O2Q", kShiftedFunctionBase + 2},
    // Terminals without a back-tab sequence: Esc then Tab.
    ExtraSequence{"\033\t", KEY_BTAB},
    ExtraSequence{"\033[Z", KEY_BTAB},
    // Home, End, PgUp and PgDn as rxvt, screen and the Linux console send them.
    ExtraSequence{"\033[1~", KEY_HOME},
    ExtraSequence{"\033[7~", KEY_HOME},
    ExtraSequence{"\033[H", KEY_HOME},
    ExtraSequence{"\033OH", KEY_HOME},
    ExtraSequence{"\033[4~", KEY_END},
    ExtraSequence{"\033[8~", KEY_END},
    ExtraSequence{"\033[F", KEY_END},
    ExtraSequence{"\033OF", KEY_END},
    ExtraSequence{"\033[5~", KEY_PPAGE},
    ExtraSequence{"\033[6~", KEY_NPAGE},
    ExtraSequence{"\033[2~", KEY_IC},
    ExtraSequence{"\033[3~", KEY_DC},
    // Function keys in the VT100 SS3 and the Linux console forms.
    ExtraSequence{"\033OP", KEY_F(1)},
    ExtraSequence{"\033OQ", KEY_F(2)},
    ExtraSequence{"\033OR", KEY_F(3)},
    ExtraSequence{"\033OS", KEY_F(4)},
    ExtraSequence{"\033[[A", KEY_F(1)},
    ExtraSequence{"\033[[B", KEY_F(2)},
    ExtraSequence{"\033[[C", KEY_F(3)},
    ExtraSequence{"\033[[D", KEY_F(4)},
    ExtraSequence{"\033[[E", KEY_F(5)},
    ExtraSequence{"\033[11~", KEY_F(1)},
    ExtraSequence{"\033[12~", KEY_F(2)},
    ExtraSequence{"\033[13~", KEY_F(3)},
    ExtraSequence{"\033[14~", KEY_F(4)},
    ExtraSequence{"\033[15~", KEY_F(5)},
    ExtraSequence{"\033[17~", KEY_F(6)},
    ExtraSequence{"\033[18~", KEY_F(7)},
    ExtraSequence{"\033[19~", KEY_F(8)},
    ExtraSequence{"\033[20~", KEY_F(9)},
    ExtraSequence{"\033[21~", KEY_F(10)},
};

std::optional<BiosKey> MapFunctionKey(int n, TerminalFamily family) {
  if (n >= 1 && n <= 10) return FunctionKey(n);
  // The shifted keys arrive 10 (Linux console) or 12 (xterm and friends) numbers higher.
  const int shift_base = family == TerminalFamily::kLinuxConsole ? 10 : 12;
  if (n > shift_base && n <= shift_base + 10) return ShiftFunctionKey(n - shift_base);
  if (n == 11) return Extended(scan::kF11);
  if (n == 12) return Extended(scan::kF12);
  return std::nullopt;
}

std::optional<BiosKey> MapCharacter(int c) {
  switch (c) {
    case '\r':
    case '\n':
      return kKeyEnter;
    case '\t':
      return kKeyTab;
    case 0x1B:
      return kKeyEsc;
    case 0x08:
    case 0x7F:
      return kKeyBackspace;
    default:
      break;
  }
  if (c >= 0 && c < 0x80) return BiosKey{static_cast<std::uint8_t>(c), 0};
  if (const auto b = UnicodeToCp437(static_cast<char32_t>(c))) return BiosKey{*b, 0};
  return std::nullopt;
}

}  // namespace

TerminalFamily FamilyOfTerm(std::string_view term) {
  return term.starts_with("linux") ? TerminalFamily::kLinuxConsole : TerminalFamily::kXtermLike;
}

int ShiftedFunctionCode(int n) {
  return kShiftedFunctionBase + n;
}

std::optional<BiosKey> MapCursesKey(int code, bool is_key_code, TerminalFamily family) {
  if (!is_key_code) return MapCharacter(code);
  if (code > kShiftedFunctionBase && code <= kShiftedFunctionBase + 10) {
    return ShiftFunctionKey(code - kShiftedFunctionBase);
  }
  if (code >= KEY_F(1) && code <= KEY_F(63)) return MapFunctionKey(code - KEY_F0, family);
  for (const auto& entry : kKeyCodes) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

std::span<const ExtraSequence> ExtraKeySequences() {
  return kExtraSequences;
}

void DefineExtraKeySequences(TerminalFamily family) {
  for (const auto& extra : kExtraSequences) {
    const int bound = key_defined(extra.sequence);
    if (bound > 0 && MapCursesKey(bound, true, family)) continue;
    // A prefix of a longer binding (-1) stays as it is: redefining it would shadow that one.
    if (bound >= 0) define_key(extra.sequence, extra.key_code);
  }
}

}  // namespace zn::platform

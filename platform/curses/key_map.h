// How terminal keys become PC keyboard keys. Curses decodes the escape sequences it knows from
// terminfo; the table of extra sequences adds those that some terminals send but their terminfo
// entry lacks, and the map turns curses key codes into BIOS character / scan-code pairs.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/keys.h"

namespace zn::platform {

// Where shifted function keys land: xterm-like terminals send Shift-F1 as F13, the Linux console
// as F11.
enum class TerminalFamily { kXtermLike, kLinuxConsole };
TerminalFamily FamilyOfTerm(std::string_view term);

// `code` is what wget_wch gave; `is_key_code` tells a curses KEY_ code from a character.
std::optional<BiosKey> MapCursesKey(int code, bool is_key_code, TerminalFamily family);

struct ExtraSequence {
  const char* sequence;
  int key_code;  // the curses KEY_ code it stands for, or a ShiftedFunctionCode
};

// Key codes of our own for sequences that mean a shifted function key on every terminal, so
// they are not read through the terminal family's numbering.
int ShiftedFunctionCode(int n);
// Sequences to define_key when terminfo leaves them out.
std::span<const ExtraSequence> ExtraKeySequences();
// Defines them in the current curses screen. A sequence terminfo already binds keeps its meaning
// when the map turns it into a key; one bound to a code the map does not know (an extended
// capability such as the Linux console's kcbt2 for Esc [ Z) would be dropped, so it is bound to
// the key the table gives instead.
void DefineExtraKeySequences(TerminalFamily family);

}  // namespace zn::platform

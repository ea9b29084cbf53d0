/*
 * Shows a pop-up and holds the program until one of its answers comes in. The type picks a row of
 * kBoxTypes, which supplies the answer labels, the prompt and the keys that Accepts lets through.
 * The prompt lines are saved before and drawn again after, while the status area ends up empty.
 * ErrorMessageBox only fetches four lines and passes them on.
 */
#include "shell/message_box.h"

#include <array>
#include <string>

#include "shell/catalogue/prompts.h"
#include "shell/colours.h"
#include "shell/header.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

constexpr int kInsideWidth = 40;

struct BoxType {
  MessageBoxType type;
  std::string_view upper;
  std::string_view lower;
  Prompt prompt;
  bool takes_f2;
  bool takes_f10;
};

// TypeOf falls back on entry 1, so the plain CONTINUE box must stay second.
constexpr std::array kBoxTypes = {
    BoxType{kBoxContinueQuit, "      F2                    F10       ",
            "   CONTINUE                 QUIT      ", prompt::kPressF2ToContinue, true, true},
    BoxType{kBoxContinue, "                  F2                  ",
            "               CONTINUE               ", prompt::kPressF2ToContinue, true, false},
    BoxType{kBoxContinueAbort, "      F2                    F10       ",
            "   CONTINUE                ABORT      ", prompt::kPressF10ToAbort, true, true},
    BoxType{kBoxAbort, "                  F10                 ",
            "                 ABORT                ", prompt::kPressF10ToAbort, false, true},
    BoxType{kBoxQuitContinue, "      F2                    F10       ",
            "     QUIT                 CONTINUE   ", prompt::kPressF2ToQuit, true, true},
};

const BoxType& TypeOf(MessageBoxType type) {
  for (const auto& t : kBoxTypes) {
    if (t.type == type) return t;
  }
  return kBoxTypes[1];  // an unknown type is answered like a plain CONTINUE box
}

void WriteCentred(Tty& tty, int row, std::string_view line) {
  line = line.substr(0, kInsideWidth);
  // A full 40-character line starts in column 1, one of 10 characters at 21 - 5 = 16.
  tty.GotoXY(21 - static_cast<int>(line.size()) / 2, row);
  tty.WriteClipped(line);
}

bool Accepts(const BoxType& t, KeyCode key) {
  return (key == KeyF2 && t.takes_f2) || (key == KeyF10 && t.takes_f10);
}

}  // namespace

KeyCode MessageBox(RunState& rs, std::string_view line1, std::string_view line2,
                   std::string_view line3, std::string_view line4, MessageBoxType type) {
  const BoxType& t = TypeOf(type);
  // h is the row of the first answer line: 5 for two text lines, 6 with a third, 7 with a fourth
  // even if the third is empty. The box's bottom edge follows it, from 17 to 19.
  int h = 7;
  if (line4.empty()) h = line3.empty() ? 5 : 6;
  const auto kept_prompt = rs.prompt_lines;
  ShowPrompt(rs, t.prompt);
  ShowStatus(rs, false, false, status::kClear);
  DrawBox(rs, 19, 10, 61, 12 + h);
  Tty& tty = rs.tty;
  tty.SetColour(RoleColour(rs, kRoleHighlight), kRed);
  tty.ClearWindow();
  WriteCentred(tty, 2, line1);
  WriteCentred(tty, 3, line2);
  if (!line3.empty()) WriteCentred(tty, 4, line3);
  if (!line4.empty()) WriteCentred(tty, 5, line4);
  SetKeyBarColours(rs);
  tty.GotoXY(2, h);
  tty.WriteText(t.upper);
  tty.GotoXY(2, h + 1);
  tty.WriteText(t.lower);
  KeyCode answer = ReadKey(rs);
  while (!Accepts(t, answer)) {
    // Tested before the refusal, so a timeout neither beeps nor waits for another key.
    if (answer == KeyTimeout) {  // the key-up limit closes any box as F10 would
      answer = KeyF10;
      break;
    }
    KeyNotDefined(rs);
    answer = ReadKey(rs);
  }
  tty.ClosePopup();
  // kKept draws whatever prompt_lines holds, so the saved lines must be back first.
  rs.prompt_lines = kept_prompt;
  ShowPrompt(rs, prompt::kKept);
  ShowStatus(rs, false, false, status::kClear);
  return answer;
}

KeyCode ErrorMessageBox(RunState& rs, Box n, MessageBoxType type) {
  const MessageLines& m = GetErrorMessage(rs.errors, NumberOf(n));
  return MessageBox(rs, m[0], m[1], m[2], m[3], type);
}

}  // namespace zn::shell

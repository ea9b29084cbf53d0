/*
 * Places archive text in the body window and messages in the status area, so the screens need not
 * handle window, colours and pauses themselves.
 */
#include "archive/screen_text.h"

#include <cstdio>

#include "shell/colours.h"
#include "shell/input.h"
#include "shell/messages.h"

namespace zn::archive {

void WriteAt(shell::RunState& rs, int column, int row, std::string_view text, bool value) {
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  if (value) {
    shell::SetHighlightColours(rs);
  } else {
    shell::SetNormalColours(rs);
  }
  tty.GotoXY(column, row);
  tty.WriteClipped(text);
  // Normal colours are put back so that a highlighted value does not colour whatever is written
  // next.
  shell::SetNormalColours(rs);
}

void WriteTitle(shell::RunState& rs, int column, int row, std::string_view title) {
  WriteAt(rs, column, row, title);
  WriteAt(rs, column, row + 1, std::string(title.size(), '\xC4'));
}

std::string TwoDigits(int value) {
  char text[16];
  // The precision supplies the leading zero: 7 gives "07", while 123 stays "123".
  std::snprintf(text, sizeof text, "%2.2d", value);
  return text;
}

void ShowStatusFor(shell::RunState& rs, shell::Status n, platform::Duration d) {
  shell::ShowStatusMessage(rs, n);
  shell::Delay(rs, d);
}

void ShowStatusText(shell::RunState& rs, std::string_view line1, std::string_view line2, bool blink,
                    bool timed) {
  shell::SetStatusLines(rs, line1, line2);
  // The lines must be set first, since kKept shows the text already there instead of a catalogue
  // message.
  shell::ShowStatus(rs, blink, timed, shell::status::kKept);
}

}  // namespace zn::archive

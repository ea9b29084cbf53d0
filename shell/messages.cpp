/*
 * Keeps the texts of the prompt and status areas in rs and draws them from there. A number loads
 * its text from the message tables; a keep value redraws what is already stored, which is how
 * texts set by SetPromptLines and SetStatusLines are shown. Drawing runs inside Preserving, so a
 * caller's colour and cursor survive it.
 */
#include "shell/messages.h"

#include <chrono>

#include "shell/colours.h"
#include "shell/input.h"
#include "shell/message_tables.h"

namespace zn::shell {
namespace {

constexpr std::size_t kLineLength = 41;
constexpr auto kTimedStatus = std::chrono::milliseconds(2000);

void Load(std::array<std::string, 2>& lines, MessageEntry entry) {
  lines[0] = entry.line1;
  lines[1] = entry.line2;
}

// Draws two lines into a message window in `attr`, cut to the window so nothing wraps or scrolls.
void DrawArea(RunState& rs, int window, std::uint8_t clear_attr, std::uint8_t text_attr,
              const std::array<std::string, 2>& lines) {
  rs.tty.SelectWindow(window);
  rs.tty.SetAttribute(clear_attr);
  rs.tty.ClearWindow();
  rs.tty.SetAttribute(text_attr);
  for (int row = 1; row <= 2; ++row) {
    rs.tty.GotoXY(1, row);
    rs.tty.WriteClipped(lines[static_cast<std::size_t>(row - 1)]);
  }
}

// Runs `draw` and then puts back the attribute, the body window and the cursor.
template <typename Draw>
void Preserving(RunState& rs, Draw draw) {
  const std::uint8_t attr = rs.tty.attribute();
  const int column = rs.screen.cursor_column();
  const int row = rs.screen.cursor_row();
  draw();
  rs.tty.SetAttribute(attr);
  // The window selected before is not remembered: a caller drawing elsewhere must select its
  // window again.
  rs.tty.SelectWindow(BodyWindow);
  rs.screen.SetCursor(column, row);
}

}  // namespace

void SetPromptLines(RunState& rs, std::string_view line1, std::string_view line2) {
  rs.prompt_lines = {std::string(line1.substr(0, kLineLength)),
                     std::string(line2.substr(0, kLineLength))};
}

void SetStatusLines(RunState& rs, std::string_view line1, std::string_view line2) {
  rs.status_lines = {std::string(line1.substr(0, kLineLength)),
                     std::string(line2.substr(0, kLineLength))};
}

void ShowPrompt(RunState& rs, Prompt n) {
  if (NumberOf(n) >= 0) Load(rs.prompt_lines, PromptMessage(n));  // kKept, kAsShown keep them
  Preserving(rs, [&] {
    const std::uint8_t attr =
        MakeAttribute(RoleColour(rs, kRoleMessageLine), RoleColour(rs, kRoleBackground));
    DrawArea(rs, PromptWindow, attr, attr, rs.prompt_lines);
  });
}

void ShowStatus(RunState& rs, bool blink, bool timed, Status n) {
  // kKept is the only value that skips the load; other negative numbers give two empty lines.
  if (n != status::kKept) Load(rs.status_lines, StatusMessage(n));
  Preserving(rs, [&] {
    const int fg = RoleColour(rs, kRoleStatusLine);
    const int bg = RoleColour(rs, kRoleBackground);
    const std::uint8_t steady = MakeAttribute(fg, bg);
    // Only the text gets the blinking colour, with 16 set in the colour number; the area is
    // cleared in the steady one.
    DrawArea(rs, StatusWindow, steady, blink ? MakeAttribute(fg | 16, bg) : steady,
             rs.status_lines);
    if (timed) {
      // The wait is inside Preserving, so the cursor and body window come back only after the two
      // seconds.
      Delay(rs, kTimedStatus);
      rs.tty.SetAttribute(steady);
      rs.tty.ClearWindow();
    }
  });
}

}  // namespace zn::shell

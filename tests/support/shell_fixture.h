// A complete headless run state for screen tests: 80x25 cells, a display that counts beeps, a key
// script on a virtual clock, and error messages whose lines name their number ("Msg 37 line 1").
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "shell/run_state.h"
#include "support/screen_rows.h"

namespace zn::testing {

void FillNumberedErrorMessages(shell::ErrorMessages& store);

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();

  // Row text of the screen as it stands.
  std::string Row(int row, int first = 1, int last = platform::kColumns) const {
    return RowText(screen, row, first, last);
  }
  std::string Trimmed(int row, int first = 1, int last = platform::kColumns) const {
    return RowTrimmed(screen, row, first, last);
  }
  std::string Screen() const { return ScreenText(screen); }
  // Body-window row (1..15) text of screen columns first to last (the body's 2..79 unless told),
  // trailing blanks removed; BodyCells keeps them.
  std::string BodyRow(int body_row, int first = 2, int last = 79) const {
    return BodyTrimmed(screen, body_row, first, last);
  }
  std::string BodyCells(int body_row, int first, int last) const {
    return BodyText(screen, body_row, first, last);
  }
  std::string StatusLine(int n) const { return testing::StatusLine(screen, n); }
  std::string PromptLine(int n) const { return testing::PromptLine(screen, n); }
  std::string TagLine() const { return testing::TagLine(screen); }

  platform::Screen screen;
  platform::HeadlessDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  shell::RunState rs{screen, display, keys, clock};
};

}  // namespace zn::testing

// The real terminal, through ncursesw: presents the Screen (only the cells that changed, written
// by a TerminalStream) and reads the keyboard. One object owns curses from start to end; curses
// draws only the too-small notice and the last clear. Its destructor restores the terminal.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/curses/curses_terminal_stream.h"
#include "platform/curses/key_map.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zn::platform {

class CursesTerminal final : public Display, public Keyboard {
 public:
  // Starts curses on the controlling terminal. On failure returns nullptr and a message for the
  // user in `error` (an unknown TERM names one to try).
  static std::unique_ptr<CursesTerminal> Open(const Screen& screen, Clock& clock,
                                              std::string& error);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Screen& screen) override;
  void Beep() override;
  bool Monochrome() const override { return monochrome_; }

  bool KeyAvailable() override;
  std::optional<BiosKey> WaitKey(std::optional<TimePoint> deadline) override;
  std::vector<BiosKey> Flush() override;

 private:
  CursesTerminal(const Screen& screen, Clock& clock);
  bool Start(std::string& error);
  void SetUpColours();
  void DefineExtraKeys();
  CellStyle Style() const;
  Cell Effective(Cell cell) const;
  void Send();
  void HandToCurses();
  bool TooSmall() const;
  void ShowTooSmall();
  void HandleResize();
  static bool BlinkOn(TimePoint t);
  static TimePoint NextBlinkChange(TimePoint t);
  std::optional<BiosKey> ReadPending();
  bool HasBlinkingCells() const;

  const Screen& screen_;
  Clock& clock_;
  TerminalFamily family_ = TerminalFamily::kXtermLike;
  bool utf8_ = true;
  bool monochrome_ = false;
  int colour_mode_ = 0;  // 16, 8 or 0 colours available
  bool colours_started_ = false;
  bool blink_on_ = true;
  std::optional<TerminalStream> stream_;
  bool curses_draws_ = false;  // the too-small notice is up
  std::deque<BiosKey> pending_;
};

}  // namespace zn::platform

// The real terminal, through ncursesw: presents the Screen (only the cells that changed) and reads
// the keyboard. One object owns curses from start to end; its destructor restores the terminal.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_map.h"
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
  void Flush() override;

 private:
  CursesTerminal(const Screen& screen, Clock& clock);
  bool Start(std::string& error);
  void SetUpColours();
  void DefineExtraKeys();
  void DrawCell(int column, int row, Cell cell);
  int PairFor(std::uint8_t attr) const;
  Cell Effective(Cell cell) const;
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
  bool blink_on_ = true;
  bool force_redraw_ = true;
  std::array<Cell, kColumns * kRows> shown_{};
  std::optional<CursorShape> shown_cursor_;
  std::deque<BiosKey> pending_;
};

}  // namespace zn::platform

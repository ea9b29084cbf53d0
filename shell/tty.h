// Windows, the current attribute, the cursor and pop-ups over the 80x25 Screen: the text-output
// primitives every screen is drawn with. Coordinates given to a Tty are relative to the selected
// window, whose top-left cell is (1, 1).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace zn::shell {

// Absolute screen rectangle, inclusive, 1-based.
struct Rect {
  int left = 1;
  int top = 1;
  int right = platform::kColumns;
  int bottom = platform::kRows;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The fixed windows, selected by number.
enum WindowId : int {
  StatusWindow = 1,
  PromptWindow = 2,
  ModelWindow = 3,
  TagWindow = 4,
  KeyBarWindow = 5,  // 5 to 8 are all the key bar
  BodyWindow = 9,
  FullScreen = 10,
};

Rect WindowRect(int n);

// The PC attribute for a foreground 0-31 (16 and up blink) and a background 0-7.
std::uint8_t MakeAttribute(int foreground, int background);

class Tty {
 public:
  explicit Tty(platform::Screen& screen) : screen_(screen) {}

  platform::Screen& screen() { return screen_; }
  const platform::Screen& screen() const { return screen_; }

  void SelectWindow(int n);
  void SetWindow(const Rect& r);
  const Rect& window() const { return window_; }

  void GotoXY(int column, int row);
  int WhereX() const { return screen_.cursor_column() - window_.left + 1; }
  int WhereY() const { return screen_.cursor_row() - window_.top + 1; }

  void SetColour(int foreground, int background) { attr_ = MakeAttribute(foreground, background); }
  void SetAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }
  void SetBorderFromAttribute() { screen_.SetBorder((attr_ >> 4) & 0x07); }

  void ClearWindow();
  // Writes at the cursor; wraps at the window's right edge and scrolls the window past its
  // bottom-right cell. At most 81 characters, as the PC's text buffers held.
  void WriteText(std::string_view text);
  // WriteText, then column 1 of the next row (scrolling on the bottom row).
  void WriteLine(std::string_view text);
  // WriteText up to a zero byte or a line feed.
  void WriteCText(std::string_view text);
  void WriteCLine(std::string_view text);
  // Writes within the cursor's row only, cut at the window's right edge: never wraps or scrolls.
  void WriteClipped(std::string_view text);
  // One character into the bottom-right cell of the window; the cursor does not move.
  void PutCornerChar(std::uint8_t ch);
  // Visible shape 11-12 on a monochrome display, 6-7 on colour; hidden has bit 5 of the start.
  void SetCursorVisible(bool visible, bool monochrome);

  // Pop-ups nest: each saves the cells under its rectangle (columns x1+1..x2, rows y1+1..y2), the
  // window and the cursor, and ClosePopup puts back the most recent.
  void OpenPopup(int x1, int y1, int x2, int y2);
  void ClosePopup();
  std::size_t open_popups() const { return popups_.size(); }

 private:
  struct Popup {
    Rect area;
    std::vector<platform::Cell> cells;
    Rect window;
    int cursor_column;
    int cursor_row;
  };

  void PutChar(std::uint8_t ch);
  void ScrollUp();

  platform::Screen& screen_;
  Rect window_{};
  std::uint8_t attr_ = 0x07;
  std::vector<Popup> popups_;
};

}  // namespace zn::shell

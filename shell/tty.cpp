/*
 * Draws text into rectangular windows of a character screen by writing cells through a shared
 * Screen object. Selecting a window stores its rectangle and moves the cursor to its top-left
 * cell, so a caller selects first and positions afterwards. Later writes wrap, scroll or clip at
 * that rectangle and use the current attribute. The cursor position is held by the Screen, not
 * here. Pop-ups form a stack, and closing one restores the cells, window and cursor saved when it
 * was opened.
 */
#include "shell/tty.h"

#include <algorithm>
#include <array>

namespace zn::shell {
namespace {

constexpr std::size_t kMaxWrite = 81;

// Indexed by window number minus one, so the order must follow WindowId. ModelWindow and TagWindow
// share screen row 4, so clearing either one blanks a row of the other.
constexpr std::array<Rect, 10> kWindows = {{
    {42, 4, 79, 5},   // 1 StatusWindow
    {42, 2, 79, 3},   // 2 PromptWindow
    {2, 3, 40, 4},    // 3 ModelWindow
    {2, 4, 40, 5},    // 4 TagWindow
    {1, 23, 80, 25},  // 5 KeyBarWindow
    {1, 23, 80, 25},  // 6
    {1, 23, 80, 25},  // 7
    {1, 23, 80, 25},  // 8
    {2, 7, 79, 21},   // 9 BodyWindow
    {1, 1, 80, 25},   // 10 FullScreen
}};

}  // namespace

Rect WindowRect(int n) {
  if (n < 1 || n > static_cast<int>(kWindows.size())) n = FullScreen;
  return kWindows[static_cast<std::size_t>(n - 1)];
}

// Example: foreground 28 on background 1 sets the blink bit 0x80, background 0x10, intensity 0x08
// (28 % 16 = 12) and colour 4, giving 0x9C.
std::uint8_t MakeAttribute(int foreground, int background) {
  std::uint8_t attr = 0;
  if (foreground >= 16) attr |= 0x80;
  attr |= static_cast<std::uint8_t>((background & 0x07) << 4);
  if (foreground % 16 >= 8) attr |= 0x08;
  attr |= static_cast<std::uint8_t>(foreground & 0x07);
  return attr;
}

void Tty::SelectWindow(int n) {
  SetWindow(WindowRect(n));
}

void Tty::SetWindow(const Rect& r) {
  window_ = r;
  screen_.SetCursor(r.left, r.top);
}

void Tty::GotoXY(int column, int row) {
  // Both systems count from 1, hence the - 1: (32, 2) in BodyWindow is screen column 33, row 8.
  // Nothing is clamped to the window.
  screen_.SetCursor(window_.left + column - 1, window_.top + row - 1);
}

void Tty::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      screen_.At(column, row) = platform::Cell{' ', attr_};
    }
  }
  screen_.SetCursor(window_.left, window_.top);
}

void Tty::ScrollUp() {
  // Runs from the top down so that each row is copied before it is overwritten.
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      screen_.At(column, row) = screen_.At(column, row + 1);
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    screen_.At(column, window_.bottom) = platform::Cell{' ', attr_};
  }
}

void Tty::PutChar(std::uint8_t ch) {
  int column = screen_.cursor_column();
  int row = screen_.cursor_row();
  screen_.At(column, row) = platform::Cell{ch, attr_};
  // The wrap happens right after the last column is written, so filling the bottom-right cell
  // scrolls the window at once. PutCornerChar writes that cell without scrolling.
  if (++column > window_.right) {
    column = window_.left;
    if (++row > window_.bottom) {
      ScrollUp();
      row = window_.bottom;
    }
  }
  screen_.SetCursor(column, row);
}

void Tty::WriteText(std::string_view text) {
  for (char c : text.substr(0, kMaxWrite)) PutChar(static_cast<std::uint8_t>(c));
}

void Tty::WriteLine(std::string_view text) {
  WriteText(text);
  // A text that ended exactly at the right edge has already wrapped, so this step then leaves an
  // empty row.
  int row = screen_.cursor_row() + 1;
  if (row > window_.bottom) {
    ScrollUp();
    row = window_.bottom;
  }
  screen_.SetCursor(window_.left, row);
}

void Tty::WriteCText(std::string_view text) {
  // The length 2 is needed because a plain literal would end at its leading zero byte.
  const std::size_t end = text.find_first_of(std::string_view("\0\n", 2));
  WriteText(text.substr(0, end));
}

void Tty::WriteCLine(std::string_view text) {
  const std::size_t end = text.find_first_of(std::string_view("\0\n", 2));
  WriteLine(text.substr(0, end));
}

void Tty::WriteClipped(std::string_view text) {
  int column = screen_.cursor_column();
  const int row = screen_.cursor_row();
  for (char c : text) {
    if (column > window_.right) break;
    screen_.At(column, row) = platform::Cell{static_cast<std::uint8_t>(c), attr_};
    ++column;
  }
  // After a text that reaches the edge, the cursor rests on the last column instead of outside the
  // window.
  screen_.SetCursor(std::min(column, window_.right), row);
}

void Tty::PutCornerChar(std::uint8_t ch) {
  screen_.At(window_.right, window_.bottom) = platform::Cell{ch, attr_};
}

void Tty::SetCursorVisible(bool visible, bool monochrome) {
  if (!visible) {
    screen_.SetCursorShape({0x20, 0});
  } else if (monochrome) {
    screen_.SetCursorShape({11, 12});
  } else {
    screen_.SetCursorShape({6, 7});
  }
}

void Tty::OpenPopup(int x1, int y1, int x2, int y2) {
  // Takes the window and cursor now, before SetWindow below replaces both.
  Popup popup{
      Rect{x1 + 1, y1 + 1, x2, y2}, {}, window_, screen_.cursor_column(), screen_.cursor_row()};
  for (int row = popup.area.top; row <= popup.area.bottom; ++row) {
    for (int column = popup.area.left; column <= popup.area.right; ++column) {
      popup.cells.push_back(screen_.At(column, row));
    }
  }
  const Rect area = popup.area;
  popups_.push_back(std::move(popup));
  SetWindow(area);
  ClearWindow();
}

void Tty::ClosePopup() {
  if (popups_.empty()) return;
  const Popup popup = std::move(popups_.back());
  popups_.pop_back();
  // The cells are read back in the same row-by-row order in which OpenPopup stored them.
  std::size_t i = 0;
  for (int row = popup.area.top; row <= popup.area.bottom; ++row) {
    for (int column = popup.area.left; column <= popup.area.right; ++column) {
      screen_.At(column, row) = popup.cells[i++];
    }
  }
  window_ = popup.window;
  screen_.SetCursor(popup.cursor_column, popup.cursor_row);
}

}  // namespace zn::shell

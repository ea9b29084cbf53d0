// The 80x25 text screen as the PC had it: each cell a code page 437 byte and a PC attribute byte,
// plus the cursor and the border colour. Everything above the platform draws into this; a Display
// presents it.
#pragma once

#include <array>
#include <cstdint>

namespace zn::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// PC text attribute: bit 7 blink, bits 4-6 background, bit 3 intensity, bits 0-2 foreground.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::uint8_t AttrForeground(std::uint8_t attr) {
  return attr & 0x0F;
}
inline constexpr std::uint8_t AttrBackground(std::uint8_t attr) {
  return (attr >> 4) & 0x07;
}
inline constexpr bool AttrBlinks(std::uint8_t attr) {
  return (attr & 0x80) != 0;
}

// Cursor shape in scan lines; a start line with bit 5 set hides the cursor.
struct CursorShape {
  std::uint8_t start = 6;
  std::uint8_t end = 7;
  bool Visible() const { return (start & 0x20) == 0; }
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

class Screen {
 public:
  // Columns and rows count from 1, as on the PC.
  Cell& At(int column, int row) { return Slot(column, row); }
  Cell At(int column, int row) const {
    return Contains(column, row) ? cells_[(row - 1) * kColumns + (column - 1)] : Cell{};
  }

  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  void SetCursor(int column, int row) {
    cursor_column_ = column;
    cursor_row_ = row;
  }
  CursorShape cursor_shape() const { return cursor_shape_; }
  void SetCursorShape(CursorShape s) { cursor_shape_ = s; }
  std::uint8_t border() const { return border_; }
  void SetBorder(std::uint8_t colour) { border_ = colour & 0x0F; }

  void Fill(Cell c) { cells_.fill(c); }

  static bool Contains(int column, int row) {
    return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
  }

 private:
  // A coordinate off the screen reads a blank and writes nowhere: a bad position from any screen
  // must not corrupt memory.
  Cell& Slot(int column, int row) {
    if (!Contains(column, row)) return off_screen_ = Cell{};
    return cells_[(row - 1) * kColumns + (column - 1)];
  }

  std::array<Cell, kColumns * kRows> cells_{};
  Cell off_screen_{};
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  CursorShape cursor_shape_{};
  std::uint8_t border_ = 0;
};

}  // namespace zn::platform

// The bytes that take the terminal from what it shows to a new Screen: only the cells that changed,
// each with only the attribute changes it needs. The terminal's attributes and cursor are kept from
// one update to the next; curses resets them at the end of every refresh, which cost more than the
// cells themselves. Pure: it knows the terminal through its terminfo strings and writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen.h"

namespace zn::platform {

// The terminfo capabilities used, by their terminfo names; an empty string is one the terminal
// does not have.
struct TerminalCapabilities {
  std::string cup;
  std::string hpa;
  std::string cuf;
  std::string cub1;
  std::string vpa;
  std::string clear;
  std::string el;
  std::string ech;
  std::string sgr0;
  std::string bold;
  std::string rev;
  std::string setaf;
  std::string setab;
  std::string smacs;
  std::string rmacs;
  std::string civis;
  std::string cnorm;
  std::string rmam;
  std::string smam;
  bool bce = false;   // erasing fills with the current background
  bool am = false;    // automatic margins
  bool xenl = false;  // the last column does not wrap at once

  // Those of the terminal curses (or setupterm) has set up.
  static TerminalCapabilities FromTerminfo();
};

// How a character is written: its bytes, and whether they are in the alternate character set.
struct Glyph {
  std::string bytes = " ";
  bool alternate = false;
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// How PC cells look on this terminal.
struct CellStyle {
  // 16: colours 0-15; 8: colours 0-7 with intensity as bold; 0: no colours, reverse and bold.
  int colours = 16;
  // Without colours, draw white on black (curses' colour pair 0 once it has started colours)
  // rather than in the terminal's own colours.
  bool white_on_black = false;
  std::array<Glyph, 256> glyphs{};
};

class TerminalStream {
 public:
  using Cells = std::array<Cell, kColumns * kRows>;

  TerminalStream(TerminalCapabilities caps, CellStyle style);

  // Appends to the output what makes the terminal show `cells`, the cursor at (column, row),
  // counted from 1, and visible or not.
  void Update(const Cells& cells, int column, int row, bool show_cursor);
  // The terminal's contents, attributes and cursor are unknown (curses drew, or it was resized):
  // the next update draws everything.
  void Forget();
  // Normal attributes and the normal cursor, as curses expects to find the terminal.
  void Release();
  // The bytes appended so far; the output is empty afterwards.
  std::string TakeOutput();

 private:
  // What the terminal's attributes are: colours -1 are the terminal's own.
  struct Pen {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  struct Position {
    int column = 0;  // from 0
    int row = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  Pen PenOf(Cell cell) const;
  bool IsBlank(Cell cell) const;
  bool LooksSame(Cell a, Cell b) const;
  bool PenShows(const Pen& pen, Cell cell) const;
  bool Erasable(Cell cell) const;
  bool NeedsWrite(const Cells& cells, int index) const;

  void ClearIfUnknown(const Cells& cells);
  void DrawRow(const Cells& cells, int row);
  bool TryEraseToEnd(const Cells& cells, int row, int column);
  int TryEraseRun(const Cells& cells, int row, int column);
  void WriteCell(Cell cell, Position at);
  void MoveTo(Position target);
  std::optional<std::string> Rewrite(int row, int from, int to) const;
  void SetPen(Cell cell);
  void SetAlternate(bool on);
  void ExitAttributes();
  void Put(const std::string& capability);
  void PutParam(const std::string& capability, int a, int b = 0);
  std::string Param(const std::string& capability, int a, int b = 0) const;

  TerminalCapabilities caps_;
  CellStyle style_;
  bool uses_alternate_ = false;
  std::array<std::optional<Cell>, kColumns * kRows> shown_{};
  std::optional<Pen> pen_;
  std::optional<bool> alternate_;
  std::optional<Position> cursor_;
  std::optional<bool> cursor_visible_;
  std::string out_;
};

}  // namespace zn::platform

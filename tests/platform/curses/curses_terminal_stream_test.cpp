/*
 * Plays the bytes a TerminalStream sends into a small model of a terminal and compares each
 * modelled cell with the PC screen that was asked for. Capabilities come from terminfo and glyphs
 * from a UTF-8 table; a test hands cells and a cursor to Update, drains TakeOutput and feeds the
 * bytes to the model. Stream and model both carry position and attributes from one update to the
 * next, so output has to be applied in full and in order. Other tests bound the size of an update
 * or look at the raw bytes.
 */
#include "platform/curses/curses_terminal_stream.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "support/utf8.h"

#undef lines
#undef columns

namespace zn::platform {
namespace {

using testing::Utf8;

// The capabilities of a terminal type from the system's terminfo database.
TerminalCapabilities CapabilitiesOf(const char* term) {
  const int fd = open("/dev/null", O_WRONLY);
  // With a status pointer setupterm returns an error for an unknown type; with a null one it would
  // print a message and exit the test program.
  int status = 0;
  const bool ok = setupterm(term, fd, &status) == OK;
  close(fd);
  if (!ok) return {};
  return TerminalCapabilities::FromTerminfo();
}

// One glyph for each of the 256 byte values, so any cell can be drawn. `colours` is 0 for
// monochrome, 8 where intensity is shown as bold, or 16 where it is shown as a bright colour.
CellStyle Utf8Style(int colours, bool white_on_black = false) {
  CellStyle style{.colours = colours, .white_on_black = white_on_black};
  for (int b = 0; b < 256; ++b) {
    style.glyphs[static_cast<std::size_t>(b)] =
        Glyph{.bytes = Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(b)))};
  }
  return style;
}

// A model of an ANSI terminal with back-colour erase and the newline glitch, for the sequences
// the xterm and linux entries hold: what the user would see after the stream's bytes.
class ModelTerminal {
 public:
  // Colour -1 is the terminal's own default, kept apart from 0, an explicitly set black.
  struct Shown {
    std::string text = " ";
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
  };

  // Attributes, cursor and pending wrap last between calls, but the parse position does not, so
  // each call needs whole sequences and whole UTF-8 characters.
  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        i = Csi(bytes, i + 2);
      } else if (c == 0x1B && i + 2 < bytes.size() && bytes[i + 1] == '(') {
        // A character set selection is three bytes, ESC ( and a letter; it is skipped, as are
        // shift-out and shift-in below, because glyphs arrive as UTF-8.
        i += 3;
      } else if (c == 0x0E || c == 0x0F) {
        ++i;
      } else if (c == 0x08) {
        pending_wrap_ = false;
        column_ = std::max(column_ - 1, 0);
        ++i;
      } else if (c < 0x20) {
        // Carriage return and newline land here too: apart from backspace, the model accepts
        // cursor movement only as escape sequences.
        ADD_FAILURE() << "control character " << int{c};
        ++i;
      } else {
        // The lead byte gives the length of the UTF-8 character: 0xE2, which starts the
        // box-drawing line U+2500, is below 0xF0 and so takes 3 bytes.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        Print(std::string(bytes.substr(i, n)));
        i += n;
      }
    }
  }

  const Shown& At(int column, int row) const { return cells_[Index(column, row)]; }
  int column() const { return column_; }
  int row() const { return row_; }
  bool cursor_shown() const { return cursor_visible_; }

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * kColumns + column);
  }

  void Print(std::string text) {
    // The newline glitch: a character in the last column leaves the cursor there, and the wrap
    // happens only when another one is printed. The bottom-right cell can therefore be filled
    // without scrolling; one more character after it is a failure.
    if (pending_wrap_) {
      column_ = 0;
      if (row_ < kRows - 1) {
        ++row_;
      } else {
        ADD_FAILURE() << "the screen would scroll";
      }
      pending_wrap_ = false;
    }
    cells_[Index(column_, row_)] = Shown{std::move(text), fg_, bg_, bold_, reverse_};
    if (column_ == kColumns - 1) {
      pending_wrap_ = true;
    } else {
      ++column_;
    }
  }

  // Back-colour erase: the cells from `from` up to but not including `to` take the current
  // background but neither bold nor reverse. A blank that must look reversed therefore has to be
  // printed, not erased.
  void Erase(int from, int to) {
    for (int c = from; c < to; ++c) cells_[Index(c, row_)] = Shown{" ", -1, bg_, false, false};
  }

  // `i` is the index just after "ESC["; the result is the index just after the final letter, where
  // Apply goes on.
  std::size_t Csi(std::string_view bytes, std::size_t i) {
    std::string params;
    while (i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) ||
                                bytes[i] == ';' || bytes[i] == '?')) {
      params += bytes[i++];
    }
    const char final = bytes[i];
    std::vector<int> p;
    bool question = !params.empty() && params[0] == '?';
    std::string digits = question ? params.substr(1) : params;
    std::size_t start = 0;
    // An empty field counts as 0, and the `<=` lets an empty string yield one field, so "ESC[m"
    // reaches Sgr as a reset. "5;10" gives 5 and 10, which 'H' turns into row 4, column 9 counted
    // from zero.
    while (start <= digits.size()) {
      const std::size_t end = std::min(digits.find(';', start), digits.size());
      p.push_back(end > start ? std::stoi(digits.substr(start, end - start)) : 0);
      start = end + 1;
    }
    // For movement and erasing, a missing or zero count means 1.
    const int a = p.empty() || p[0] == 0 ? 1 : p[0];
    if (final != 'm') pending_wrap_ = false;
    switch (final) {
      case 'H':
        row_ = a - 1;
        column_ = p.size() > 1 && p[1] > 0 ? p[1] - 1 : 0;
        break;
      case 'G':
        column_ = a - 1;
        break;
      case 'd':
        row_ = a - 1;
        break;
      case 'C':
        column_ = std::min(column_ + a, kColumns - 1);
        break;
      case 'X':
        Erase(column_, std::min(column_ + a, kColumns));
        break;
      case 'K':
        Erase(column_, kColumns);
        break;
      case 'J':
        // Erase works on `row_`, so `row_` itself walks down the screen and is put back to the top
        // afterwards.
        for (row_ = 0; row_ < kRows; ++row_) Erase(0, kColumns);
        row_ = 0;
        break;
      case 'h':
      case 'l':
        // Only mode ?25 shows or hides the cursor; other modes, such as a blinking cursor, are
        // accepted without effect.
        if (question && digits == "25") cursor_visible_ = final == 'h';
        break;
      case 'm':
        Sgr(p);
        break;
      case 'c':  // the console's cursor shape
        break;
      default:
        ADD_FAILURE() << "sequence " << params << final;
    }
    return i + 1;
  }

  // Codes apply from left to right, so "0;1;37;44" resets first and then leaves bold, foreground 7
  // and background 4. Bright foregrounds become 8 to 15: 93 gives 11.
  void Sgr(const std::vector<int>& p) {
    for (int v : p) {
      if (v == 0) {
        fg_ = bg_ = -1;
        bold_ = reverse_ = false;
      } else if (v == 1) {
        bold_ = true;
      } else if (v == 7) {
        reverse_ = true;
      } else if (v >= 30 && v <= 37) {
        fg_ = v - 30;
      } else if (v >= 90 && v <= 97) {
        fg_ = v - 90 + 8;
      } else if (v >= 40 && v <= 47) {
        bg_ = v - 40;
      } else {
        ADD_FAILURE() << "SGR " << v;
      }
    }
  }

  std::array<Shown, kColumns * kRows> cells_{};
  int column_ = 0;
  int row_ = 0;
  bool pending_wrap_ = false;
  bool cursor_visible_ = true;
  int fg_ = -1;
  int bg_ = -1;
  bool bold_ = false;
  bool reverse_ = false;
};

// How a PC cell must look, written out independently of the stream: PC colour order is blue,
// green, cyan, red for bits 0-2 where ANSI has red, green, yellow.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// A failed ASSERT leaves only this function, so the calling test carries on. With 16 colours,
// attribute 0x1E must show foreground 6 as ANSI 3 plus 8, which is 11, on background 4.
void ExpectShows(const ModelTerminal& t, const TerminalStream::Cells& cells, int colours,
                 bool white_on_black = false) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell cell = cells[static_cast<std::size_t>(row * kColumns + column)];
      const ModelTerminal::Shown& shown = t.At(column, row);
      const int fg = cell.attr & 0x07;
      const int bg = (cell.attr >> 4) & 0x07;
      const bool intense = (cell.attr & 0x08) != 0;
      const bool blank = Cp437ToUnicode(cell.ch) == U' ';
      ASSERT_EQ(shown.text, Utf8(Cp437ToUnicode(cell.ch))) << column << "," << row;
      if (colours == 0) {
        // Without colour a cell is reversed when its background is nonzero and not below its
        // foreground: 0x70 (7 over 0) and 0x4C (4 over 4) are, 0x17 (1 over 7) is not.
        ASSERT_EQ(shown.reverse, bg != 0 && bg >= fg) << column << "," << row;
        ASSERT_EQ(shown.bg, white_on_black ? 0 : -1) << column << "," << row;
        if (!blank) {
          ASSERT_EQ(shown.bold, intense) << column << "," << row;
        }
        continue;
      }
      ASSERT_EQ(shown.bg, kAnsi[bg]) << column << "," << row;
      ASSERT_FALSE(shown.reverse);
      if (blank) continue;  // a blank shows no foreground
      ASSERT_EQ(shown.fg, kAnsi[fg] + (colours == 16 && intense ? 8 : 0)) << column << "," << row;
      ASSERT_EQ(shown.bold, colours == 8 && intense) << column << "," << row;
    }
  }
}

TerminalStream::Cells Filled(Cell c) {
  TerminalStream::Cells cells;
  cells.fill(c);
  return cells;
}

// Column and row count from 1. Nothing is clipped at the right edge, so longer text runs on into
// the next row.
void Write(TerminalStream::Cells& cells, int column, int row, std::string_view text,
           std::uint8_t attr) {
  for (char ch : text) {
    cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)] =
        Cell{static_cast<std::uint8_t>(ch), attr};
    ++column;
  }
}

struct Case {
  const char* term;
  int colours;
  // Looked at only when `colours` is 0: the background must then be an explicit black, not the
  // terminal's default.
  bool white_on_black = false;
};

class StreamTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    caps_ = CapabilitiesOf(GetParam().term);
    // An entry that could not be loaded leaves `cup` empty, and the test is skipped, not failed.
    if (caps_.cup.empty()) GTEST_SKIP() << GetParam().term << " is not in terminfo";
  }
  TerminalCapabilities caps_;
};

// Random screens and random small changes, each update checked against a model terminal: what
// the user sees is always exactly the screen, however the attributes were carried over.
TEST_P(StreamTest, EveryUpdateShowsTheScreenExactly) {
  const int colours = GetParam().colours;
  TerminalStream stream(caps_, Utf8Style(colours, GetParam().white_on_black));
  ModelTerminal terminal;
  std::mt19937 random(410);
  const std::array<std::uint8_t, 8> chars = {' ', 'A', '7', 0xC4, 0xB1, 0xCD, 0xDB, 0x00};
  const std::array<std::uint8_t, 6> attrs = {0x07, 0x0F, 0x17, 0x1E, 0x70, 0x4C};
  auto pick = [&](const auto& table) { return table[random() % table.size()]; };
  TerminalStream::Cells cells = Filled(Cell{' ', 0x07});
  for (int round = 0; round < 300; ++round) {
    // Every tenth round, starting with the first, repaints much of the screen; the others make 0
    // to 11 changes, so some only move or toggle the cursor.
    const int changes = round % 10 == 0 ? 600 : static_cast<int>(random() % 12);
    for (int k = 0; k < changes; ++k) {
      const std::size_t at = random() % cells.size();
      const std::size_t run = std::min<std::size_t>(1 + random() % 30, cells.size() - at);
      const Cell c{pick(chars), pick(attrs)};
      for (std::size_t i = 0; i < run; ++i) cells[at + i] = c;
    }
    // The model keeps its picture here, so the redraw has to come out right over old contents.
    if (round == 150) stream.Forget();
    const int column = 1 + static_cast<int>(random() % kColumns);
    const int row = 1 + static_cast<int>(random() % kRows);
    const bool visible = random() % 2 == 0;
    stream.Update(cells, column, row, visible);
    terminal.Apply(stream.TakeOutput());
    ExpectShows(terminal, cells, colours, GetParam().white_on_black);
    ASSERT_EQ(terminal.cursor_shown(), visible);
    // A hidden cursor may rest anywhere, so its position counts only while it is shown.
    if (visible) {
      ASSERT_EQ(terminal.column(), column - 1);
      ASSERT_EQ(terminal.row(), row - 1);
    }
  }
}

// A screen shown a second time costs nothing.
TEST_P(StreamTest, AnUnchangedScreenSendsNothing) {
  TerminalStream stream(caps_, Utf8Style(GetParam().colours, GetParam().white_on_black));
  TerminalStream::Cells cells = Filled(Cell{' ', 0x17});
  Write(cells, 80, 25, "X", 0x1F);
  stream.Update(cells, 80, 25, true);
  EXPECT_FALSE(stream.TakeOutput().empty());
  stream.Update(cells, 80, 25, true);
  EXPECT_EQ(stream.TakeOutput(), "");
}

// The progress screen's block count and a typed character cost a few bytes: no attribute reset,
// no colour that is already set.
TEST_P(StreamTest, SmallChangesCostAFewBytes) {
  TerminalStream stream(caps_, Utf8Style(GetParam().colours, GetParam().white_on_black));
  ModelTerminal terminal;
  TerminalStream::Cells cells = Filled(Cell{' ', 0x07});
  Write(cells, 24, 14, "Reading Codeplug Block   1  of 320", 0x07);
  Write(cells, 20, 10, "Tx FREQUENCY............", 0x0F);
  Write(cells, 44, 10, "        ", 0x1E);
  // The count is written with the cursor hidden, which stays after it.
  stream.Update(cells, 51, 14, false);
  terminal.Apply(stream.TakeOutput());
  // The text starts at column 24 and its "1" is the 26th character, which puts the digit at column
  // 49.
  Write(cells, 49, 14, "2", 0x07);
  stream.Update(cells, 51, 14, false);
  const std::string block = stream.TakeOutput();
  terminal.Apply(block);
  // A full cursor address, ESC[14;49H, is already 8 bytes, so the limit holds only if a shorter
  // move is used.
  EXPECT_LE(block.size(), 8u) << block;

  // Entering the field is applied but not measured, so the loop below counts typing alone.
  stream.Update(cells, 44, 10, true);
  terminal.Apply(stream.TakeOutput());

  std::size_t worst = 0;
  for (int k = 0; k < 8; ++k) {
    Write(cells, 44 + k, 10, "4", 0x1E);
    stream.Update(cells, 45 + k, 10, true);
    const std::string typed = stream.TakeOutput();
    terminal.Apply(typed);
    worst = std::max(worst, typed.size());
  }
  EXPECT_LE(worst, 16u);
  // Small output is worth nothing if the picture is wrong, so the final screen is compared as
  // well.
  ExpectShows(terminal, cells, GetParam().colours, GetParam().white_on_black);
}

INSTANTIATE_TEST_SUITE_P(Terminals, StreamTest,
                         ::testing::Values(Case{"xterm-256color", 16}, Case{"linux", 8},
                                           Case{"xterm-256color", 0}, Case{"linux", 0, true}),
                         [](const auto& info) {
                           // GoogleTest wants unique names without dashes: the colour count and
                           // suffix tell apart cases of one terminal, as in "xterm_256color_0" and
                           // "linux_0_white".
                           std::string name = std::string(info.param.term) + "_" +
                                              std::to_string(info.param.colours) +
                                              (info.param.white_on_black ? "_white" : "");
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// Where writing the bottom-right cell would scroll the screen (automatic margins without the
// newline glitch), the margins are switched off around it, or the cell is left alone.
TEST(StreamMarginsTest, TheBottomRightCellNeverScrolls) {
  TerminalCapabilities caps = CapabilitiesOf("xterm-256color");
  if (caps.cup.empty()) GTEST_SKIP();
  // ModelTerminal always has the glitch, so this test searches the bytes instead of the modelled
  // screen.
  caps.xenl = false;
  TerminalStream::Cells cells = Filled(Cell{' ', 0x07});
  Write(cells, 80, 25, "Z", 0x07);
  TerminalStream with_rmam(caps, Utf8Style(16));
  with_rmam.Update(cells, 1, 1, true);
  const std::string out = with_rmam.TakeOutput();
  EXPECT_NE(out.find(caps.rmam + "Z" + caps.smam), std::string::npos);

  caps.rmam.clear();
  TerminalStream without(caps, Utf8Style(16));
  without.Update(cells, 1, 1, true);
  EXPECT_EQ(without.TakeOutput().find('Z'), std::string::npos);
}

// Before curses draws again the terminal is left as it expects: attributes reset to pair 0 and
// the cursor shown; afterwards everything is drawn again.
TEST(StreamReleaseTest, LeavesCursesNormalAndForgets) {
  const TerminalCapabilities caps = CapabilitiesOf("xterm-256color");
  if (caps.cup.empty()) GTEST_SKIP();
  TerminalStream stream(caps, Utf8Style(16));
  TerminalStream::Cells cells = Filled(Cell{'#', 0x1E});
  stream.Update(cells, 1, 1, false);
  // Discards the drawing, so that the next output holds only what Release sends.
  stream.TakeOutput();
  stream.Release();
  EXPECT_EQ(stream.TakeOutput(), caps.sgr0 + "\x1b[37m\x1b[40m" + caps.cnorm);
  stream.Forget();
  stream.Update(cells, 1, 1, false);
  // An unchanged screen would send nothing; after Forget each '#' has to be sent again, at least
  // one byte per cell.
  EXPECT_GE(stream.TakeOutput().size(), cells.size());
}

}  // namespace
}  // namespace zn::platform

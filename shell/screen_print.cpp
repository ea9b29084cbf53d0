#include "shell/screen_print.h"

#include <string>

#include "shell/print_layer.h"

namespace zn::shell {
namespace {

constexpr int kBodyRows = 15;
constexpr int kBodyColumns = 78;
constexpr int kBodyLeft = 2;
constexpr int kBodyTop = 7;

}  // namespace

// The line characters of code page 437 as plain ASCII, so any printer shows the frames; other
// characters above 7Fh become ".". A control character would drive the printer (a form feed, an
// escape sequence) rather than print, so it becomes "." too, and an empty cell a blank.
char ScreenPrintCharacter(std::uint8_t ch) {
  switch (ch) {
    case 0x00:
      return ' ';
    case 0xB1:
      return 'X';
    case 0xB3:
    case 0xBF:
    case 0xC0:
      return '|';
    case 0xB4:
    case 0xC3:
      return 'I';
    case 0xC4:
      return '-';
    case 0xC5:
    case 0xD9:
    case 0xDA:
      return '+';
    default:
      break;
  }
  if (ch >= 0x80 || ch < 0x20 || ch == 0x7F) return '.';
  return static_cast<char>(ch);
}

void ScreenPrint(RunState& rs, bool radio_lines, bool header, bool form_feed, KeyBarSet set) {
  if (PrintStart(rs)) {
    if (header) PrintPageHeader(rs, rs.screen_tag, "SCREEN PRINT UTILITY", radio_lines);
    if (rs.print.status == kPrintReady) {
      for (int row = 0; row < kBodyRows; ++row) {
        std::string line;
        for (int column = 0; column < kBodyColumns; ++column) {
          line += ScreenPrintCharacter(rs.screen.At(kBodyLeft + column, kBodyTop + row).ch);
        }
        PrintText(rs, line);
        PrintLineEnd(rs);
      }
      if (rs.print.status == kPrintReady && form_feed) EndPrintedPage(rs);
    }
  }
  PrintEnd(rs, set);
}

}  // namespace zn::shell

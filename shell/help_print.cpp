/*
 * Prints a help topic two pages to a sheet, each line indented and stripped of control characters.
 * The key bar is handed to PrintEnd even when PrintStart refuses, so that call must stay outside
 * the condition.
 */
#include "shell/help_print.h"

#include "shell/print_layer.h"
#include "shell/screen_print.h"

namespace zn::shell {
namespace {

constexpr int kTextColumn = 2;
constexpr int kLineEndsAfterPage = 3;

// A damaged file's control characters are printed as "." so they cannot drive the printer.
char Printable(char c) {
  return ScreenPrintCharacter(static_cast<std::uint8_t>(c));
}

void PrintHelpPage(RunState& rs, HelpBytes page) {
  PadToColumn(rs, kTextColumn);
  for (const std::string& line : HelpPageLines(page)) {
    std::string text;
    for (char c : line) text += Printable(c);
    PrintText(rs, text);
    PrintLineEnd(rs);
    PadToColumn(rs, kTextColumn);
  }
  PrintLineEnd(rs, kLineEndsAfterPage);
}

}  // namespace

void HelpPrint(RunState& rs, const HelpTopic& topic, KeyBarSet set) {
  if (PrintStart(rs)) {
    const int count = static_cast<int>(topic.pages.size());
    for (int p = 1; p <= count; ++p) {
      if (p % 2 == 1) PrintPageHeader(rs, "HELP PRINT", "", false);
      PrintHelpPage(rs, topic.pages[static_cast<std::size_t>(p - 1)]);
      // With 3 pages, sheets end after page 2 and, through the count test, after page 3; without
      // that test an odd last page would leave its sheet open.
      if (p % 2 == 0 || p == count) EndPrintedPage(rs);
    }
  }
  PrintEnd(rs, set);
}

}  // namespace zn::shell

/*
 * Copies the character of each cell in a stretch of one screen row into a string, and builds the
 * other readers on that loop: they trim it, shift the row number into a header or body area, or
 * join all the rows.
 */
#include "support/screen_rows.h"

namespace zn::testing {

std::string RowText(const platform::Screen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(screen.At(column, row).ch));
  }
  return text;
}

std::string RowTrimmed(const platform::Screen& screen, int row, int first, int last) {
  std::string text = RowText(screen, row, first, last);
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenText(const platform::Screen& screen) {
  std::string text;
  for (int row = 1; row <= platform::kRows; ++row) {
    text += RowTrimmed(screen, row);
    text += '\n';
  }
  return text;
}

std::string BodyText(const platform::Screen& screen, int body_row, int first, int last) {
  return RowText(screen, kBodyTop + body_row, first, last);
}

std::string BodyTrimmed(const platform::Screen& screen, int body_row, int first, int last) {
  return RowTrimmed(screen, kBodyTop + body_row, first, last);
}

std::string PromptLine(const platform::Screen& screen, int n) {
  return RowTrimmed(screen, 1 + n, 42, 79);
}

std::string StatusLine(const platform::Screen& screen, int n) {
  return RowTrimmed(screen, 3 + n, 42, 79);
}

std::string TagLine(const platform::Screen& screen) {
  return RowTrimmed(screen, 5, 2, 40);
}

}  // namespace zn::testing

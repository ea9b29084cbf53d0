/*
 * Paints the box-drawing frame of the 80-column screen, the two text lines in its header panels,
 * and pop-up boxes. Frame characters are stored cell by cell in the tty's current attribute, so
 * the role's colours must be set before the first Put. The model and tag lines each switch to a
 * window of their own, then put back the attribute they found and leave the body window selected.
 */
#include "shell/header.h"

#include <string>

#include "shell/colours.h"

namespace zn::shell {
namespace {

constexpr int kTagWidth = 38;

void Put(Tty& tty, int column, int row, std::uint8_t ch) {
  tty.screen().At(column, row) = platform::Cell{ch, tty.attribute()};
}

void HorizontalRun(Tty& tty, int row, int first, int last, std::uint8_t ch) {
  for (int column = first; column <= last; ++column) Put(tty, column, row, ch);
}

}  // namespace

void DrawFrame(RunState& rs) {
  Tty& tty = rs.tty;
  tty.SelectWindow(FullScreen);
  SetRoleColours(rs, kRoleScreenOutline);
  Put(tty, 1, 1, 0xC9);
  HorizontalRun(tty, 1, 2, 40, 0xCD);
  Put(tty, 41, 1, 0xCB);
  HorizontalRun(tty, 1, 42, 79, 0xCD);
  Put(tty, 80, 1, 0xBB);
  // The divider in column 41 splits the header into two panels; it has to meet the tee pieces CBh
  // in row 1 and CAh in row 6.
  for (int row = 2; row <= 5; ++row) {
    for (int column : {1, 41, 80}) Put(tty, column, row, 0xBA);
  }
  Put(tty, 1, 6, 0xCC);
  HorizontalRun(tty, 6, 2, 40, 0xCD);
  Put(tty, 41, 6, 0xCA);
  HorizontalRun(tty, 6, 42, 79, 0xCD);
  Put(tty, 80, 6, 0xB9);
  for (int row = 7; row <= 21; ++row) {
    Put(tty, 1, row, 0xBA);
    Put(tty, 80, row, 0xBA);
  }
  // D3h and BDh join the double sides to a single bottom rule, unlike the corners at the top.
  Put(tty, 1, 22, 0xD3);
  HorizontalRun(tty, 22, 2, 79, 0xC4);
  Put(tty, 80, 22, 0xBD);
  SetRoleColours(rs, kRoleHeaderTitle);
  tty.GotoXY(2, 2);
  tty.WriteText(kHeaderTitle);
}

void DrawModelLine(RunState& rs) {
  const std::uint8_t saved = rs.tty.attribute();
  rs.tty.SelectWindow(ModelWindow);
  SetRoleColours(rs, kRoleHeaderTitle);
  rs.tty.ClearWindow();
  rs.tty.GotoXY(1, 1);
  rs.tty.WriteClipped(rs.model_description);
  // The model number starts at a fixed column, so a description of more than 15 characters is
  // overwritten from column 16 on.
  rs.tty.GotoXY(16, 1);
  rs.tty.WriteClipped("Model: " + rs.model_number);
  rs.tty.SetAttribute(saved);
  rs.tty.SelectWindow(BodyWindow);
}

void DrawTagLine(RunState& rs) {
  const std::uint8_t saved = rs.tty.attribute();
  rs.tty.SelectWindow(TagWindow);
  SetRoleColours(rs, kRoleStatusLine);
  rs.tty.ClearWindow();
  const std::string& tag = rs.screen_tag;
  const std::size_t shown = std::min<std::size_t>(tag.size(), kTagWidth);
  rs.tty.GotoXY(2, 2);
  // A tag of 50 characters starts at offset 12; one of 10 has shown = 10 and starts at 0, so the
  // subtraction cannot go below zero.
  rs.tty.WriteClipped(std::string_view(tag).substr(tag.size() - shown));
  rs.tty.SetAttribute(saved);
  rs.tty.SelectWindow(BodyWindow);
}

void DrawBox(RunState& rs, int x1, int y1, int x2, int y2) {
  Tty& tty = rs.tty;
  tty.OpenPopup(x1, y1, x2, y2);
  SetRoleColours(rs, kRoleBoxFrame);
  const int left = x1 + 1;
  const int top = y1 + 1;
  Put(tty, left, top, 0xDA);
  HorizontalRun(tty, top, left + 1, x2 - 1, 0xC4);
  Put(tty, x2, top, 0xBF);
  for (int row = top + 1; row < y2; ++row) {
    Put(tty, left, row, 0xB3);
    Put(tty, x2, row, 0xB3);
  }
  Put(tty, left, y2, 0xC0);
  HorizontalRun(tty, y2, left + 1, x2 - 1, 0xC4);
  tty.PutCornerChar(0xD9);
  // The window shrinks to the inside before it is cleared, so the frame stays. For corners 10,5
  // and 40,12 the frame takes columns 11 to 40 and rows 6 to 12, the inside columns 12 to 39 and
  // rows 7 to 11.
  tty.SetWindow(Rect{x1 + 2, y1 + 2, x2 - 1, y2 - 1});
  tty.ClearWindow();
}

}  // namespace zn::shell

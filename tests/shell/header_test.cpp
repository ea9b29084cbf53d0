/*
 * Checks the frame, the model line, the tag line and the popup box by reading characters and
 * colours back from the screen. The window left selected after a drawing call is checked too,
 * since later output goes there: the full screen after the frame, the body after the model line,
 * and the inside of the box after DrawBox.
 */
#include "shell/header.h"

#include <gtest/gtest.h>

#include "shell/menu.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

class HeaderTest : public testing::ShellTest {};

TEST_F(HeaderTest, FrameCellsAndTitle) {
  DrawFrame(rs);
  struct Cell {
    int column, row;
    std::uint8_t ch;
  };
  const Cell cells[] = {{1, 1, 0xC9},  {2, 1, 0xCD},  {40, 1, 0xCD},  {41, 1, 0xCB},  {42, 1, 0xCD},
                        {80, 1, 0xBB}, {1, 2, 0xBA},  {41, 5, 0xBA},  {80, 5, 0xBA},  {1, 6, 0xCC},
                        {41, 6, 0xCA}, {80, 6, 0xB9}, {1, 7, 0xBA},   {80, 21, 0xBA}, {41, 7, ' '},
                        {1, 22, 0xD3}, {2, 22, 0xC4}, {79, 22, 0xC4}, {80, 22, 0xBD}};
  for (const auto& c : cells) {
    EXPECT_EQ(screen.At(c.column, c.row).ch, c.ch) << c.column << "," << c.row;
  }
  EXPECT_EQ(Row(2, 2, 40), "HALVERON Radio Service Software        ");
  // Outline in its role's colour (mono scheme: light red on black), title in HeaderTitle.
  EXPECT_EQ(screen.At(1, 1).attr, 0x0C);
  EXPECT_EQ(screen.At(2, 2).attr, 0x0F);
  EXPECT_EQ(rs.tty.window(), WindowRect(FullScreen));
}

TEST_F(HeaderTest, ModelLineShowsDescriptionAndModel) {
  rs.model_number = "V58QRN5PB4_W";
  DrawModelLine(rs);
  EXPECT_EQ(Trimmed(3, 2, 40), "Corvanta       Model: V58QRN5PB4_W");
  EXPECT_EQ(rs.tty.window(), WindowRect(BodyWindow));
}

TEST_F(HeaderTest, TagLineShowsTheLast38Characters) {
  rs.screen_tag = "SETUP:COMPUTER";
  DrawTagLine(rs);
  EXPECT_EQ(TagLine(), " SETUP:COMPUTER");
  // 30 + 11 characters; keeping the last 38 drops three of the A's and leaves 27.
  rs.screen_tag = std::string(30, 'A') + ":0123456789";  // 41 characters
  DrawTagLine(rs);
  EXPECT_EQ(Row(5, 3, 40), std::string(27, 'A') + ":0123456789");
}

TEST_F(HeaderTest, BoxFrameAndInside) {
  // The first pair lies one column and one row before the frame's corner, so the frame runs from
  // (20, 11) to (61, 17) and the inside from (21, 12) to (60, 16).
  DrawBox(rs, 19, 10, 61, 17);
  EXPECT_EQ(screen.At(20, 11).ch, 0xDA);
  EXPECT_EQ(screen.At(61, 11).ch, 0xBF);
  EXPECT_EQ(screen.At(20, 14).ch, 0xB3);
  EXPECT_EQ(screen.At(61, 14).ch, 0xB3);
  EXPECT_EQ(screen.At(20, 17).ch, 0xC0);
  EXPECT_EQ(screen.At(40, 17).ch, 0xC4);
  EXPECT_EQ(screen.At(61, 17).ch, 0xD9);
  EXPECT_EQ(rs.tty.window(), (Rect{21, 12, 60, 16}));
  // Closing the popup brings back what the frame had covered, here a blank.
  rs.tty.ClosePopup();
  EXPECT_EQ(screen.At(20, 11).ch, ' ');
}

}  // namespace
}  // namespace zn::shell

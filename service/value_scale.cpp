/*
 * Draws a horizontal ruler with the range's limits above it and MIN and MAX below, and moves a
 * marker along it. The caller keeps the offset that MoveScaleMarker returns and passes it back, so
 * the next move can restore the ruler character under the old marker.
 */
#include "service/value_scale.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "shell/colours.h"

namespace zn::service {
namespace {

constexpr char kLeftEnd = '\xC3';
constexpr char kRightEnd = '\xB4';
constexpr char kLine = '\xC4';
constexpr char kCross = '\xC5';
constexpr char kMarker = '\xB1';
// Makes the ruler 1 + 1 + 14 * 2 + 1 = 31 characters long, with crosses at the even offsets 2 to
// 28.
constexpr int kCrossings = 14;

std::string Ruler() {
  std::string ruler(1, kLeftEnd);
  ruler += kLine;
  for (int i = 0; i < kCrossings; ++i) {
    ruler += kCross;
    ruler += kLine;
  }
  ruler += kRightEnd;
  return ruler;
}

void WriteAt(shell::RunState& rs, int column, int row, std::string_view text) {
  rs.tty.GotoXY(column, row);
  rs.tty.WriteText(text);
}

}  // namespace

int ScaleMarkerOffset(int value, int minimum, int maximum) {
  // An empty range would divide by zero below, so its marker stands at the left end.
  if (maximum == minimum) return 0;
  const int offset = value * (kScaleWidth - 1) / (maximum - minimum);
  return std::clamp(offset, 0, kScaleWidth - 1);
}

void DrawValueScale(shell::RunState& rs, int column, int row, int minimum, int maximum) {
  rs.tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  const std::string max_text = std::to_string(maximum);
  WriteAt(rs, column, row - 1, std::to_string(minimum));
  WriteAt(rs, column + kScaleWidth - static_cast<int>(max_text.size()), row - 1, max_text);
  WriteAt(rs, column, row, Ruler());
  WriteAt(rs, column, row + 1, "MIN");
  WriteAt(rs, column + kScaleWidth - 3, row + 1, "MAX");
}

int MoveScaleMarker(shell::RunState& rs, int column, int row, int from, int value, int minimum,
                    int maximum) {
  rs.tty.SelectWindow(shell::BodyWindow);
  const std::string ruler = Ruler();
  // An offset outside the ruler, such as -1 before the first marker, restores nothing.
  if (from >= 0 && from < kScaleWidth) {
    shell::SetNormalColours(rs);
    WriteAt(rs, column + from, row, ruler.substr(static_cast<std::size_t>(from), 1));
  }
  const int to = ScaleMarkerOffset(value, minimum, maximum);
  shell::SetHighlightColours(rs);
  WriteAt(rs, column + to, row, std::string(1, kMarker));
  shell::SetNormalColours(rs);
  return to;
}

}  // namespace zn::service

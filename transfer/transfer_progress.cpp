/*
 * Draws a text progress bar and fills it as blocks go by. Draw lays out the empty bar and resets
 * the fill, so it comes before the first Advance of a transfer. Advance converts its counts to
 * cells and lets FillTo do the shading. The fill is kept between calls, and a smaller value than
 * the last is ignored, so the bar does not run backwards.
 */
#include "transfer/transfer_progress.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "shell/colours.h"
#include "shell/input.h"
#include "shell/tty.h"

namespace zn::transfer {
namespace {

constexpr int kBarColumn = 9;
constexpr int kLabelRow = 13;
constexpr int kBarRow = 14;
constexpr std::uint8_t kLine = 0xC4;
constexpr std::uint8_t kMark = 0xB3;
constexpr std::uint8_t kShade = 0xB1;

struct BarLabel {
  int column;
  std::string_view text;
};
constexpr std::array kLabels = {BarLabel{9, "0%"}, BarLabel{23, "25%"}, BarLabel{38, "50%"},
                                BarLabel{53, "75%"}, BarLabel{68, "100%"}};
// The quarters are 15 cells apart. The line covers columns 9 to 68, so the last mark stands one
// column past it.
constexpr std::array kMarkColumns = {9, 24, 39, 54, 69};

constexpr int kAnimationSteps = 10;
constexpr auto kAnimationPause = std::chrono::milliseconds(20);

void PutAt(shell::Tty& tty, int column, int row, std::string_view text) {
  tty.GotoXY(column, row);
  tty.WriteText(text);
}

}  // namespace

void TransferProgress::Draw() {
  filled_ = 0;
  shaded_ = false;
  shell::Tty& tty = rs_.tty;
  tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs_);
  PutAt(tty, kBarColumn, kBarRow, std::string(kProgressCells, static_cast<char>(kLine)));
  for (const BarLabel& label : kLabels) PutAt(tty, label.column, kLabelRow, label.text);
  for (int column : kMarkColumns) {
    PutAt(tty, column, kBarRow, std::string(1, static_cast<char>(kMark)));
  }
}

void TransferProgress::Advance(int current, int total) {
  if (total <= 1) {
    for (int k = 1; k <= kAnimationSteps; ++k) {
      // Calls itself with a total of 10, which takes the ordinary path below, so the recursion is
      // one level deep; the caller's current is not used.
      Advance(k, kAnimationSteps);
      shell::Delay(rs_, kAnimationPause);
    }
    return;
  }
  // Rounds down: of 320 blocks, block 5 gives 0 cells and block 6 gives 1. The product is formed
  // in long long so that large counts do not overflow.
  const int cells = static_cast<int>(static_cast<long long>(kProgressCells) * current / total);
  if (cells < filled_) return;
  // The first advance counts as growth even at 0 cells, because FillTo then shades the opening
  // column. Later calls that add no cell skip the refresh.
  const bool grows = cells > filled_ || !shaded_;
  FillTo(cells);
  if (grows) shell::Refresh(rs_);
}

// Shades the columns from the last one filled to the new end, both included, as the bar has always
// been drawn: a full bar covers its closing mark too.
void TransferProgress::FillTo(int cells) {
  shell::Tty& tty = rs_.tty;
  tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs_);
  // Going from 15 to 30 cells writes columns 24 to 39, 16 characters, of which the first was
  // shaded before.
  const int first = kBarColumn + filled_;
  const int last = kBarColumn + cells;
  PutAt(tty, first, kBarRow,
        std::string(static_cast<std::size_t>(last - first + 1), static_cast<char>(kShade)));
  filled_ = cells;
  shaded_ = true;
}

}  // namespace zn::transfer

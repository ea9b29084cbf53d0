#include "transfer/transfer_screen.h"

#include "shell/colours.h"
#include "shell/menu.h"
#include "shell/tty.h"

namespace zn::transfer {
namespace {

constexpr int kTitleRow = 2;

}  // namespace

TransferScreen::TransferScreen(shell::RunState& rs, shell::KeyBarSet set, std::string_view tag,
                               shell::KeyBarSet caller_set, std::string_view title,
                               int title_column)
    : missing_device_{rs}, scope_(rs, set, tag, caller_set) {
  WriteBodyText(rs, title_column, kTitleRow, title);
}

void WriteBodyText(shell::RunState& rs, int column, int row, std::string_view text) {
  rs.tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  rs.tty.GotoXY(column, row);
  rs.tty.WriteClipped(text);
}

std::string RightAligned(int value, int width) {
  std::string digits = std::to_string(value);
  // A value wider than the field is returned whole, so 320 in a width of 2 gives three characters.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

}  // namespace zn::transfer

// What the transfer screens share: entering with a title on body row 2, texts at body positions,
// right-aligned block numbers; the block size the run state holds is transfer/core's.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_state.h"
#include "shell/screen_scope.h"
#include "transfer/core/block_size.h"

namespace zn::transfer {

// A transfer screen for its lifetime: entered with the key-bar set and tag (which clears the
// body) and the title at `column`; leaving puts back the caller's key bar `caller_set` and tag,
// and names on the status lines a port device that went away (leaving clears them).
class TransferScreen {
 public:
  TransferScreen(shell::RunState& rs, shell::KeyBarSet set, std::string_view tag,
                 shell::KeyBarSet caller_set, std::string_view title, int title_column);

 private:
  // Before the scope, so that it acts once the scope has left the screen.
  struct MissingDeviceNote {
    shell::RunState& rs;
    ~MissingDeviceNote() { rs.link->ShowMissingDevice(rs); }
  };
  MissingDeviceNote missing_device_;
  shell::ScreenScope scope_;
};

// Writes `text` at a body-window position in the Text colours.
void WriteBodyText(shell::RunState& rs, int column, int row, std::string_view text);

// The decimal digits of `value`, padded on the left with blanks to at least `width`.
std::string RightAligned(int value, int width);

}  // namespace zn::transfer

// The block progress bar every transfer draws in the body window: a 60-cell line on body row 14
// with its quarter marks, labelled 0% to 100% on row 13, filled with shade characters as blocks go.
#pragma once

#include "shell/run_state.h"

namespace zn::transfer {

inline constexpr int kProgressCells = 60;

class TransferProgress {
 public:
  explicit TransferProgress(shell::RunState& rs) : rs_(rs) {}

  // The empty bar with its labels; the filled count goes back to 0.
  void Draw();
  // Fills the bar up to current of total and shows the screen when cells were added. A total of
  // 1 or less runs the bar to its end in ten steps of 20 ms, so a one-block transfer is seen.
  void Advance(int current, int total);

  int filled() const { return filled_; }

 private:
  void FillTo(int cells);

  shell::RunState& rs_;
  int filled_ = 0;
  bool shaded_ = false;  // the first cell is shaded by the first advance
};

}  // namespace zn::transfer

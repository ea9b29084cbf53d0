// One visit to an adjustment screen, as steps the screen's key loop calls: opening (the block
// read, the entry writes and check, the test point), the keyed writes of every pass, the value
// steps, PROGRAM VALUE, the question on leaving and the exit restore. Each step is complete in
// itself, so the steps can be tested without the screen.
#pragma once

#include <cstdint>

#include "service/adjustment_rules.h"
#include "service/alignment_block.h"
#include "service/service_radio.h"
#include "service/transmitter_control.h"
#include "shell/run_state.h"

namespace zn::service {

// The indicator's body row.
inline constexpr int kIndicatorRow = 14;

class AdjustmentSession {
 public:
  // `warn`: the TX power screen's over-power warning (the ALIGNMENT MENU sets it).
  AdjustmentSession(shell::RunState& rs, ServiceRadio& radio, Adjustment kind, bool warn = false);
  // A visit ended by an exception or by termination de-keys and restores on the way out.
  ~AdjustmentSession();
  AdjustmentSession(const AdjustmentSession&) = delete;
  AdjustmentSession& operator=(const AdjustmentSession&) = delete;

  // Reads the block, makes the entry writes, runs the entry check and selects the test point.
  // False when the screen cannot go on (a bus failure, or box 49 for a stored value above the
  // maximum); the exit restore is still owed then.
  bool Open();
  // The screen's writes while keyed, once per pass; a failure leaves the radio de-keyed if it can.
  void KeyedPass();
  // F6: keys or de-keys; keying the deviation screen clears 138 to 141 first.
  void ToggleTransmitter();
  // The key-up time-out: de-key and error-message box 14.
  void KeyUpTimedOut() { transmitter_.TimedOut(); }
  // Whether Up (+1) or Down (-1) stays within 0 to the maximum.
  bool CanStep(int delta) const;
  // A stepped value: noted as changed; raising the power more than 4 steps above the stored
  // value warns once (error-message box 25) when the screen was opened with the warning.
  void SetValue(int value);
  // F8: de-keys, stores the value in the block and writes the block with a fresh checksum.
  void Program();
  // F10 and Esc: de-keys; with an unprogrammed change, error-message box 17 and true only when
  // the answer is F10.
  bool MayLeave();
  // What every way out runs when the value was not programmed: bytes 5 and 6 (TX power) or the
  // warp read at entry (warp) back into the radio; then EndConnection and normal speed.
  void Close();

  const AdjustmentRules& rules() const { return rules_; }
  int value() const { return value_; }
  int maximum() const { return maximum_; }
  bool changed() const { return changed_; }
  bool programmed() const { return programmed_; }
  const AlignmentBlock& block() const { return block_; }
  TransmitterControl& transmitter() { return transmitter_; }

 private:
  bool EntryWrites();
  bool EntryCheck();
  bool SelectTestPoints();
  bool PowerPass();
  bool DeviationPass();
  void WarnOfOverPower();

  shell::RunState& rs_;
  ServiceRadio& radio_;
  const AdjustmentRules& rules_;
  bool warn_;
  AlignmentBlock block_;
  bool block_read_ = false;
  int stored_ = 0;  // the value the block held on entry
  int value_ = 0;
  int maximum_ = 0;
  bool changed_ = false;
  bool programmed_ = false;
  bool warned_ = false;
  bool closed_ = false;
  TransmitterControl transmitter_;
};

}  // namespace zn::service

// One visit to an adjustment screen, as steps the screen's key loop calls: opening (the block
// read, the entry writes and check, the test point), the keyed writes of every pass, the value
// steps, PROGRAM VALUE and the question on leaving. The visit's transmitter and its way out (the
// exit restore, EndConnection) belong to its KeyedVisit, which runs them on every path out.
#pragma once

#include <cstdint>

#include "service/adjustment_rules.h"
#include "service/alignment_block.h"
#include "service/keyed_visit.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// The indicator's body row.
inline constexpr int kIndicatorRow = 14;

class AdjustmentSession {
 public:
  // `warn`: the TX power screen's over-power warning (the ALIGNMENT MENU sets it).
  AdjustmentSession(shell::RunState& rs, ServiceRadio& radio, Adjustment kind, bool warn = false);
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
  // Whether Up (+1) or Down (-1) stays within 0 to the maximum.
  bool CanStep(int delta) const;
  // A stepped value: noted as changed; raising the power more than 4 steps above the stored
  // value warns once (error-message box 25) when the screen was opened with the warning.
  void SetValue(int value);
  // F8: de-keys, stores the value in the block and writes the block with a fresh checksum. False
  // (and nothing written) while the radio does not confirm the de-key.
  bool Program();
  // F10 and Esc: de-keys; with an unprogrammed change, error-message box 17 and true only when
  // the answer is F10. False while the radio does not confirm the de-key.
  bool MayLeave();

  const AdjustmentRules& rules() const { return rules_; }
  int value() const { return value_; }
  int maximum() const { return maximum_; }
  bool changed() const { return changed_; }
  bool programmed() const { return programmed_; }
  const AlignmentBlock& block() const { return block_; }
  KeyedVisit& visit() { return visit_; }

 private:
  bool EntryCheck();
  bool SelectTestPoints();
  void WarnOfOverPower();

  shell::RunState& rs_;
  ServiceRadio& radio_;
  const AdjustmentRules& rules_;
  bool warn_;
  AlignmentBlock block_;
  int stored_ = 0;  // the value the block held on entry
  int value_ = 0;
  int maximum_ = 0;
  bool changed_ = false;
  bool programmed_ = false;
  bool warned_ = false;
  KeyedVisit visit_;
};

}  // namespace zn::service

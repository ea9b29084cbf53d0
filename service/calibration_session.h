// One visit to TX POWER CALIBRATION or TX DEVIATION CALIBRATION, as steps the screen calls: the
// opening (the block, the power flags, the test point), the keyed writes of each pass, moving
// from point to point, the transmitter and F8, which rebases and writes the block. The way out
// (the power flags back when not programmed, EndConnection) is its KeyedVisit's, on every path.
#pragma once

#include "service/alignment_block.h"
#include "service/calibration_points.h"
#include "service/keyed_visit.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// The indicator's body row on the calibration screens.
inline constexpr int kCalibrationIndicatorRow = 15;

class CalibrationSession {
 public:
  // `ninety_watt_block`: the 90-watt mode of the power calibration, on its own copy of the block
  // the drive-limit screen read (so every visit starts again from the stored values).
  CalibrationSession(shell::RunState& rs, ServiceRadio& radio, Calibration kind,
                     const AlignmentBlock* ninety_watt_block = nullptr);
  CalibrationSession(const CalibrationSession&) = delete;
  CalibrationSession& operator=(const CalibrationSession&) = delete;

  // Reads (or copies) the block, marks the power as being adjusted, selects test point 0 in
  // mode 2 and forms the points; the current point is 1 (16 in the 90-watt mode). False when the
  // bus failed; the exit is still owed.
  bool Open();
  // The writes of one pass while keyed.
  void KeyedPass();
  // F6: keys on the current point or de-keys.
  void ToggleTransmitter();
  // The current point's value, and a new one (noted as a change).
  int value() const { return points_[static_cast<std::size_t>(current_)]; }
  void SetValue(int value);
  // Another current point (0 to 15), selected in the radio and named by the indicator.
  void MoveTo(int point);
  // F8: de-keys, rebases the points and writes the block. False in the 90-watt mode, which
  // stores nothing, and while the radio does not confirm the de-key.
  bool Program();
  // F10 and Esc: de-keys; an unprogrammed change asks with error-message box 17 (normal mode).
  bool MayLeave();

  Calibration kind() const { return kind_; }
  bool ninety_watts() const { return ninety_watts_; }
  int current() const { return current_; }
  int ceiling() const { return CalibrationCeiling(kind_); }
  const PointValues& points() const { return points_; }
  bool changed() const { return changed_; }
  bool programmed() const { return programmed_; }
  KeyedVisit& visit() { return visit_; }

 private:
  shell::RunState& rs_;
  ServiceRadio& radio_;
  Calibration kind_;
  bool ninety_watts_;
  AlignmentBlock block_;
  PointValues points_{};
  int current_ = 0;
  bool changed_ = false;
  bool programmed_ = false;
  KeyedVisit visit_;
};

}  // namespace zn::service

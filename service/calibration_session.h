// One visit to TX POWER CALIBRATION or TX DEVIATION CALIBRATION, as steps the screen calls: the
// opening (the block, the power flags, the test point), the keyed writes of each pass, moving
// from point to point, the transmitter, F8 and the exit, which rebases and writes the block when
// programmed and otherwise puts the power flags back. The exit runs on every way out.
#pragma once

#include "service/alignment_block.h"
#include "service/calibration_points.h"
#include "service/service_radio.h"
#include "service/transmitter_control.h"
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
  ~CalibrationSession();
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
  void KeyUpTimedOut() { transmitter_.TimedOut(); }
  // The current point's value, and a new one (noted as a change).
  int value() const { return points_[static_cast<std::size_t>(current_)]; }
  void SetValue(int value);
  // Another current point (0 to 15), selected in the radio and named by the indicator.
  void MoveTo(int point);
  // F8: de-keys; the calibration is programmed on the way out. False in the 90-watt mode, which
  // stores nothing.
  bool Program();
  // F10 and Esc: de-keys; an unprogrammed change asks with error-message box 17 (normal mode).
  bool MayLeave();
  // The way out: rebase and write the block when programmed, else the power flags back; then,
  // except in the 90-watt mode, EndConnection and normal speed.
  void Close();

  Calibration kind() const { return kind_; }
  bool ninety_watts() const { return ninety_watts_; }
  int current() const { return current_; }
  int ceiling() const { return CalibrationCeiling(kind_); }
  const PointValues& points() const { return points_; }
  bool changed() const { return changed_; }
  bool programmed() const { return programmed_; }
  TransmitterControl& transmitter() { return transmitter_; }

 private:
  bool SendPowerFlags();

  shell::RunState& rs_;
  ServiceRadio& radio_;
  Calibration kind_;
  bool ninety_watts_;
  AlignmentBlock block_;
  bool block_read_ = false;
  PointValues points_{};
  int current_ = 0;
  bool changed_ = false;
  bool programmed_ = false;
  bool closed_ = false;
  TransmitterControl transmitter_;
};

}  // namespace zn::service

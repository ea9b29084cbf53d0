// The transmitter of a service screen: keyed or not, the key-up time limit, and the rules every
// keying screen shares. It starts de-keyed; F6 toggles; the time limit and every way out of the
// screen de-key it. The object de-keys the radio when it goes out of scope still keyed, so an
// exception or the program's termination (the unwinding of Terminated) never leaves a radio
// transmitting.
#pragma once

#include <chrono>

#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// The program's own key-up limit: a deadline on the monotonic clock, set at each keying, so it
// counts all the time that passes, bus exchanges included.
inline constexpr std::chrono::seconds kKeyUpLimit{180};

// Whether de-keying puts the radio back into service mode (the TX power calibration does not).
enum class AfterDekey { kEnterServiceMode, kStay };

class TransmitterControl {
 public:
  // The indicator stands on body row `row` for test point `point` of the radio's range.
  TransmitterControl(shell::RunState& rs, ServiceRadio& radio, int row, int point,
                     AfterDekey after = AfterDekey::kEnterServiceMode);
  ~TransmitterControl();
  TransmitterControl(const TransmitterControl&) = delete;
  TransmitterControl& operator=(const TransmitterControl&) = delete;

  // True while the radio may be transmitting: keyed, or a de-key that failed.
  bool keyed() const { return keyed_; }
  // The screen starts de-keyed: "TRANSMITTER OFF", after making sure the radio is not keyed.
  bool ShowOff();
  // The indicator as it stands, for a screen drawn again.
  void Redraw();
  // The test point the indicator names from now on (a calibration moves from point to point).
  void set_point(int point) { point_ = point; }
  int point() const { return point_; }
  // Keys the radio. True when keyed. A bus failure after a PTT press went out may have left the
  // radio transmitting: it is shown as keyed and de-keyed at once, and stays shown as keyed (with
  // the key-up limit running) while that fails too.
  bool Key();
  // De-keys (and re-enters service mode unless told not to). True when the radio is de-keyed.
  bool Dekey();
  // F6.
  void Toggle();
  // The key-up time-out: de-key and error-message box 14.
  void TimedOut();
  // A bus exchange failed while keyed, so the radio's state is unknown: try to de-key.
  void AfterFailure();
  // The keyed guard of help and screen print: false (with its status message) while keyed.
  bool MayLeaveForHelpOrPrint();

 private:
  bool SetRadio(bool wanted, bool* pressed = nullptr);
  void UndoFailedKeying();

  shell::RunState& rs_;
  ServiceRadio& radio_;
  int row_;
  int point_;
  AfterDekey after_;
  bool keyed_ = false;
};

}  // namespace zn::service

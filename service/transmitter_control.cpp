#include "service/transmitter_control.h"

#include "platform/signals.h"
#include "service/test_point.h"
#include "shell/line_edit.h"
#include "shell/message_box.h"
#include "transfer/bus_error_display.h"
#include "transfer/transmitter.h"

namespace zn::service {
namespace {}  // namespace

TransmitterControl::TransmitterControl(shell::RunState& rs, ServiceRadio& radio, int row, int point,
                                       AfterDekey after)
    : rs_(rs), radio_(radio), row_(row), point_(point), after_(after) {}

TransmitterControl::~TransmitterControl() {
  if (!keyed_) return;
  // The last exchanges of an orderly end: a pending termination must not cut them short, and
  // nothing may escape a destructor.
  const platform::TerminationDeferral deferral;
  try {
    SetRadio(false);
  } catch (...) {
  }
  shell::DisarmEditTimeout(rs_);
}

bool TransmitterControl::SetRadio(bool wanted, bool* pressed) {
  return transfer::SetTransmitter(rs_, radio_.bus, wanted, row_,
                                  TestFrequencyText(radio_.range_code, point_),
                                  pressed) == link::BusStatus::kOk;
}

bool TransmitterControl::ShowOff() {
  return SetRadio(false);
}

void TransmitterControl::Redraw() {
  transfer::DrawTransmitterIndicator(rs_, keyed_, row_,
                                     TestFrequencyText(radio_.range_code, point_));
}

bool TransmitterControl::Key() {
  bool pressed = false;
  if (!SetRadio(true, &pressed)) {
    if (pressed) UndoFailedKeying();
    return false;
  }
  keyed_ = true;
  shell::ArmEditTimeout(rs_, kKeyUpLimit);
  return true;
}

bool TransmitterControl::Dekey() {
  shell::DisarmEditTimeout(rs_);
  keyed_ = false;
  if (!SetRadio(false)) {
    keyed_ = true;  // perhaps still transmitting: every way out tries again
    return false;
  }
  if (after_ == AfterDekey::kEnterServiceMode) radio_.bus.EnterServiceMode();
  return true;
}

// The radio may have keyed before the exchange failed: until a de-key says it is not, it is shown
// as keyed, the key-up limit runs and every way out de-keys it. The user still sees why the
// keying failed.
void TransmitterControl::UndoFailedKeying() {
  const link::BusStatus failure = radio_.bus.status();
  keyed_ = true;
  Redraw();
  if (Dekey()) {
    transfer::ShowBusError(rs_, failure);
  } else {
    shell::ArmEditTimeout(rs_, kKeyUpLimit);
  }
  radio_.bus.set_status(failure);
}

void TransmitterControl::Toggle() {
  if (keyed_) {
    Dekey();
  } else {
    Key();
  }
}

void TransmitterControl::TimedOut() {
  Dekey();
  shell::ErrorMessageBox(rs_, shell::box::kKeyedTooLong, shell::kBoxContinue);
}

void TransmitterControl::AfterFailure() {
  if (keyed_) Dekey();
}

bool TransmitterControl::MayLeaveForHelpOrPrint() {
  return transfer::KeyedGuard(rs_, keyed_);
}

}  // namespace zn::service

#include "service/keyed_visit.h"

#include <exception>
#include <string>

#include "platform/exit_notice.h"
#include "platform/signals.h"
#include "service/test_point.h"
#include "shell/catalogue/boxes.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "transfer/bus_error_display.h"
#include "transfer/transmitter.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr std::string_view kNotDekeyed = "The Radio Did Not Confirm The De-Key;";
constexpr std::string_view kMayTransmit = "It May Still Be Transmitting.";
constexpr std::string_view kSwitchOff = "Switch The Radio Off Now.";
constexpr std::string_view kNotDekeyedLine =
    "the radio did not confirm the de-key: its transmitter may still be keyed; switch it off";

}  // namespace

KeyedVisit::KeyedVisit(shell::RunState& rs, ServiceRadio& radio, const KeyedScreen& screen,
                       int point)
    : rs_(rs),
      radio_(radio),
      screen_(screen),
      point_(point),
      uncaught_(std::uncaught_exceptions()) {}

KeyedVisit::~KeyedVisit() {
  Close();
}

bool KeyedVisit::SetRadio(bool wanted, bool* pressed) {
  return transfer::SetTransmitter(rs_, radio_.bus, wanted, screen_.row,
                                  TestFrequencyText(radio_.range_code, point_),
                                  pressed) == BusStatus::kOk;
}

bool KeyedVisit::Send(std::span<const RadioWrite> writes) {
  for (const RadioWrite& w : writes) {
    // Even a write that failed may have reached the radio: it is owed its restore either way.
    for (RestoreByte& b : restore_) {
      if (w.kind != RadioWrite::kMemory || b.address != w.address) continue;
      b.held = w.value;
      b.restored = false;
    }
    if (service::Send(radio_.bus, w) != BusStatus::kOk) return false;
  }
  return true;
}

// The watch is in the run state while the radio may be keyed or box 14 is still owed.
void KeyedVisit::Watch() {
  const bool wanted = state_ != State::kOff || timeout_owed_;
  if (wanted && !watching_) {
    outer_watch_ = rs_.keyed_watch;
    rs_.keyed_watch = this;
  } else if (!wanted && watching_ && rs_.keyed_watch == this) {
    rs_.keyed_watch = outer_watch_;
  }
  watching_ = wanted;
}

bool KeyedVisit::ShowOff() {
  return SetRadio(false);
}

void KeyedVisit::Redraw() {
  transfer::DrawTransmitterIndicator(rs_, keyed(), screen_.row,
                                     TestFrequencyText(radio_.range_code, point_));
}

void KeyedVisit::Keyed() {
  state_ = State::kKeyed;
  deadline_ = rs_.clock.Now() + kKeyUpLimit;
  Watch();
}

bool KeyedVisit::Key(std::span<const RadioWrite> on_keying) {
  if (keyed()) return true;
  // Shown on before the press goes out: the screen must never say off while the radio is on.
  transfer::DrawTransmitterIndicator(rs_, true, screen_.row,
                                     TestFrequencyText(radio_.range_code, point_));
  bool pressed = false;
  if (!SetRadio(true, &pressed)) {
    if (pressed) {
      UndoFailedKeying();
    } else {
      Redraw();  // no press went out: still off
    }
    return false;
  }
  Keyed();
  if (Send(on_keying)) return true;
  Dekey();
  return false;
}

// The radio may have keyed before the exchange failed: until a de-key says it is not, it is shown
// keyed with the deadline running. The user still sees why the keying failed.
void KeyedVisit::UndoFailedKeying() {
  const BusStatus failure = radio_.bus.status();
  Keyed();
  Redraw();
  if (Dekey()) transfer::ShowBusError(rs_, failure);
  radio_.bus.set_status(failure);
}

// A retry starts from a new connection: a recovery that failed part way can leave the PC at the
// fast rate while the radio listens at the normal one, and then nothing it sends is heard.
bool KeyedVisit::Reconnect() {
  return radio_.bus.OpenConnection() == BusStatus::kOk &&
         radio_.bus.EnterServiceMode() == BusStatus::kOk;
}

bool KeyedVisit::TryDekey() {
  if (!keyed()) return true;
  const bool retry = state_ == State::kDekeyFailing;
  if ((retry && !Reconnect()) || !SetRadio(false)) {
    // Still keyed as far as anyone knows: the indicator stays on, the deadline stands.
    state_ = State::kDekeyFailing;
    next_retry_ = rs_.clock.Now() + kDekeyRetryInterval;
    Watch();
    return false;
  }
  state_ = State::kOff;
  service_mode_owed_ = screen_.after_dekey == AfterDekey::kEnterServiceMode;
  Watch();
  return true;
}

void KeyedVisit::EnterServiceModeIfOwed() {
  if (!service_mode_owed_) return;
  service_mode_owed_ = false;
  radio_.bus.EnterServiceMode();
}

bool KeyedVisit::Dekey() {
  if (!TryDekey()) return false;
  EnterServiceModeIfOwed();
  return true;
}

void KeyedVisit::Toggle(std::span<const RadioWrite> on_keying) {
  if (keyed()) {
    Dekey();
  } else {
    Key(on_keying);
  }
}

bool KeyedVisit::Pass(std::span<const RadioWrite> writes) {
  if (state_ != State::kKeyed || rs_.clock.Now() >= deadline_) return false;
  if (Send(writes)) return true;
  Dekey();
  return false;
}

void KeyedVisit::TimedOut() {
  if (keyed()) {
    timeout_owed_ = true;
    if (!Dekey()) return;
  }
  if (!timeout_owed_) return;
  timeout_owed_ = false;
  Watch();
  shell::ErrorMessageBox(rs_, shell::box::kKeyedTooLong, shell::kBoxContinue);
}

bool KeyedVisit::MayLeaveForHelpOrPrint() {
  return transfer::KeyedGuard(rs_, keyed());
}

platform::TimePoint KeyedVisit::NextWake() const {
  if (state_ == State::kOff) {
    return timeout_owed_ ? platform::TimePoint::min() : platform::TimePoint::max();
  }
  platform::TimePoint wake = timeout_owed_ ? platform::TimePoint::max() : deadline_;
  if (state_ == State::kDekeyFailing) wake = std::min(wake, next_retry_);
  return wake;
}

shell::KeyedWatch::Wake KeyedVisit::Woken() {
  if (state_ == State::kOff) return timeout_owed_ ? Wake::kKeyUpLimit : Wake::kGoOn;
  const platform::TimePoint now = rs_.clock.Now();
  if (!timeout_owed_ && now >= deadline_) {
    timeout_owed_ = true;
    Dekey();
    return Wake::kKeyUpLimit;
  }
  if (state_ == State::kDekeyFailing && now >= next_retry_ && Dekey() && timeout_owed_) {
    return Wake::kKeyUpLimit;
  }
  return Wake::kGoOn;
}

bool KeyedVisit::KeyArrived(platform::BiosKey key) {
  if (state_ != State::kDekeyFailing) return true;
  // F6 asked for the de-key that this try got through: it is spent, or it would key again.
  return !Dekey() || shell::KeyCodeOf(key) != shell::KeyF6;
}

void KeyedVisit::Tell(const std::string& line, bool ending) {
  radio_.bus.Note(line);
  if (ending) platform::LeaveExitNotice("zn410: " + line);
}

void KeyedVisit::DekeyForClose(bool shown) {
  for (int tries = 0; keyed() && tries < kExitTries; ++tries) {
    if (tries > 0) rs_.clock.SleepFor(kDekeyRetryInterval);
    TryDekey();
  }
  if (!keyed()) return;
  Tell(std::string(kNotDekeyedLine), !shown);
  if (shown) shell::MessageBox(rs_, kNotDekeyed, kMayTransmit, kSwitchOff, "", shell::kBoxContinue);
}

void KeyedVisit::RestoreForClose(bool shown) {
  for (int tries = 1; !PutBack(radio_.bus, restore_); ++tries) {
    const BusStatus failure = radio_.bus.status();
    const bool again = shown ? RetryRestore(rs_, failure) : tries < kExitTries;
    if (!again) {
      Tell(ValuesLeftLine(restore_), !shown);
      if (shown) ShowValuesLeft(rs_, restore_);
      return;
    }
    if (!shown) rs_.clock.SleepFor(kDekeyRetryInterval);
    Reconnect();
  }
}

void KeyedVisit::CloseSteps(bool shown) {
  DekeyForClose(shown);
  RestoreForClose(shown);
  EnterServiceModeIfOwed();
  if (screen_.ends_connection && !connection_ended_) {
    radio_.bus.EndConnection();
    radio_.bus.NormalSpeed();
    connection_ended_ = true;
  }
}

void KeyedVisit::Close() {
  if (closed_) return;
  closed_ = true;
  bool done = false;
  if (std::uncaught_exceptions() <= uncaught_) {
    try {
      CloseSteps(true);
      done = true;
    } catch (...) {
      // The program is ending (or a wait failed): the rest of the order runs unasked.
    }
  }
  if (!done) {
    // The last exchanges of an orderly end: a pending termination must not cut them short, and
    // nothing may escape a destructor.
    const platform::TerminationDeferral deferral;
    try {
      CloseSteps(false);
    } catch (...) {
    }
  }
  if (watching_ && rs_.keyed_watch == this) rs_.keyed_watch = outer_watch_;
  watching_ = false;
}

}  // namespace zn::service

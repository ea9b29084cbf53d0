// One visit to a screen that keys the transmitter. The visit owns the transmitter: its state is
// what the radio last confirmed (a de-key that failed leaves it keyed), the key-up deadline runs
// in every wait for a key while it is keyed, a failed de-key is tried again on every key, every
// few seconds and on every way out, and one close order runs on every way out: de-key, the exit
// restore, EnterServiceMode, EndConnection, normal speed. A screen supplies only its radio
// writes and the bytes it restores, as small tables.
#pragma once

#include <chrono>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "service/exit_restore.h"
#include "service/radio_writes.h"
#include "service/service_radio.h"
#include "shell/keyed_watch.h"
#include "shell/run_state.h"

namespace zn::service {

// The key-up limit: a deadline on the monotonic clock set at each keying, so it counts all the
// time that passes, bus exchanges included.
inline constexpr std::chrono::seconds kKeyUpLimit{180};
// How soon a de-key that failed is tried again while the screen waits.
inline constexpr std::chrono::seconds kDekeyRetryInterval{3};
// How often the way out tries a de-key or a restore that keeps failing, when it can ask no one.
inline constexpr int kExitTries = 3;

// Whether de-keying puts the radio back into service mode (the TX power calibration does not).
enum class AfterDekey { kEnterServiceMode, kStay };

struct KeyedScreen {
  int row;  // the indicator's body row
  AfterDekey after_dekey = AfterDekey::kEnterServiceMode;
  // False for a screen opened from another keyed screen, whose own close ends the connection.
  bool ends_connection = true;
};

class KeyedVisit final : public shell::KeyedWatch {
 public:
  KeyedVisit(shell::RunState& rs, ServiceRadio& radio, const KeyedScreen& screen, int point);
  // The close order, unless Close ran.
  ~KeyedVisit() override;
  KeyedVisit(const KeyedVisit&) = delete;
  KeyedVisit& operator=(const KeyedVisit&) = delete;

  // True while the radio may be transmitting: keyed, or a de-key not yet confirmed.
  bool keyed() const { return state_ != State::kOff; }
  bool dekey_failing() const { return state_ == State::kDekeyFailing; }
  // The screen starts de-keyed: "TRANSMITTER OFF", after making sure the radio is not keyed.
  bool ShowOff();
  // The indicator as it stands, for a screen drawn again.
  void Redraw();
  // The test point the indicator names from now on (a calibration moves from point to point).
  void set_point(int point) { point_ = point; }
  int point() const { return point_; }

  // Keys the radio, then sends `on_keying`. True when keyed. A bus failure after a PTT press went
  // out may have left the radio transmitting: it is shown keyed and de-keyed at once.
  bool Key(std::span<const RadioWrite> on_keying = {});
  // De-keys (and re-enters service mode unless the screen says not to). True once the radio
  // confirmed it; otherwise it stays keyed, with the deadline, and is tried again.
  bool Dekey();
  // F6.
  void Toggle(std::span<const RadioWrite> on_keying = {});
  // The writes of one pass while keyed (nothing when not keyed or past the deadline); a failure
  // leaves the radio's state unknown, so it is de-keyed.
  bool Pass(std::span<const RadioWrite> writes);
  // The key-up limit ended a wait (KeyTimeout): error-message box 14 once the radio confirmed the
  // de-key.
  void TimedOut();
  // The keyed guard of help and screen print: false (with its status message) while keyed.
  bool MayLeaveForHelpOrPrint();

  // Writes outside keying (a screen's entry writes), in order; false at the first failure. The
  // restore table learns what they leave in the radio.
  bool Send(std::span<const RadioWrite> writes);
  // The bytes to put back on the way out, and that they need not be (the values were programmed).
  void SetRestore(std::vector<RestoreByte> bytes) { restore_ = std::move(bytes); }
  void RestoreNotNeeded() { restore_.clear(); }
  const std::vector<RestoreByte>& restore() const { return restore_; }

  // The close order, once; the destructor runs it on every way out it was not called on.
  void Close();

  // What every wait for a key runs while the radio may be keyed.
  platform::TimePoint NextWake() const override;
  Wake Woken() override;
  bool KeyArrived(platform::BiosKey key) override;

 private:
  enum class State { kOff, kKeyed, kDekeyFailing };

  bool SetRadio(bool wanted, bool* pressed = nullptr);
  void Keyed();
  bool Reconnect();
  bool TryDekey();
  void EnterServiceModeIfOwed();
  void UndoFailedKeying();
  void Watch();
  void CloseSteps(bool shown);
  void DekeyForClose(bool shown);
  void RestoreForClose(bool shown);
  void Tell(const std::string& line, bool ending);

  shell::RunState& rs_;
  ServiceRadio& radio_;
  KeyedScreen screen_;
  int point_;
  State state_ = State::kOff;
  platform::TimePoint deadline_{};
  platform::TimePoint next_retry_{};
  bool timeout_owed_ = false;  // the deadline passed; box 14 is shown once the de-key is confirmed
  bool service_mode_owed_ = false;
  std::vector<RestoreByte> restore_;
  bool connection_ended_ = false;
  bool closed_ = false;
  int uncaught_;  // exceptions in flight when the visit began
  bool watching_ = false;
  shell::KeyedWatch* outer_watch_ = nullptr;
};

}  // namespace zn::service

// The rules and keys every keyed service screen shares (adjustment, calibration, TQ/DTQ
// deviation): help and screen print only while the transmitter may be left, F10 and Esc only once
// the screen may be left. `Ctx` holds the screen's `session`, which has visit() and MayLeave().
#pragma once

#include "shell/field_screen.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/screen_print.h"

namespace zn::service {

// What every keyed service screen's loop does alike: an entry changes the radio, not the codeplug;
// 8 and 2 do not step a value as Up and Down do; values stand without dot fill, and the status
// stays after an edit.
constexpr shell::ScreenRules KeyedScreenRules(shell::KeyBarSet set, int home = 1) {
  return {.set = set,
          .home = home,
          .marks_codeplug = false,
          .digit_arrows = false,
          .dot_fill = false,
          .clear_status_after_edit = false};
}

template <class Ctx, shell::KeyBarSet Set, shell::Topic (*Topic)(const Ctx&)>
shell::KeyDone KeyedHelp(shell::FieldScreen<Ctx>& s) {
  if (s.ctx().session.visit().MayLeaveForHelpOrPrint()) {
    return shell::HelpScreen(s.rs(), Topic(s.ctx()), Set, s.key());
  }
  return shell::KeyDone::kStay;
}

template <class Ctx, shell::KeyBarSet Set>
shell::KeyDone KeyedPrint(shell::FieldScreen<Ctx>& s) {
  if (s.ctx().session.visit().MayLeaveForHelpOrPrint()) {
    shell::ScreenPrint(s.rs(), true, true, true, Set);
  }
  return shell::KeyDone::kStay;
}

// The key-up limit ended a wait: box 14 once the radio confirmed the de-key.
template <class Ctx>
shell::KeyDone KeyUpTimedOut(shell::FieldScreen<Ctx>& s) {
  s.ctx().session.visit().TimedOut();
  return shell::KeyDone::kStay;
}

template <class Ctx>
shell::KeyDone LeaveWhenAllowed(shell::FieldScreen<Ctx>& s) {
  if (s.ctx().session.MayLeave()) return shell::LeaveMenu(s.rs(), s.key());
  return shell::KeyDone::kStay;
}

// A key the screen takes but gives no meaning.
template <class Ctx>
shell::KeyDone BeepOnly(shell::FieldScreen<Ctx>& s) {
  shell::Beep(s.rs());
  shell::ClearStatus(s.rs());
  return shell::KeyDone::kStay;
}

}  // namespace zn::service

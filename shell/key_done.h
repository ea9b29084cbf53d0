// What a key did. A screen's key functions, checks and steps return it to the loop that runs the
// screen, and a screen returns it to the key that opened it, so no screen steers a loop by
// writing the current key: only the field-screen engine and the menu runner write it.
#pragma once

#include "shell/key_code.h"

namespace zn::shell {

enum class KeyDone {
  kStay,         // nothing more: the screen stands as it is
  kRefill,       // the fields are filled from the records and drawn again
  kRedraw,       // the whole screen is drawn again, as after a screen opened from here
  kSpent,        // the key is used up (a box has had its answer): it moves no cursor
  kLeave,        // the screen ends: back to the screen or menu that opened it
  kLeaveToMain,  // the screen ends, and every screen and menu under it: Esc, to the main menu
};

constexpr bool Leaves(KeyDone done) {
  return done == KeyDone::kLeave || done == KeyDone::kLeaveToMain;
}

// How a key that leaves leaves: Esc unwinds to the main menu, any other key goes back one level.
constexpr KeyDone LeaveBy(KeyCode key) {
  return key == KeyEsc ? KeyDone::kLeaveToMain : KeyDone::kLeave;
}

// What a screen that ended with `how` did for the key that opened it: that screen is drawn
// again, unless the way out goes on down to the main menu.
constexpr KeyDone Returned(KeyDone how) {
  return how == KeyDone::kLeaveToMain ? KeyDone::kLeaveToMain : KeyDone::kRedraw;
}

}  // namespace zn::shell

// What a service screen leaves behind for the procedure or menu that opened it.
#pragma once

#include "shell/key_done.h"

namespace zn::service {

struct ScreenEnd {
  bool stored = false;                            // what the screen set is stored in the radio
  shell::KeyDone left = shell::KeyDone::kRedraw;  // what it did for the key that opened it
};

}  // namespace zn::service

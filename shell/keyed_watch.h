// What every wait for a key must keep doing while a transmitter may be keyed: end at the key-up
// deadline, try a failed de-key again at its interval and on each key, and never drop the keys
// that end keying. The service screen that keys the radio installs one in the run state.
#pragma once

#include "platform/clock.h"
#include "platform/keys.h"

namespace zn::shell {

class KeyedWatch {
 public:
  enum class Wake {
    kGoOn,        // the wait goes on
    kKeyUpLimit,  // the key-up limit ended the wait: an editor gives KeyTimeout, a box closes
  };
  virtual ~KeyedWatch() = default;

  // When a wait must wake without a key: the key-up deadline or the next de-key retry.
  virtual platform::TimePoint NextWake() const = 0;
  // Called by a wait once NextWake has passed.
  virtual Wake Woken() = 0;
  // Called with each key a wait takes; false when the key was spent on the de-key it retried.
  virtual bool KeyArrived(platform::BiosKey key) = 0;
};

// F6, F10 and Esc: the keys a keyed transmitter never loses to a flush of typed-ahead keys.
bool EndsKeying(platform::BiosKey key);

}  // namespace zn::shell

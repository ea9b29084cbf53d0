// What a receiver makes of a character sent at another rate. A slow character into a fast
// receiver is one long low stretch: a zero character with a framing error. A fast character
// into a slow receiver is a short low pulse at the start of what looks like an idle character:
// it reads as 7Fh. Both are far from any bus character, so the frame they fall into is lost.
#pragma once

#include <cstdint>

#include "platform/arrival_wait.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

namespace zn::sim {

// Two UARTs understand each other within about 2% of each other's rate.
constexpr bool SameRate(unsigned a, unsigned b) {
  const unsigned diff = a > b ? a - b : b - a;
  return 50u * diff <= b;
}

constexpr platform::RxChar CharacterAsHeard(std::uint8_t ch, unsigned sent_rate,
                                            unsigned receiver_rate) {
  if (SameRate(sent_rate, receiver_rate)) return platform::RxChar{ch};
  if (sent_rate < receiver_rate) return platform::RxChar{0x00, false, true, false};
  return platform::RxChar{0x7F};
}

using platform::CharacterTime;

}  // namespace zn::sim

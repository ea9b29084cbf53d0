// The bus window the link chooses when none is set. Every connection starts with one character
// in flight. A port that hands each echo over as its character ends keeps the line busy at one;
// a port that holds what it receives (a USB adapter's latency timer, a UART's receive FIFO)
// leaves the line idle while the sender waits for an echo the port still holds. So each echo
// waited for with the window full says how long the line stood idle for it. A send whose waits
// mostly left the line idle, each by more than half a character and together for more than a
// quarter of the frame's line time, was held up; after two such sends in a row the window grows
// by the characters that idle time would have carried, plus one, and stays for the rest of the
// connection. A send that failed at an echo (a collision, an echo that never came) puts it back
// to one: whatever is already given to the port goes out on a line another station is using.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "link/bus_status.h"
#include "link/frame/bus_settings.h"
#include "platform/clock.h"

namespace zn::link {

// One echo waited for while the window was full and more of the frame was still to go.
struct EchoWait {
  platform::Duration late;       // after the end of its own character on the line
  platform::Duration idle;       // after the end of the last character written (the line idle)
  platform::Duration character;  // one character at the line's rate
};

class WindowChooser {
 public:
  int window() const { return window_; }
  // A new connection: one character in flight again.
  void Restart();
  void Waited(const EchoWait& wait);
  // The end of one attempt's send of `frame_chars` characters, good or failed with `status` at
  // the echo of character `at` (from 0). The note for the bus trace when the window changed.
  std::optional<std::string> SendEnded(BusStatus status, std::size_t frame_chars, std::size_t at);

 private:
  // The waits of one send, or of the held sends in a row together.
  struct Waits {
    int idle = 0;                   // that found the line idle
    int late = 0;                   // of them, idle more than half a character
    platform::Duration idle_sum{};  // of the late ones
    platform::Duration late_sum{};  // of the late ones, against their own characters' ends
    platform::Duration character{};
  };
  static bool HeldUp(const Waits& w, std::size_t frame_chars);
  std::optional<std::string> Grow();

  int window_ = kDefaultBusWindow;
  Waits send_;
  Waits held_;
  int held_in_a_row_ = 0;
};

}  // namespace zn::link

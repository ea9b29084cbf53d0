// One serial line to the radio bus, as the bus protocol uses it: set the rate (always 7 data bits,
// even parity, one stop bit), write one character, and wait for one received character with the
// line errors that came with it. Backends: the POSIX termios device and the in-process simulated
// radio.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace zn::platform {

// A received character and the line errors the receiver saw on it.
struct RxChar {
  std::uint8_t ch = 0;
  bool parity_error = false;
  bool framing_error = false;
  bool overrun = false;
  bool AnyError() const { return parity_error || framing_error || overrun; }
  friend bool operator==(const RxChar&, const RxChar&) = default;
};

// The last character written as the line carries it: when it ends, and how long one character
// lasts at the line's rate. An echo's lateness is measured against the end of its own character.
struct LineEnd {
  TimePoint ends;
  Duration character;
};

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  // Sets `rate` bit/s, 7E1. False when the device cannot come close enough to the rate.
  virtual bool SetLine(unsigned rate) = 0;
  // Sends one character; false on a write error.
  virtual bool Write(std::uint8_t ch) = 0;
  // Waits for the next received character until `deadline`; nullopt when none came in time.
  // A deadline already passed makes it a non-blocking look. Throws Terminated when the program
  // must end.
  virtual std::optional<RxChar> Read(TimePoint deadline) = 0;
  // Drops everything received and not yet read.
  virtual void DiscardInput() = 0;
  // True once the device has gone away (unplugged, hung up, an I/O error on it): nothing more
  // passes through it, and its port must be opened again by name. Looks at the device now.
  virtual bool Gone() { return false; }
  // The last character written, when the device can tell.
  virtual std::optional<LineEnd> LastWritten() const { return std::nullopt; }
  // Why the last SetLine or Write failed, in words for the user; empty when there is nothing to
  // say.
  virtual std::string FailureReason() const { return {}; }
};

}  // namespace zn::platform

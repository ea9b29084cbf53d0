// One exchange on the radio bus: wait for a quiet line, send the request frame one character at
// a time with each echo checked, receive the reply and check it, up to four attempts. Every wait
// is a deadline on the monotonic clock handed to the device's blocking read, so a long transfer
// sleeps in the kernel between characters instead of spinning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/bus_status.h"
#include "link/bus_trace.h"
#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "link/window_chooser.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

namespace zn::link {

// What an exchange runs on. `device` is null when no port is open; `trace` when not tracing.
// Without a window in the settings `chooser` gives it (one character in flight without either).
struct BusLine {
  platform::SerialDevice* device = nullptr;
  platform::Clock& clock;
  const BusSettings& settings;
  BusTrace* trace = nullptr;
  WindowChooser* chooser = nullptr;
};

// The request carries buffer positions 0 to n-1 as its data (n may differ from the length byte:
// a read's length counts the bytes it asks for and carries none). A good reply is written back
// into the same buffer: header bytes 0-4 at positions 1-5, its data bytes from position 6.
BusStatus BusTransaction(const BusLine& line, std::span<std::uint8_t> buffer,
                         const PacketHeader& header, std::size_t n,
                         std::uint8_t start = kStartRequest);

}  // namespace zn::link

// What a serial driver offers beyond termios, each optional: low-latency mode, whether a UART
// answers behind the device, the receive error counters, and the modem control lines. A
// pseudo-terminal or a USB adapter may lack any of them; their absence is an answer, not a
// failure.
#pragma once

#include <cstdint>
#include <optional>

namespace zn::platform {

enum class LowLatency {
  kOn,            // the driver now passes each received character on at once
  kNotAvailable,  // the driver has no such mode (ENOTTY, EINVAL) or refused to set it
};
// Sets ASYNC_LOW_LATENCY. USB adapters otherwise hold each echo for their latency timer.
LowLatency EnableLowLatency(int fd);

enum class UartPresence {
  kPresent,
  kAbsent,   // a PC serial port (ttyS) whose driver found no UART there (type PORT_UNKNOWN)
  kUnknown,  // the driver does not say: pseudo-terminals, and USB adapters, which report type
             // 0 whatever is there
};
UartPresence ProbeUart(int fd);

// The kernel's running counts of receive errors on the device.
struct ErrorCounts {
  std::int64_t parity = 0;
  std::int64_t framing = 0;
  std::int64_t breaks = 0;
  std::int64_t overrun = 0;  // the UART's overruns and the driver's buffer overruns
  friend bool operator==(const ErrorCounts&, const ErrorCounts&) = default;
};
// nullopt when the driver keeps no counts (TIOCGICOUNT unsupported).
std::optional<ErrorCounts> ReadErrorCounts(int fd);

// Drops DTR and RTS. False when the device has no modem control lines.
bool ClearModemLines(int fd);

struct ModemLines {
  bool dtr = false;
  bool rts = false;
};
// nullopt when the device has no modem control lines (pseudo-terminals).
std::optional<ModemLines> ReadModemLines(int fd);

}  // namespace zn::platform

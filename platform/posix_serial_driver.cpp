/*
 * Puts single questions or changes to a serial driver by ioctl on the caller's open descriptor,
 * keeping no state and turning a refused call into a return value.
 */
#include "platform/posix_serial_driver.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

namespace zn::platform {
namespace {

// The PC serial ports ttyS0 on: major 4, minors from 64. Their driver probes the UART and sets
// the type; other drivers leave it 0.
bool IsPcSerialPort(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  // Major 4 is shared with the virtual consoles: 4:1 is tty1, 4:64 is ttyS0.
  return ::major(st.st_rdev) == 4 && ::minor(st.st_rdev) >= 64;
}

}  // namespace

LowLatency EnableLowLatency(int fd) {
  serial_struct info{};
  if (::ioctl(fd, TIOCGSERIAL, &info) != 0) return LowLatency::kNotAvailable;
  if ((info.flags & ASYNC_LOW_LATENCY) != 0) return LowLatency::kOn;
  // TIOCSSERIAL takes the whole record, so the one just read goes back with a single bit added.
  info.flags |= ASYNC_LOW_LATENCY;
  if (::ioctl(fd, TIOCSSERIAL, &info) != 0) return LowLatency::kNotAvailable;
  return LowLatency::kOn;
}

UartPresence ProbeUart(int fd) {
  serial_struct info{};
  // The port check guards the type test below: a USB adapter's type 0 would otherwise read as
  // kAbsent and make Setup refuse it.
  if (!IsPcSerialPort(fd) || ::ioctl(fd, TIOCGSERIAL, &info) != 0) return UartPresence::kUnknown;
  return info.type == PORT_UNKNOWN ? UartPresence::kAbsent : UartPresence::kPresent;
}

std::optional<ErrorCounts> ReadErrorCounts(int fd) {
  serial_icounter_struct counts{};
  if (::ioctl(fd, TIOCGICOUNT, &counts) != 0) return std::nullopt;
  // Widened before adding, so 2147483647 + 1 cannot overflow int.
  return ErrorCounts{counts.parity, counts.frame, counts.brk,
                     static_cast<std::int64_t>(counts.overrun) + counts.buf_overrun};
}

bool ClearModemLines(int fd) {
  const int lines = TIOCM_DTR | TIOCM_RTS;
  // TIOCMBIC clears just the lines in the mask.
  return ::ioctl(fd, TIOCMBIC, &lines) == 0;
}

std::optional<ModemLines> ReadModemLines(int fd) {
  int lines = 0;
  if (::ioctl(fd, TIOCMGET, &lines) != 0) return std::nullopt;
  return ModemLines{(lines & TIOCM_DTR) != 0, (lines & TIOCM_RTS) != 0};
}

}  // namespace zn::platform

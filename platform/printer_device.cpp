// A printer device (a printer port, a USB printer, a FIFO): opened without blocking, so a printer
// that is switched off or a FIFO that nobody reads is "not ready" rather than a hung program.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/printer.h"
#include "platform/printer_backends.h"
#include "platform/unique_fd.h"

namespace zn::platform {
namespace {

constexpr int kDeviceFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// What is left until `deadline`, in waits no longer than the stop question's poll.
int RemainingMs(PrinterClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - PrinterClock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kPrinterStopPoll.count()));
}

// Waits until `fd` takes more output: 0, ETIMEDOUT, ECANCELED, or the errno of the wait.
int WaitWritable(int fd, PrinterClock::time_point deadline, const std::function<bool()>& stop) {
  for (;;) {
    if (StopAsked(stop)) return ECANCELED;
    const int ms = RemainingMs(deadline);
    if (ms == 0) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n > 0) return 0;
  }
}

}  // namespace

int WriteBefore(int fd, std::span<const std::uint8_t> job, PrinterClock::time_point deadline,
                const std::function<bool()>& stop) {
  while (!job.empty()) {
    const ssize_t n = ::write(fd, job.data(), job.size());
    if (n > 0) {
      job = job.subspan(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return errno;
    if (const int error = WaitWritable(fd, deadline, stop); error != 0) return error;
  }
  return 0;
}

int DeviceReady(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), kDeviceFlags));
  return fd.valid() ? 0 : errno;
}

int SendToDevice(const std::string& path, std::span<const std::uint8_t> job,
                 std::chrono::milliseconds limit, const std::function<bool()>& stop) {
  UniqueFd fd(::open(path.c_str(), kDeviceFlags));
  if (!fd.valid()) return errno;
  int error = WriteBefore(fd.get(), job, PrinterClock::now() + limit, stop);
  if (::close(fd.Release()) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace zn::platform

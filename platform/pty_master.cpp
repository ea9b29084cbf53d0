#include "platform/pty_master.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/posix_serial_termios2.h"

namespace zn::platform {
namespace {

std::string Describe(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

timespec Until(TimePoint deadline) {
  const auto left = std::max(deadline - std::chrono::steady_clock::now(), Duration::zero());
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(left);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(secs.count());
  ts.tv_nsec = static_cast<long>(std::chrono::nanoseconds(left - secs).count());
  return ts;
}

void SleepUntilAbsolute(TimePoint deadline) {
  const auto since_epoch = deadline.time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(secs.count());
  ts.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since_epoch - secs).count());
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace

std::optional<PtyMaster> PtyMaster::Open(unsigned rate, std::string& error) {
  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!master.valid()) {
    error = Describe("posix_openpt");
    return std::nullopt;
  }
  if (::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0) {
    error = Describe("unlockpt");
    return std::nullopt;
  }
  char name[128];
  if (::ptsname_r(master.get(), name, sizeof name) != 0) {
    error = Describe("ptsname");
    return std::nullopt;
  }
  // Held open by us: reads of the master then never fail with EIO while no one else has it.
  UniqueFd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!slave.valid()) {
    error = Describe("open of the pty slave");
    return std::nullopt;
  }
  // Raw, so nothing we send is echoed back or altered before the program under test sets it.
  const auto raw = ReadRawTermios(slave.get());
  if (!raw || !WriteRawTermios(slave.get(), EncodeLine(BusLineSettings(rate), *raw))) {
    error = Describe("setting the pty slave raw");
    return std::nullopt;
  }
  return PtyMaster(std::move(master), std::move(slave), name);
}

unsigned PtyMaster::SlaveRate() const {
  const auto line = ReadLineSettings(slave_.get());
  return line ? line->output_rate : 0;
}

namespace {

// Polls the master and `other_fd` for at most `timeout`; nothing when neither is readable.
std::optional<PtyMaster::Wake> PollBoth(int master, int other_fd, const timespec& timeout) {
  pollfd fds[2] = {{master, POLLIN, 0}, {other_fd, POLLIN, 0}};
  const nfds_t count = other_fd >= 0 ? 2 : 1;
  if (::ppoll(fds, count, &timeout, nullptr) <= 0) return std::nullopt;
  if (count == 2 && (fds[1].revents & POLLIN) != 0) return PtyMaster::Wake::kOther;
  if ((fds[0].revents & POLLIN) != 0) return PtyMaster::Wake::kReadable;
  return std::nullopt;
}

}  // namespace

PtyMaster::Wake PtyMaster::Wait(TimePoint deadline, int other_fd) const {
  if (const auto wake = PollBoth(master_.get(), other_fd, Until(deadline))) return *wake;
  // The deadline is when a character ends on the line: never hand it over early.
  SleepUntilAbsolute(deadline);
  return Wake::kDeadline;
}

PtyMaster::Wake PtyMaster::Look(int other_fd) const {
  // A busy poller gives up the CPU between looks: the kernel's hand-over of the character it
  // is waiting for may be queued on this CPU.
  ::sched_yield();
  return PollBoth(master_.get(), other_fd, timespec{0, 0}).value_or(Wake::kDeadline);
}

std::vector<std::uint8_t> PtyMaster::ReadAvailable() const {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[256];
  for (;;) {
    const ssize_t n = ::read(master_.get(), chunk, sizeof chunk);
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

bool PtyMaster::Write(std::uint8_t byte) const {
  for (;;) {
    const ssize_t n = ::write(master_.get(), &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd fd{master_.get(), POLLOUT, 0};
      ::poll(&fd, 1, 100);
      continue;
    }
    return false;
  }
}

}  // namespace zn::platform

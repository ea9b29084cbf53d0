#include "platform/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "platform/arrival_wait.h"
#include "platform/posix_serial_probe.h"
#include "platform/posix_serial_termios2.h"
#include "platform/signals.h"
#include "platform/terminated.h"

namespace zn::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A driver that takes no output for this long has stalled.
constexpr std::chrono::seconds kWriteStall{1};
// Characters taken from the driver per read(2); a mark is three of them.
constexpr std::size_t kReadChunk = 256;
// The bus carries 7-bit characters; a pseudo-terminal delivers 8 whatever CS7 says.
constexpr std::uint8_t kDataMask = 0x7F;

PosixSerialDevice::OpenResult Failure(SerialOpenFailure kind, int err,
                                      std::optional<LockHolder> holder = std::nullopt,
                                      std::string detail = {}) {
  PosixSerialDevice::OpenResult result;
  result.error = SerialOpenError{kind, err, std::move(holder), std::move(detail)};
  return result;
}

// Whoever holds a flock() on the device node, for a refusal that names them.
std::optional<LockHolder> FlockHolder(const struct stat& st) {
  return FindFlockHolder(st.st_dev, st.st_ino);
}

std::optional<LockHolder> FlockHolderOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FlockHolder(st);
}

std::optional<LockHolder> FlockHolderOfFd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FlockHolder(st);
}

// Unix98 pseudo-terminal slaves have majors 136 to 143, the old BSD ones major 3.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned maj = ::major(st.st_rdev);
  return (maj >= 136 && maj <= 143) || maj == 3;
}

timespec ToTimespec(SteadyClock::duration d) {
  if (d < SteadyClock::duration::zero()) d = SteadyClock::duration::zero();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(d);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(d - secs);
  return timespec{static_cast<time_t>(secs.count()), static_cast<long>(nanos.count())};
}

void ThrowIfTerminating() {
  if (TerminationRequested()) throw Terminated("termination requested");
}

std::string SystemText(int err) {
  return std::strerror(err);
}

// What a terminal whose device went away (a USB adapter pulled out, a pseudo-terminal whose
// other end closed) answers to reads, writes and ioctls.
bool DeviceGoneError(int err) {
  return err == EIO || err == ENXIO || err == ENODEV;
}

// A hang-up or error condition on `fd`, looked for without waiting.
bool HangUpPending(int fd) {
  pollfd p{fd, POLLIN | POLLOUT, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Opens `path` for this program alone; on failure `error` says why and who is in the way.
UniqueFd OpenExclusive(const std::string& path, SerialOpenError& error) {
  // O_RDWR: the bus is both ways. O_NOCTTY: the radio line never becomes our controlling
  // terminal. O_NONBLOCK: open does not wait for carrier detect, and reads and writes never
  // block; every wait is a poll(). O_CLOEXEC: a printer command we start does not inherit it.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    error.sys_errno = errno;
    error.kind = OpenFailureFromErrno(error.sys_errno);
    if (error.kind == SerialOpenFailure::kBusy) error.holder = FlockHolderOfPath(path);
    return fd;
  }
  if (!::isatty(fd.get())) {
    error = SerialOpenError{SerialOpenFailure::kNotTerminal, ENOTTY, std::nullopt, {}};
    return UniqueFd();
  }
  // An exclusive advisory lock: refused at once, not waited for, when another program has it.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    error = SerialOpenError{SerialOpenFailure::kBusy, errno, FlockHolderOfFd(fd.get()), {}};
    return UniqueFd();
  }
  // TIOCEXCL: further opens of the device fail with EBUSY (except for the superuser). The locks
  // above already keep cooperating programs out, so a driver without it is no reason to stop.
  ::ioctl(fd.get(), TIOCEXCL);
  return fd;
}

}  // namespace

bool RateWithinTolerance(unsigned wanted, unsigned actual) {
  const std::uint64_t diff = wanted > actual ? wanted - actual : actual - wanted;
  return diff * 100 <= std::uint64_t{wanted} * 2;
}

PosixSerialDevice::OpenResult PosixSerialDevice::Open(std::string_view name,
                                                      const PosixSerialOptions& options) {
  const std::string path(TrimBlanks(name));
  // The lock is named after the device itself, so two names of one device share it.
  char resolved[PATH_MAX];
  if (path.empty() || ::realpath(path.c_str(), resolved) == nullptr) {
    const int err = path.empty() ? ENOENT : errno;
    return Failure(OpenFailureFromErrno(err), err);
  }
  // The lock file first: a device someone else holds is never opened, so its modem lines are
  // left alone.
  UucpLockOutcome locked = AcquireUucpLock(UucpLockName(resolved), options.lock_dirs);
  if (locked.held_by) return Failure(SerialOpenFailure::kBusy, 0, std::move(locked.held_by));
  SerialOpenError error;
  UniqueFd fd = OpenExclusive(path, error);
  if (!fd.valid()) return Failure(error.kind, error.sys_errno, std::move(error.holder));

  std::unique_ptr<PosixSerialDevice> device(
      new PosixSerialDevice(std::move(fd), std::move(locked.lock), path));
  error = device->Setup();
  if (error) return Failure(error.kind, error.sys_errno, std::nullopt, std::move(error.detail));
  OpenResult result;
  result.device = std::move(device);
  return result;
}

PosixSerialDevice::PosixSerialDevice(UniqueFd fd, UucpLock lock, std::string path)
    : lock_(std::move(lock)), fd_(std::move(fd)), path_(std::move(path)) {
  pseudo_terminal_ = IsPseudoTerminal(fd_.get());
}

PosixSerialDevice::~PosixSerialDevice() {
  // The exclusive flag would otherwise outlive us while anyone else has the terminal open.
  if (fd_.valid()) ::ioctl(fd_.get(), TIOCNXCL);
}

SerialOpenError PosixSerialDevice::Setup() {
  // A PC port the driver found no UART at is not worth going on with.
  if (ProbeUart(fd_.get()) == UartPresence::kAbsent) {
    return SerialOpenError{SerialOpenFailure::kNoHardware, 0, std::nullopt, {}};
  }
  // Raw 7E1, CLOCAL|CREAD, no HUPCL, no flow control, VMIN=VTIME=0; SetLine also drops DTR and
  // RTS, which Linux raised when the device was opened.
  if (!SetLine(kInitialRate)) {
    return SerialOpenError{SerialOpenFailure::kSetupFailed, errno, std::nullopt, failure_};
  }
  // Whatever arrived before we were ready is not for us.
  ::tcflush(fd_.get(), TCIOFLUSH);
  low_latency_ = EnableLowLatency(fd_.get()) == LowLatency::kOn;
  counts_ = ReadErrorCounts(fd_.get());
  return {};
}

bool PosixSerialDevice::Fail(std::string reason) {
  failure_ = std::move(reason);
  return false;
}

void PosixSerialDevice::HungUp(std::string reason) {
  hung_up_ = true;
  failure_ = std::move(reason);
}

bool PosixSerialDevice::Gone() {
  if (!hung_up_ && HangUpPending(fd_.get())) HungUp(path_ + " has hung up");
  return hung_up_;
}

bool PosixSerialDevice::SetLine(unsigned rate) {
  if (rate == 0) return Fail("a rate of 0 bit/s would hang up " + path_);
  const auto before = ReadRawTermios(fd_.get());
  if (!before || !WriteRawTermios(fd_.get(), EncodeLine(BusLineSettings(rate), *before))) {
    const int err = errno;
    if (DeviceGoneError(err)) HungUp(path_ + " has gone: " + SystemText(err));
    return Fail(path_ + " refused the line settings: " + SystemText(err));
  }
  const auto now = ReadLineSettings(fd_.get());
  if (!now) return Fail(path_ + " does not report its line settings: " + SystemText(errno));
  if (!RateWithinTolerance(rate, now->output_rate) || !RateWithinTolerance(rate, now->input_rate)) {
    WriteRawTermios(fd_.get(), *before);
    return Fail(path_ + " cannot run at " + std::to_string(rate) + " bit/s (the driver offers " +
                std::to_string(now->output_rate) + ")");
  }
  // A pseudo-terminal always reports 8 data bits without parity; a real port must take 7E1.
  if (!pseudo_terminal_ && (now->data_bits != 7 || !now->parity || now->odd_parity)) {
    WriteRawTermios(fd_.get(), *before);
    return Fail(path_ + " cannot do 7 data bits with even parity");
  }
  // The LCB expects DTR and RTS off; the kernel raises them on open and on leaving B0.
  ClearModemLines(fd_.get());
  rate_ = now->output_rate;
  failure_.clear();
  return true;
}

bool PosixSerialDevice::Write(std::uint8_t ch) {
  const auto give_up = SteadyClock::now() + kWriteStall;
  for (;;) {
    ThrowIfTerminating();
    if (hung_up_) return false;
    const ssize_t n = ::write(fd_.get(), &ch, 1);
    if (n == 1) {
      if (rate_ != 0) transmit_.Wrote(SteadyClock::now(), CharacterTime(rate_));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      const int err = errno;
      if (DeviceGoneError(err)) HungUp(path_ + " has gone: " + SystemText(err));
      return Fail("Writing to " + path_ + " failed: " + SystemText(err));
    }
    if (SteadyClock::now() >= give_up) return Fail(path_ + " takes no more output");
    Wait(POLLOUT, give_up);
  }
}

std::optional<RxChar> PosixSerialDevice::Read(TimePoint deadline) {
  for (;;) {
    ThrowIfTerminating();
    if (!received_.empty()) {
      const RxChar c = received_.front();
      received_.pop_front();
      return c;
    }
    if (ReadAvailable()) continue;
    const TimePoint now = SteadyClock::now();
    if (now >= deadline) return std::nullopt;
    const WaitStep step = PlanWait(now, deadline, transmit_.EchoDue(now));
    if (step.poll) {
      // The kernel's hand-over of the character may be waiting for this CPU.
      ::sched_yield();
    } else {
      Wait(POLLIN, step.sleep_until);
    }
  }
}

void PosixSerialDevice::DiscardInput() {
  ::tcflush(fd_.get(), TCIFLUSH);
  received_.clear();
  decoder_.Reset();
  TakeErrorCounts();
  attributor_.Reset();
}

// Moves whatever the driver holds into `received_`. False when it held nothing.
bool PosixSerialDevice::ReadAvailable() {
  if (hung_up_) return false;
  std::uint8_t buf[kReadChunk];
  ssize_t n;
  do {
    n = ::read(fd_.get(), buf, sizeof buf);
  } while (n < 0 && errno == EINTR);
  // Nothing there reads as 0 (VMIN and VTIME 0) or EAGAIN; a terminal that hung up also reads
  // as 0, and its hang-up shows in poll().
  if (n <= 0) {
    if (n < 0 && errno != EAGAIN) {
      HungUp("Reading from " + path_ + " failed: " + SystemText(errno));
    }
    return false;
  }
  TakeErrorCounts();
  decoded_.clear();
  decoder_.Feed(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)), decoded_);
  for (MarkedChar c : decoded_) {
    c.ch &= kDataMask;
    received_.push_back(attributor_.Attribute(c));
  }
  return true;
}

void PosixSerialDevice::TakeErrorCounts() {
  if (!counts_) return;
  const auto now = ReadErrorCounts(fd_.get());
  if (!now) return;
  attributor_.AddCounts(CountsDelta(*counts_, *now));
  counts_ = now;
}

// Waits for `events` on the device, for termination, or for `deadline`, whichever comes first.
// A device that has hung up is no longer watched: the wait runs to the deadline, as for a silent
// line.
void PosixSerialDevice::Wait(short events, TimePoint deadline) {
  pollfd fds[2];
  nfds_t count = 0;
  if (!hung_up_) fds[count++] = pollfd{fd_.get(), events, 0};
  const int termination = TerminationFd();
  if (termination >= 0) fds[count++] = pollfd{termination, POLLIN, 0};
  const timespec timeout = ToTimespec(deadline - SteadyClock::now());
  if (::ppoll(fds, count, &timeout, nullptr) <= 0) return;
  if (!hung_up_ && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
      (fds[0].revents & events) == 0) {
    HungUp(path_ + " has hung up");
  }
}

}  // namespace zn::platform

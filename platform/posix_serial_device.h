// The POSIX backend of SerialDevice: a terminal device opened for the radio bus, used alone
// (UUCP lock file, flock and TIOCEXCL), raw 7E1 with per-character error marks, DTR and RTS held
// off, and every wait a poll() that also watches for the program's termination.
//
// It lives in real time: Read's deadline is compared with std::chrono::steady_clock, which is
// what SystemClock reads.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arrival_wait.h"
#include "platform/posix_serial_driver.h"
#include "platform/serial_device.h"
#include "platform/serial_lock.h"
#include "platform/serial_open_error.h"
#include "platform/serial_parmrk.h"
#include "platform/serial_rx_errors.h"
#include "platform/unique_fd.h"

namespace zn::platform {

struct PosixSerialOptions {
  // Folders for the UUCP lock file, in order; one that cannot take a lock file is skipped.
  std::vector<std::string> lock_dirs = {"/var/lock", "/run/lock"};
};

// True when `actual` bit/s is within 2% of `wanted`: what a UART tolerates between two ends.
bool RateWithinTolerance(unsigned wanted, unsigned actual);

class PosixSerialDevice final : public SerialDevice {
 public:
  // The rate a device runs at from opening until SetLine.
  static constexpr unsigned kInitialRate = 1200;

  struct OpenResult {
    std::unique_ptr<PosixSerialDevice> device;  // set on success
    SerialOpenError error;                      // set on failure
  };
  // `path` is trimmed of blanks first.
  static OpenResult Open(std::string_view path, const PosixSerialOptions& options);

  ~PosixSerialDevice() override;
  PosixSerialDevice(const PosixSerialDevice&) = delete;
  PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

  bool SetLine(unsigned rate) override;
  bool Write(std::uint8_t ch) override;
  std::optional<RxChar> Read(TimePoint deadline) override;
  void DiscardInput() override;
  std::string FailureReason() const override { return failure_; }
  std::optional<LineEnd> LastWritten() const override { return transmit_.Last(); }
  bool Gone() override;

  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  unsigned rate() const { return rate_; }  // as the driver reports it
  bool low_latency() const { return low_latency_; }
  bool error_counts_available() const { return counts_.has_value(); }
  bool pseudo_terminal() const { return pseudo_terminal_; }
  const UucpLock& lock() const { return lock_; }

 private:
  PosixSerialDevice(UniqueFd fd, UucpLock lock, std::string path);
  SerialOpenError Setup();
  bool ReadAvailable();
  void TakeErrorCounts();
  void Wait(short events, TimePoint deadline);
  bool Fail(std::string reason);
  void HungUp(std::string reason);

  // Declared before the descriptor so the device is closed before its lock file goes.
  UucpLock lock_;
  UniqueFd fd_;
  std::string path_;
  bool pseudo_terminal_ = false;
  bool low_latency_ = false;
  bool hung_up_ = false;  // gone: every wait runs to its deadline, every write fails
  unsigned rate_ = 0;
  std::string failure_;
  ParmrkDecoder decoder_;
  RxErrorAttributor attributor_;
  std::optional<ErrorCounts> counts_;  // the driver's counters when last read
  std::vector<MarkedChar> decoded_;
  std::deque<RxChar> received_;
  TransmitLine transmit_;  // when the echo of what was written is due
};

}  // namespace zn::platform

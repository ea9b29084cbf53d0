// A pseudo-terminal for a program that plays the far end of a serial line (the radiosim
// program): it owns the master side and keeps the slave open itself, so the line exists before
// and between the sessions of the program under test, which opens the slave by its path. A pty
// passes 8-bit bytes only: it has no parity or framing errors to carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/unique_fd.h"

namespace zn::platform {

class PtyMaster {
 public:
  // A new pty with its slave in raw mode at `rate`; nothing, with `error` set, on failure.
  static std::optional<PtyMaster> Open(unsigned rate, std::string& error);

  const std::string& slave_path() const { return slave_path_; }
  // The rate the program under test set the line to (its output rate); 0 when unknown.
  unsigned SlaveRate() const;

  enum class Wake { kDeadline, kReadable, kOther };
  // Waits until the slave has written something, `other_fd` is readable, or `deadline`.
  Wake Wait(TimePoint deadline, int other_fd) const;
  // The same question without waiting (for a busy poller, which it lets other work on this CPU
  // run first): kDeadline when neither has anything.
  Wake Look(int other_fd) const;
  // What the slave has written so far, without waiting.
  std::vector<std::uint8_t> ReadAvailable() const;
  bool Write(std::uint8_t byte) const;

 private:
  PtyMaster(UniqueFd master, UniqueFd slave, std::string path)
      : master_(std::move(master)), slave_(std::move(slave)), slave_path_(std::move(path)) {}

  UniqueFd master_;
  UniqueFd slave_;
  std::string slave_path_;
};

}  // namespace zn::platform

// The three kinds of printer destination, each behind one function, and the timed write that the
// device and the command share.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zn::platform {

using PrinterClock = std::chrono::steady_clock;

// Appends the job to a file whole or not at all; returns 0 or an errno.
int AppendToFile(const std::string& path, std::span<const std::uint8_t> job);
int FileReady(const std::string& path);

int SendToDevice(const std::string& path, std::span<const std::uint8_t> job,
                 std::chrono::milliseconds limit, const std::function<bool()>& stop);
int DeviceReady(const std::string& path);

// Returns a printer status (not an errno): the command's exit decides. `reason` gets the first
// line the command wrote on its standard error.
int SendToCommand(const std::string& command, std::span<const std::uint8_t> job,
                  std::chrono::milliseconds limit, const std::function<bool()>& stop,
                  std::string& reason);

// Whether `stop` asks to end the send (never without one).
inline bool StopAsked(const std::function<bool()>& stop) {
  return stop && stop();
}

// Writes all of `job` to the non-blocking descriptor `fd`, waiting for it to take more until
// `deadline` and asking `stop` between waits; 0, ETIMEDOUT, ECANCELED or the errno of the write.
int WriteBefore(int fd, std::span<const std::uint8_t> job, PrinterClock::time_point deadline,
                const std::function<bool()>& stop = {});

}  // namespace zn::platform

// zn410-radiosim as a child process, for the programs and tests that drive the real serial code
// against it: started with its options, its device path read from its first line of output,
// signalled, and waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zn::radiosim {

class RadiosimProcess {
 public:
  // Starts `program` with `args` and waits up to `timeout` for the device path it prints.
  static std::optional<RadiosimProcess> Start(const std::string& program,
                                              const std::vector<std::string>& args,
                                              std::chrono::milliseconds timeout,
                                              std::string& error);
  ~RadiosimProcess();
  RadiosimProcess(RadiosimProcess&& other) noexcept;
  RadiosimProcess& operator=(RadiosimProcess&&) = delete;
  RadiosimProcess(const RadiosimProcess&) = delete;
  RadiosimProcess& operator=(const RadiosimProcess&) = delete;

  const std::string& device() const { return device_; }
  bool Signal(int sig) const;
  // Ends it with SIGTERM and gives its exit status (-1 when it did not end normally).
  int Stop();

 private:
  RadiosimProcess(pid_t pid, std::string device) : pid_(pid), device_(std::move(device)) {}

  pid_t pid_ = -1;
  std::string device_;
};

}  // namespace zn::radiosim

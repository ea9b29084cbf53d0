// A program run as a child process that says what it made on its first line of output (the
// simulated radio prints its device path): started with its arguments, that line read, signalled,
// and waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zn::platform {

class ChildProcess {
 public:
  // Starts `program` with `args` and waits up to `timeout` for the first line it prints.
  static std::optional<ChildProcess> Start(const std::string& program,
                                           const std::vector<std::string>& args,
                                           std::chrono::milliseconds timeout, std::string& error);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  const std::string& first_line() const { return first_line_; }
  pid_t pid() const { return pid_; }
  bool Signal(int sig) const;
  // Ends it with SIGTERM and gives its exit status (-1 when it did not end normally).
  int Stop();

 private:
  ChildProcess(pid_t pid, std::string line) : pid_(pid), first_line_(std::move(line)) {}

  pid_t pid_ = -1;
  std::string first_line_;
};

}  // namespace zn::platform

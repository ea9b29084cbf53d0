// Owns one file descriptor of the serial layer (a device or a lock file): it is closed when its
// owner goes, on every path out of a function.
#pragma once

#include <unistd.h>

#include <utility>

namespace zn::platform {

class SerialFd {
 public:
  SerialFd() = default;
  explicit SerialFd(int fd) : fd_(fd) {}
  ~SerialFd() { Reset(); }
  SerialFd(SerialFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SerialFd& operator=(SerialFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  SerialFd(const SerialFd&) = delete;
  SerialFd& operator=(const SerialFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace zn::platform

#include "tools/codeplug/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zn::codeplug_tool {
namespace {

// Owns one descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

ReadResult ReadImageFile(const std::filesystem::path& path, codeplug::RawImage& raw) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return {false, 0, SystemError("cannot open", path)};
  std::size_t size = 0;
  for (;;) {
    std::uint8_t chunk[512];
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {false, size, SystemError("cannot read", path)};
    if (got == 0) break;
    const auto count = static_cast<std::size_t>(got);
    if (size + count > codeplug::kImageSize) {
      return {false, size + count,
              path.string() + " is longer than a codeplug image (" +
                  std::to_string(codeplug::kImageSize) + " bytes)"};
    }
    std::memcpy(raw.data() + size, chunk, count);
    size += count;
  }
  return {true, size, {}};
}

bool WriteImageFile(const std::filesystem::path& path, const codeplug::RawImage& raw,
                    std::string& error) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) {
    error = SystemError("cannot create a file in", folder);
    return false;
  }
  const bool written = WriteAll(file.get(), raw.data(), codeplug::kImageSize) &&
                       ::fsync(file.get()) == 0 && ::fchmod(file.get(), 0644) == 0;
  if (!written || !file.Close()) {
    error = SystemError("cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot write", path);
    ::unlink(temporary.c_str());
    return false;
  }
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());  // the rename itself reaches the disk
  return true;
}

}  // namespace zn::codeplug_tool

#include "platform/posix_serial_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/unique_fd.h"

namespace zn::platform {
namespace {

enum class SysfsAnswer { kTty, kOther, kUnknown };

// /sys/dev/char/<major>:<minor>/subsystem links to the device's class; terminals are "tty".
// Pseudo-terminals have no entry there.
SysfsAnswer AskSysfs(dev_t rdev) {
  const std::string link = "/sys/dev/char/" + std::to_string(::major(rdev)) + ":" +
                           std::to_string(::minor(rdev)) + "/subsystem";
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  if (n < 0) return SysfsAnswer::kUnknown;
  const std::string_view path(target, static_cast<std::size_t>(n));
  return path.ends_with("/tty") ? SysfsAnswer::kTty : SysfsAnswer::kOther;
}

SerialProbe AskByOpening(const std::string& path) {
  // No controlling terminal, no waiting for carrier, nothing left open behind us.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    // A device we may not open or that is busy is still there; opening it explains the rest.
    return errno == ENOENT ? SerialProbe::kMissing : SerialProbe::kTerminal;
  }
  return ::isatty(fd.get()) ? SerialProbe::kTerminal : SerialProbe::kNotTerminal;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

SerialProbe ProbeSerialDevice(std::string_view name) {
  const std::string path(TrimBlanks(name));
  if (path.empty()) return SerialProbe::kMissing;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? SerialProbe::kMissing : SerialProbe::kTerminal;
  }
  if (!S_ISCHR(st.st_mode)) return SerialProbe::kNotTerminal;
  switch (AskSysfs(st.st_rdev)) {
    case SysfsAnswer::kTty:
      return SerialProbe::kTerminal;
    case SysfsAnswer::kOther:
      return SerialProbe::kNotTerminal;
    case SysfsAnswer::kUnknown:
      break;
  }
  return AskByOpening(path);
}

}  // namespace zn::platform

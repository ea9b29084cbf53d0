#include "platform/serial_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/unique_fd.h"

namespace zn::platform {
namespace {

enum class DirResult { kLocked, kHeld, kSkipped };

// A lock file is tiny; anything longer than this is not one.
constexpr std::size_t kLockReadLimit = 64;

std::optional<std::string> ReadSmallFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) return std::nullopt;
  char buf[kLockReadLimit];
  ssize_t n;
  do {
    n = ::read(fd.get(), buf, sizeof buf);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return std::nullopt;
  return std::string(buf, static_cast<std::size_t>(n));
}

std::optional<pid_t> ReadLockPid(const std::string& path) {
  const auto contents = ReadSmallFile(path);
  if (!contents) return std::nullopt;
  return ParseLockPid(*contents);
}

bool ProcessAlive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Our PID in a temporary file of `dir`, written and synced before it is linked to the lock name,
// so no reader ever sees a half-written lock. Empty when the folder cannot take a file.
std::string WriteTempLock(const std::string& dir) {
  std::string temp = dir + "/LTMP.XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.valid()) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
  // Readable by all, so other programs can tell who holds the device.
  const bool ok =
      ::fchmod(fd.get(), 0644) == 0 && WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return {};
  }
  return temp;
}

DirResult LinkLock(const std::string& temp, const std::string& target,
                   std::optional<LockHolder>& holder) {
  // Three rounds: a stale lock is removed and the link tried again; a lock that vanishes while we
  // look at it is tried again too.
  for (int round = 0; round < 3; ++round) {
    if (::link(temp.c_str(), target.c_str()) == 0) return DirResult::kLocked;
    if (errno != EEXIST) return DirResult::kSkipped;
    const auto pid = ReadLockPid(target);
    if (pid && ProcessAlive(*pid)) {
      holder = LockHolder{*pid, ProgramName(*pid)};
      return DirResult::kHeld;
    }
    // Stale: its process is gone, or the file names none.
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) return DirResult::kSkipped;
  }
  return DirResult::kSkipped;
}

DirResult LockIn(const std::string& dir, std::string_view name, UucpLock& lock,
                 std::optional<LockHolder>& holder) {
  const std::string temp = WriteTempLock(dir);
  if (temp.empty()) return DirResult::kSkipped;
  const std::string target = dir + "/" + std::string(name);
  const DirResult result = LinkLock(temp, target, holder);
  ::unlink(temp.c_str());
  if (result == DirResult::kLocked) lock.Add(target);
  return result;
}

std::vector<std::string> DistinctDirs(const std::vector<std::string>& dirs) {
  std::vector<std::string> out;
  for (const std::string& dir : dirs) {
    char resolved[PATH_MAX];
    if (::realpath(dir.c_str(), resolved) == nullptr) continue;
    bool seen = false;
    for (const std::string& d : out) seen = seen || d == resolved;
    if (!seen) out.emplace_back(resolved);
  }
  return out;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

UucpLock::~UucpLock() {
  Release();
}

UucpLock::UucpLock(UucpLock&& other) noexcept : files_(std::move(other.files_)) {
  other.files_.clear();
}

UucpLock& UucpLock::operator=(UucpLock&& other) noexcept {
  if (this != &other) {
    Release();
    files_ = std::move(other.files_);
    other.files_.clear();
  }
  return *this;
}

void UucpLock::Release() {
  // Only a lock that still names this process is ours to remove (a forked child must not
  // remove its parent's lock).
  for (const std::string& file : files_) {
    const auto pid = ReadLockPid(file);
    if (pid && *pid == ::getpid()) ::unlink(file.c_str());
  }
  files_.clear();
}

std::string UucpLockName(std::string_view device) {
  std::string name(device);
  constexpr std::string_view kDev = "/dev/";
  if (name.starts_with(kDev)) {
    name.erase(0, kDev.size());
  } else if (const auto slash = name.rfind('/'); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

UucpLockOutcome AcquireUucpLock(std::string_view lock_name, const std::vector<std::string>& dirs) {
  UucpLockOutcome outcome;
  for (const std::string& dir : DistinctDirs(dirs)) {
    if (LockIn(dir, lock_name, outcome.lock, outcome.held_by) == DirResult::kHeld) {
      outcome.lock = UucpLock();  // give back what was taken in earlier folders
      return outcome;
    }
  }
  return outcome;
}

std::optional<pid_t> ParseLockPid(std::string_view contents) {
  std::string_view text = contents;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  if (AllDigits(text) && text.size() <= 10) {
    const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
    if (value > 0 && value <= INT_MAX) return static_cast<pid_t>(value);
    return std::nullopt;
  }
  if (contents.size() == sizeof(std::int32_t)) {
    std::int32_t value;
    std::memcpy(&value, contents.data(), sizeof value);
    if (value > 0) return static_cast<pid_t>(value);
  }
  return std::nullopt;
}

std::string ProgramName(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

std::optional<LockHolder> FindFlockHolder(dev_t fs_device, ino_t inode) {
  // Lines read "1: FLOCK  ADVISORY  WRITE 4242 00:05:87 0 EOF"; waiters carry a "->" and are not
  // holders.
  std::ifstream in("/proc/locks");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, kind, mode, access, where;
    long pid = 0;
    if (!(fields >> id >> kind) || kind != "FLOCK") continue;
    if (!(fields >> mode >> access >> pid >> where)) continue;
    unsigned maj = 0, min = 0;
    unsigned long long ino = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &maj, &min, &ino) != 3) continue;
    if (maj == ::major(fs_device) && min == ::minor(fs_device) && ino == inode && pid > 0) {
      return LockHolder{static_cast<pid_t>(pid), ProgramName(static_cast<pid_t>(pid))};
    }
  }
  return std::nullopt;
}

}  // namespace zn::platform

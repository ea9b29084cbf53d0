// Exclusive use of a serial device among programs: the UUCP lock file LCK..<name> that serial
// programs on Linux agree on (its content is the holder's PID as ten ASCII characters and a
// newline), and finding out who holds a device when it is refused.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn::platform {

// Who holds a device: a PID and, when /proc tells it, the program's name.
struct LockHolder {
  pid_t pid = 0;
  std::string program;
};

// The lock files this program made; they are removed when the object goes.
class UucpLock {
 public:
  UucpLock() = default;
  ~UucpLock();
  UucpLock(UucpLock&& other) noexcept;
  UucpLock& operator=(UucpLock&& other) noexcept;
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;

  const std::vector<std::string>& files() const { return files_; }
  void Add(std::string file) { files_.push_back(std::move(file)); }

 private:
  void Release();
  std::vector<std::string> files_;
};

struct UucpLockOutcome {
  UucpLock lock;                      // the files made (none when no folder could take one)
  std::optional<LockHolder> held_by;  // set when a live process holds the device: refused
};

// "LCK..ttyS0" for /dev/ttyS0, "LCK..pts_3" for /dev/pts/3; `device` is the resolved path.
std::string UucpLockName(std::string_view device);

// Locks `lock_name` in every folder of `dirs` (the same folder reached twice counts once). A lock
// of a dead process is taken over; a folder that cannot take a lock file is skipped.
UucpLockOutcome AcquireUucpLock(std::string_view lock_name, const std::vector<std::string>& dirs);

// The PID a lock file names: ten ASCII characters (blank-padded digits) and a newline, or the old
// binary form of four bytes. nullopt for anything else.
std::optional<pid_t> ParseLockPid(std::string_view contents);

// The program name of `pid` from /proc/<pid>/comm; empty when it cannot be read.
std::string ProgramName(pid_t pid);

// The process holding a flock() on the file with this inode, from /proc/locks.
std::optional<LockHolder> FindFlockHolder(dev_t fs_device, ino_t inode);

}  // namespace zn::platform

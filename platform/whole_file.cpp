#include "platform/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/temporary_files.h"

namespace zn::platform {
namespace {

// Writes all of `bytes`, going on after short writes and interruptions.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes no bytes sets no errno, and going on would loop forever.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Reads up to bytes.size() bytes; the vector is cut to what the file held.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;  // the file shrank while it was read
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return 0;
}

// Renames without replacing: RENAME_NOREPLACE where the file system has it, else a hard link,
// which fails the same way when the target exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL means the file system does not know the flag and ENOSYS that the kernel lacks the call.
  // Any other errno, EEXIST among them, is the final answer and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The link gives the content its second name, and only then does the old name go, so the content
  // has a name at every moment.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// The umask can be read only by setting it, so it is set to 0 and put back at once. A umask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

FileContent ReadRegular(const std::filesystem::path& path, std::uint64_t limit, bool prefix,
                        const FileFaults* faults, Links links) {
  FileContent content;
  if ((content.error = InjectedFault(faults, FileStep::kRead, path)) != 0) return content;
  OpenedFile file = OpenRegularFile(path, false, links);
  if ((content.error = file.error) != 0) return content;
  content.size = file.size;
  if (content.size > limit && !prefix) {
    content.too_long = true;
    return content;
  }
  content.bytes.resize(static_cast<std::size_t>(std::min(content.size, limit)));
  content.error = ReadAll(file.fd.get(), content.bytes);
  if (content.error != 0) content.bytes.clear();
  return content;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, const FileFaults* faults)
    : target_(std::move(target)), faults_(faults) {}

AtomicFile::~AtomicFile() {
  Discard();
}

// Leaves both members empty, so it can run again without harm: the destructor calls it after every
// outcome, and after a commit it finds nothing to remove.
void AtomicFile::Discard() {
  fd_.Reset();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

// May be called again on the same object: it drops the earlier temporary file and clears the
// sticky error first.
int AtomicFile::Create(std::optional<mode_t> mode) {
  Discard();
  error_ = 0;
  flushed_ = false;
  if (const int injected = InjectedFault(faults_, FileStep::kCreate, target_)) return injected;
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  std::string pattern = TemporaryPattern(FolderOf(target_));
  // mkostemp writes the chosen name over the X's in place, so pattern holds the real name
  // afterwards.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return FileFailure(errno, FolderOf(target_));
  fd_ = UniqueFd(fd);
  // Set only once the file exists, so that Discard never unlinks a name that was not created here.
  temp_ = pattern;
  ::fchmod(fd, mode.value_or(NewFileMode()));  // mkostemp makes it private
  return 0;
}

int AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (error_ != 0) return error_;
  if (!fd_.valid()) return error_ = EBADF;
  if (const int injected = InjectedFault(faults_, FileStep::kWrite, target_)) {
    return error_ = injected;
  }
  return error_ = WriteAll(fd_.get(), bytes);
}

int AtomicFile::Flush() {
  // After a successful flush the descriptor is already closed. Without the flushed_ test, a Commit
  // that follows an explicit Flush would end in EBADF.
  if (flushed_ || error_ != 0) return error_;
  if (!fd_.valid()) return error_ = EBADF;
  // Neither a fault nor a failed fsync returns early, since the descriptor still has to be closed
  // below; the first error is the one kept.
  error_ = InjectedFault(faults_, FileStep::kSync, target_);
  if (error_ == 0 && ::fsync(fd_.get()) != 0) error_ = errno;
  // A network file system may report a failed write only at the close.
  if (::close(fd_.Release()) != 0 && error_ == 0) error_ = errno;
  flushed_ = error_ == 0;
  return error_;
}

// After the rename: the folder entry is flushed; after a failure the temporary file goes.
int AtomicFile::Settle() {
  if (error_ != 0) {
    Discard();
    return error_;
  }
  // The temporary name is gone now, and clearing it keeps the destructor from trying to unlink it.
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return 0;
}

int AtomicFile::Commit() {
  // When Flush fails, error_ already holds the reason and the rename is skipped, which leaves the
  // target untouched.
  if (Flush() == 0) error_ = InjectedFault(faults_, FileStep::kRename, target_);
  if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = FileFailure(errno, FolderOf(target_));
  }
  return Settle();
}

int AtomicFile::CommitNew() {
  if (Flush() == 0) error_ = InjectedFault(faults_, FileStep::kRename, target_);
  // A result of 0 goes through FileFailure as well, so that mapping has to leave 0 as it is.
  if (error_ == 0) error_ = FileFailure(RenameNoReplace(temp_, target_), FolderOf(target_));
  return Settle();
}

int ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                const FileFaults* faults, std::optional<mode_t> mode) {
  AtomicFile file(target, faults);
  if (const int error = file.Create(mode)) return error;
  // The result can be ignored here: it stays in error_, and Commit returns it without renaming.
  file.Write(bytes);
  return file.Commit();
}

OpenedFile OpenRegularFile(const std::filesystem::path& path, bool for_writing, Links links) {
  OpenedFile file;
  // Non-blocking, so that a pipe or device planted under the name cannot hang the open; no
  // controlling terminal from a terminal planted there either. O_NOFOLLOW fails on a link as the
  // last part of the name (ELOOP, which then stands for the link).
  int flags = (for_writing ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  file.fd = UniqueFd(::open(path.c_str(), flags));
  if (!file.fd.valid()) {
    file.error = FileFailure(errno, FolderOf(path));
    // A socket, or a device without its driver, cannot be opened at all (ENXIO).
    struct stat named {};
    if (file.error == ENXIO && ::lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
      file.error = kNotARegularFile;
    }
    return file;
  }
  struct stat st {};
  if (::fstat(file.fd.get(), &st) != 0) {
    file.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    file.error = S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
  }
  if (file.error != 0) {
    file.fd.Reset();
    return file;
  }
  file.size = static_cast<std::uint64_t>(st.st_size);
  file.mode = st.st_mode & 07777;
  file.device = st.st_dev;
  file.inode = st.st_ino;
  return file;
}

FileContent ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          const FileFaults* faults, Links links) {
  return ReadRegular(path, limit, false, faults, links);
}

FileContent ReadFilePrefix(const std::filesystem::path& path, std::uint64_t limit,
                           const FileFaults* faults) {
  return ReadRegular(path, limit, true, faults, Links::kFollow);
}

// pread leaves the descriptor's own position alone, so calls need no particular order.
int ReadFileAt(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Unlike ReadAll, an early end is an error: 16 bytes asked at offset 100 of a 110-byte file
    // read 10, then give EIO.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

int RemoveFile(const std::filesystem::path& path, const FileFaults* faults) {
  if (const int injected = InjectedFault(faults, FileStep::kRemove, path)) return injected;
  return ::unlink(path.c_str()) == 0 ? 0 : FileFailure(errno, FolderOf(path));
}

void SyncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace zn::platform

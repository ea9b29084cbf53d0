/*
 * Replaces files through a temporary file and a rename, and reads files whole up to a size limit.
 * An AtomicFile goes through Create, any number of Writes, an optional Flush, then Commit or
 * CommitNew; the first error from Write onwards stays in error_ and stops the rename. Each step
 * first asks InjectedFault, whose nonzero result is handled like a real failure of that step.
 */
#include "archive/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zn::archive {
namespace {

using platform::FolderOf;

// Writes all of `bytes`, going on after short writes and interruptions.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes nothing would otherwise repeat without end.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The size of `bytes` on entry is the number of bytes wanted; on success it is cut to what was
// read.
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
  // These two errors can mean that the flag or the call is not supported, so the link is tried.
  // Others, EEXIST among them, are final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, const FileFaults* faults)
    : target_(std::move(target)), faults_(faults) {}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  fd_.Reset();
  // An empty temp_ means there is nothing to remove, as after a successful commit, so the
  // destructor can call this in every state.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

int AtomicFile::Create(std::optional<mode_t> mode) {
  // A second Create starts over: the earlier temporary file goes and the kept error is cleared.
  Discard();
  error_ = 0;
  flushed_ = false;
  if (const int injected = InjectedFault(faults_, FileStep::kCreate, target_)) return injected;
  // The target's own folder keeps the rename within one file system. mkostemp writes the chosen
  // name over the X characters, so pattern becomes the real path.
  std::string pattern = (FolderOf(target_) / ".zn410-XXXXXX").string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  fd_ = platform::UniqueFd(fd);
  temp_ = pattern;
  if (!mode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp creates the file as 0600, so the usual mode is worked out here: 0666 under umask
    // 022 gives 0644.
    mode = static_cast<mode_t>(0666 & ~mask);
  }
  ::fchmod(fd, *mode);
  return 0;
}

int AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (error_ != 0) return error_;
  // There is no descriptor before a successful Create or after Flush. EBADF then sticks, so a
  // Write after Flush makes the commit fail.
  if (!fd_.valid()) return error_ = EBADF;
  if (const int injected = InjectedFault(faults_, FileStep::kWrite, target_)) {
    return error_ = injected;
  }
  return error_ = WriteAll(fd_.get(), bytes);
}

int AtomicFile::Flush() {
  // Lets Commit call Flush again: the descriptor is gone by then, and the next check would report
  // EBADF.
  if (flushed_ || error_ != 0) return error_;
  if (!fd_.valid()) return error_ = EBADF;
  error_ = InjectedFault(faults_, FileStep::kSync, target_);
  if (error_ == 0 && ::fsync(fd_.get()) != 0) error_ = errno;
  // The file is closed even when the sync failed, and the earlier error is the one kept.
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
  // The temporary name no longer belongs to this object, so the destructor must not unlink it.
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return 0;
}

int AtomicFile::Commit() {
  // The fault is looked up only after a good flush; otherwise its 0 would wipe out the flush error
  // and let the rename go ahead.
  if (Flush() == 0) error_ = InjectedFault(faults_, FileStep::kRename, target_);
  if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  return Settle();
}

int AtomicFile::CommitNew() {
  if (Flush() == 0) error_ = InjectedFault(faults_, FileStep::kRename, target_);
  if (error_ == 0) error_ = RenameNoReplace(temp_, target_);
  return Settle();
}

int ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                const FileFaults* faults, std::optional<mode_t> mode) {
  AtomicFile file(target, faults);
  if (const int error = file.Create(mode)) return error;
  // The result can be dropped because Commit returns the same error.
  file.Write(bytes);
  return file.Commit();
}

FileContent ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          const FileFaults* faults) {
  FileContent content;
  if ((content.error = InjectedFault(faults, FileStep::kRead, path)) != 0) return content;
  // Non-blocking, so that a pipe or device planted under a data file's name cannot hang the open.
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    content.error = errno;
    return content;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks apply to the very file that is
  // read.
  if (::fstat(fd.get(), &st) != 0) {
    content.error = errno;
    return content;
  }
  if (!S_ISREG(st.st_mode)) {
    content.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return content;
  }
  content.size = static_cast<std::uint64_t>(st.st_size);
  // Tested before the buffer is sized, so `limit` also bounds the memory used; size still tells
  // the caller the real length.
  if (content.size > limit) {
    content.too_long = true;
    return content;
  }
  content.bytes.resize(static_cast<std::size_t>(content.size));
  content.error = ReadAll(fd.get(), content.bytes);
  return content;
}

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts; a folder gives nothing, just
  // like a missing file.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

void SyncFolder(const std::filesystem::path& folder) {
  platform::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace zn::archive

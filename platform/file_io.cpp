/*
 * Hands reads, writes and folder looks to the file layer along with this object's fault hook.
 */
#include "platform/file_io.h"

#include "platform/folder_query.h"
#include "platform/whole_file.h"

namespace zn::platform {

ReadResult FileIo::ReadPrefix(const std::filesystem::path& file, std::size_t limit) const {
  FileContent content = ReadFilePrefix(file, limit, &faults_);
  return ReadResult{content.error, std::move(content.bytes)};
}

int FileIo::WriteWhole(const std::filesystem::path& file,
                       std::span<const std::uint8_t> bytes) const {
  return ReplaceFile(file, bytes, &faults_);
}

int FileIo::CheckFolder(const std::filesystem::path& folder) const {
  // FolderError takes no hook, so the step is asked about here; a nonzero answer returns before
  // the disk is looked at.
  if (const int injected = InjectedFault(&faults_, FileStep::kLook, folder)) return injected;
  return FolderError(folder);
}

}  // namespace zn::platform

#include "archive/archive_copy.h"

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/data_files.h"
#include "platform/folder_identity.h"
#include "platform/whole_file.h"

namespace zn::archive {
namespace {

constexpr std::uint64_t kSector = 512;
constexpr std::uint64_t kSpareSectors = 3;

}  // namespace

std::uint64_t SpaceNeeded(std::uint64_t size) {
  // The division drops a part sector, which then comes out of the spare ones: 2,600 bytes give 5 +
  // 3 = 8 sectors, or 4,096 bytes.
  return (size / kSector + kSpareSectors) * kSector;
}

bool SameArchive(std::string_view a, std::string_view b) {
  const std::filesystem::path first = FolderPath(a);
  const std::filesystem::path second = FolderPath(b);
  return platform::SameFolder(first, second) ||
         platform::SameFile(PathInFolder(first, kIndexFileName),
                            PathInFolder(second, kIndexFileName));
}

int CopyDataFileAs(std::string_view from_folder, std::string_view from_name,
                   std::string_view to_folder, std::string_view to_name, const FileFaults* faults) {
  const auto to = DataFilePath(to_folder, WithLetter(to_name, 'A'));
  if (!to) return EINVAL;
  const DataFileContent source = ReadDataFile(from_folder, WithLetter(from_name, 'A'), faults);
  if (const int refused = CopyError(source)) return refused;
  return platform::ReplaceFile(*to, source.bytes, faults);
}

RecordedRadio CopyAndRecord(ArchiveIndex& target, const ArchiveIndexEntry& entry,
                            std::string_view file_name, std::string_view from_folder,
                            std::string_view to_folder, const FileFaults* faults) {
  // The file goes in under the name the target index holds (or will hold) for the radio, so the
  // record and its file always agree; a file copied in for a record that could then not be
  // written goes again, unless a record of the target names it.
  const auto copy = [&](const std::string& target_name) {
    return CopyDataFileAs(from_folder, file_name, to_folder, target_name, faults);
  };
  const auto remove = [&](const std::string& target_name) {
    return DeleteDataFile(to_folder, target_name);
  };
  return target.RecordRadio(entry, copy, remove);
}

}  // namespace zn::archive

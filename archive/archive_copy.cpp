/*
 * Copies one radio's data file between archive folders and has the target index record it, with
 * the copy run as a step inside the index's own locked change.
 */
#include "archive/archive_copy.h"

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "codeplug/image_layout.h"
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

bool SameArchiveFolder(std::string_view a, std::string_view b) {
  return platform::SameFolder(FolderPath(a), FolderPath(b));
}

int CopyDataFileAs(std::string_view from_folder, std::string_view from_name,
                   std::string_view to_folder, std::string_view to_name, const FileFaults* faults) {
  // Both names get the letter A, so the current version is copied even when the caller passes a B
  // name.
  const auto from = DataFilePath(from_folder, WithLetter(from_name, 'A'));
  const auto to = DataFilePath(to_folder, WithLetter(to_name, 'A'));
  if (!from || !to) return EINVAL;
  const platform::FileContent source =
      platform::ReadWholeFile(*from, codeplug::kRawImageBufferSize, faults);
  if (source.error != 0) return source.error;
  if (source.too_long) return EFBIG;
  return platform::ReplaceFile(*to, source.bytes, faults);
}

RecordedRadio CopyAndRecord(ArchiveIndex& target, const ArchiveIndexEntry& entry,
                            std::string_view file_name, std::string_view from_folder,
                            std::string_view to_folder, const FileFaults* faults) {
  // The file goes in under the name the target index holds (or will hold) for the radio, so the
  // record and its file always agree.
  return target.RecordRadio(entry, [&](const std::string& target_name) {
    // Runs while RecordRadio holds the index lock; a non-zero result becomes step_error and keeps
    // the index from being written.
    return CopyDataFileAs(from_folder, file_name, to_folder, target_name, faults);
  });
}

}  // namespace zn::archive

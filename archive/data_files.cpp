#include "archive/data_files.h"

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "codeplug/image_layout.h"

namespace zn::archive {

DataFileContent ReadDataFile(std::string_view folder_text, std::string_view name,
                             const FileFaults* faults) {
  DataFileContent content;
  const auto path = DataFilePath(folder_text, name);
  if (!path) {
    content.result = kDataFileNameRefused;
    return content;
  }
  platform::FileContent file =
      platform::ReadWholeFile(*path, codeplug::kRawImageBufferSize, faults);
  content.error = file.error;
  content.size = file.size;
  if (file.error != 0) return content;
  if (file.too_long) {
    content.result = kDataFileTooLong;
    return content;
  }
  content.bytes = std::move(file.bytes);
  content.result = content.bytes.size() < kSavedImageSize ? kDataFileShort : kDataFileRead;
  return content;
}

platform::KeptCommit CommitDataFile(platform::AtomicFile& file, std::string_view folder_text,
                                    std::string_view name, bool keep_previous) {
  if (!keep_previous) return {file.Commit(), false};
  const auto previous = PreviousVersionPath(folder_text, name);
  if (!previous) return {EINVAL, true};
  return platform::CommitKeepingPrevious(file, *previous);
}

int WriteDataFile(std::string_view folder_text, std::string_view name,
                  std::span<const std::uint8_t> bytes, bool keep_previous,
                  const FileFaults* faults) {
  return WriteDataFileKept(folder_text, name, bytes, keep_previous, faults).error;
}

platform::KeptCommit WriteDataFileKept(std::string_view folder_text, std::string_view name,
                                       std::span<const std::uint8_t> bytes, bool keep_previous,
                                       const FileFaults* faults) {
  const auto path = DataFilePath(folder_text, name);
  if (!path) return {EINVAL, false};
  platform::AtomicFile file(*path, faults);
  if (const int error = file.Create()) return {error, false};
  file.Write(bytes);
  return CommitDataFile(file, folder_text, name, keep_previous);
}

int DeleteDataFile(std::string_view folder_text, std::string_view name) {
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  if (!path) return EINVAL;
  return platform::RemoveFile(*path);
}

std::int64_t DataFileSize(std::string_view folder_text, std::string_view name) {
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  if (!path) return -1;
  const auto size = platform::RegularFileSize(*path);
  return size ? static_cast<std::int64_t>(*size) : -1;
}

int CopyDataFile(std::string_view name, std::string_view from_folder, std::string_view to_folder,
                 const FileFaults* faults) {
  const std::string a_name = WithLetter(name, 'A');
  const auto from = DataFilePath(from_folder, a_name);
  const auto to = DataFilePath(to_folder, a_name);
  if (!from || !to) return 1;
  const platform::FileContent source =
      platform::ReadWholeFile(*from, codeplug::kRawImageBufferSize, faults);
  if (source.error != 0 || source.too_long) return 1;
  return platform::ReplaceFile(*to, source.bytes, faults) == 0 ? 0 : 2;
}

}  // namespace zn::archive

#include "archive/data_files.h"

#include <unistd.h>

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/whole_file.h"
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
  FileContent file = ReadWholeFile(*path, codeplug::kRawImageBufferSize, faults);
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

int KeepPreviousVersion(std::string_view folder_text, std::string_view name,
                        const FileFaults* faults) {
  const auto current = DataFilePath(folder_text, name);
  const auto previous = PreviousVersionPath(folder_text, name);
  if (!current || !previous) return EINVAL;
  const FileContent old = ReadWholeFile(*current, codeplug::kRawImageBufferSize, faults);
  if (old.error != 0) return old.error;
  if (old.too_long) return EFBIG;
  return ReplaceFile(*previous, old.bytes, faults);
}

int WriteDataFile(std::string_view folder_text, std::string_view name,
                  std::span<const std::uint8_t> bytes, bool keep_previous,
                  const FileFaults* faults) {
  const auto path = DataFilePath(folder_text, name);
  if (!path) return EINVAL;
  AtomicFile file(*path, faults);
  if (const int error = file.Create()) return error;
  file.Write(bytes);
  if (const int error = file.Flush()) return error;
  if (keep_previous) KeepPreviousVersion(folder_text, name, faults);
  return file.Commit();
}

int DeleteDataFile(std::string_view folder_text, std::string_view name) {
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  if (!path) return EINVAL;
  return ::unlink(path->c_str()) == 0 ? 0 : errno;
}

std::int64_t DataFileSize(std::string_view folder_text, std::string_view name) {
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  if (!path) return -1;
  const auto size = RegularFileSize(*path);
  return size ? static_cast<std::int64_t>(*size) : -1;
}

int CopyDataFile(std::string_view name, std::string_view from_folder, std::string_view to_folder,
                 const FileFaults* faults) {
  const std::string a_name = WithLetter(name, 'A');
  const auto from = DataFilePath(from_folder, a_name);
  const auto to = DataFilePath(to_folder, a_name);
  if (!from || !to) return 1;
  const FileContent source = ReadWholeFile(*from, codeplug::kRawImageBufferSize, faults);
  if (source.error != 0 || source.too_long) return 1;
  return ReplaceFile(*to, source.bytes, faults) == 0 ? 0 : 2;
}

}  // namespace zn::archive

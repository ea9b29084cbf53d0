/*
 * Reads, writes, copies, deletes and measures data files without drawing anything. Names become
 * paths through DataFilePath, and a refused name ends the operation with a failure value.
 * ReadDataFile sorts what it finds into a result code, which CopyDataFile and CopyError go by.
 * Writes go into an AtomicFile and take effect in CommitDataFile, which the transfer with a
 * display also calls once its blocks are written.
 */
#include "archive/data_files.h"

#include <cerrno>

#include <algorithm>
#include <memory>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/image_layout.h"
#include "codeplug/raw_image.h"

namespace zn::archive {
namespace {

// Whether the bytes decode as a codeplug, checked before they are copied or loaded anywhere.
bool DecodesAsCodeplug(const std::vector<std::uint8_t>& bytes) {
  // Held on the heap to keep a whole codeplug image off the stack. The bytes must fit the raw
  // buffer, which the length limit in ReadDataFile ensures.
  const auto image = std::make_unique<codeplug::CodeplugImage>();
  codeplug::BlankRawImage(image->raw);
  std::copy(bytes.begin(), bytes.end(), image->raw.begin());
  return codeplug::DecodeCodeplug(*image).code == 0;
}

}  // namespace

DataFileContent ReadDataFile(std::string_view folder_text, std::string_view name,
                             const FileFaults* faults) {
  DataFileContent content;
  const auto path = DataFilePath(folder_text, name);
  if (!path) {
    // The error stays 0 here, so a caller that looks only at it would miss the refusal; CopyError
    // turns this result into EINVAL.
    content.result = kDataFileNameRefused;
    return content;
  }
  platform::FileContent file = platform::ReadWholeFile(*path, codeplug::kRawImageBufferSize, faults,
                                                       platform::Links::kRefuse);
  content.error = file.error;
  content.size = file.size;
  // The result still has its default, kDataFileNotOpened, which is the one case where CopyError
  // passes the errno on.
  if (file.error != 0) return content;
  // The size is kept for the report, but the bytes are not handed over.
  if (file.too_long) {
    content.result = kDataFileTooLong;
    return content;
  }
  content.bytes = std::move(file.bytes);
  // Only the lower bound is tested. A file longer than kSavedImageSize that still fits the buffer
  // goes on to the decode and is judged by that alone.
  if (content.bytes.size() < kSavedImageSize) {
    content.result = kDataFileShort;
  } else {
    content.result = DecodesAsCodeplug(content.bytes) ? kDataFileRead : kDataFileNotACodeplug;
  }
  return content;
}

platform::KeptCommit CommitDataFile(platform::AtomicFile& file, std::string_view folder_text,
                                    std::string_view name, bool keep_previous) {
  if (!keep_previous) return {file.Commit(), false};
  const auto previous = PreviousVersionPath(folder_text, name);
  // Returns before any commit, so the file under the final name is untouched, and the flag marks
  // keeping the previous version as the cause.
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
  // After Create, the commit's value is the only one reported, so a caller learns here whether the
  // bytes are in place.
  return CommitDataFile(file, folder_text, name, keep_previous);
}

int DeleteDataFile(std::string_view folder_text, std::string_view name) {
  // A "B" name passed in therefore reaches the current file: "B776ABCD.123" removes "A776ABCD.123"
  // and leaves the previous version alone.
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  if (!path) return EINVAL;
  return platform::RemoveFile(*path);
}

std::int64_t DataFileSize(std::string_view folder_text, std::string_view name) {
  const auto path = DataFilePath(folder_text, WithLetter(name, 'A'));
  // A refused name and a file that is not found both give -1, while an empty file gives 0.
  if (!path) return -1;
  const auto size = platform::RegularFileSize(*path);
  return size ? static_cast<std::int64_t>(*size) : -1;
}

int CopyDataFile(std::string_view name, std::string_view from_folder, std::string_view to_folder,
                 const FileFaults* faults) {
  const std::string a_name = WithLetter(name, 'A');
  const auto to = DataFilePath(to_folder, a_name);
  const DataFileContent source = ReadDataFile(from_folder, a_name, faults);
  // The value 1 also covers a refused target name and a source that is short, too long or does not
  // decode, so nothing but a decodable image replaces the target.
  if (!to || source.result != kDataFileRead) return 1;
  // Replaces the target directly, without keeping its previous version under the "B" name; any
  // errno becomes 2.
  return platform::ReplaceFile(*to, source.bytes, faults) == 0 ? 0 : 2;
}

int CopyError(const DataFileContent& source) {
  switch (source.result) {
    case kDataFileRead:
      return 0;
    case kDataFileNotOpened:
      return source.error;
    case kDataFileNameRefused:
      return EINVAL;
    case kDataFileTooLong:
      return EFBIG;
    // Takes in kDataFileShort and kDataFileNotACodeplug, which both mean that the content is no
    // usable image.
    default:
      return kNotACodeplug;
  }
}

}  // namespace zn::archive

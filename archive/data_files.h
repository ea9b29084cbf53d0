// Archive data files: one radio's codeplug image, exactly as the radio stores it, with no header
// or checksum of its own. These are the file operations without a screen; the save and get flows
// add the progress display (data_file_transfer.h).
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "platform/previous_version.h"

namespace zn::archive {

enum DataFileReadResult : int {
  kDataFileRead = 0,
  kDataFileNotOpened = 1,     // missing or unreadable, or not a regular file of the folder
  kDataFileNameRefused = 2,   // the name is not of the data-file pattern
  kDataFileTooLong = 3,       // longer than the image buffer: nothing is read
  kDataFileShort = 4,         // shorter than an image: a damaged archive
  kDataFileNotACodeplug = 5,  // a whole image that does not decode as a codeplug
};

// The error a copy gives for a data file that is not a whole image that decodes.
inline constexpr int kNotACodeplug = EBADMSG;

struct DataFileContent {
  int result = kDataFileNotOpened;
  int error = 0;  // errno of a failed open or read
  std::uint64_t size = 0;
  std::vector<std::uint8_t> bytes;  // the file's bytes, when it was read
};

// Reads the data file `name` of a folder: refused when its name is not of the pattern, when it is
// not a regular file of the folder (a link is not followed: kNameIsALink) or it is longer than
// the image buffer; read but marked short when it holds less than an image, and marked as no
// codeplug when a whole image does not decode.
DataFileContent ReadDataFile(std::string_view folder_text, std::string_view name,
                             const FileFaults* faults = nullptr);

// Why the data file just read may not be copied, as an error: 0 when it may; the errno of a
// failed read (kNameIsALink, kNotARegularFile...), EINVAL for a refused name, EFBIG for a file
// longer than an image, kNotACodeplug for one shorter or one that does not decode.
int CopyError(const DataFileContent& source);

// Puts a written replacement of the data file `name` in place; with `keep_previous` the image
// saved before is first kept under the "B" name (by a second name for the old file, so no data
// space is needed, platform/previous_version.h). When the previous version cannot be kept the
// file is not put in place and the old "A" is as it was.
platform::KeptCommit CommitDataFile(platform::AtomicFile& file, std::string_view folder_text,
                                    std::string_view name, bool keep_previous);

// Writes `bytes` as the data file `name` (whole or nothing), first keeping the previous version
// when `keep_previous`. An errno value, EINVAL for a refused name; 0 when written.
int WriteDataFile(std::string_view folder_text, std::string_view name,
                  std::span<const std::uint8_t> bytes, bool keep_previous,
                  const FileFaults* faults = nullptr);
// The same, telling also whether it failed while keeping the previous version.
platform::KeptCommit WriteDataFileKept(std::string_view folder_text, std::string_view name,
                                       std::span<const std::uint8_t> bytes, bool keep_previous,
                                       const FileFaults* faults = nullptr);

// Removes the "A" file of `name` (its first letter forced to "A"); an errno value, 0 when done.
int DeleteDataFile(std::string_view folder_text, std::string_view name);

// The length of the "A" file of `name`, or -1 when it cannot be found.
std::int64_t DataFileSize(std::string_view folder_text, std::string_view name);

// Copies the "A" file of `name` from one folder to the other, replacing the target's whole or
// not at all: 0 copied, 1 source missing or not readable, 2 target not creatable.
int CopyDataFile(std::string_view name, std::string_view from_folder, std::string_view to_folder,
                 const FileFaults* faults = nullptr);

}  // namespace zn::archive

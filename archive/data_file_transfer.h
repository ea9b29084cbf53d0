// Writing and reading an archive data file with the block display every transfer shows: the block
// line, counted in blocks of 256 bytes, and the progress bar.
#pragma once

#include <cstddef>
#include <string_view>

#include "archive/archive_faults.h"
#include "archive/data_files.h"
#include "archive/file_error_report.h"
#include "codeplug/image_layout.h"
#include "shell/run_state.h"

namespace zn::archive {

struct DataFileWrite {
  int result = 1;  // 0 written, 1 not written (not creatable, a write error, a refused name)
  FileOutcome outcome;
  bool previous_not_kept = false;  // not written because the previous version could not be kept
};

// Writes the first `count` bytes of the image as the data file `name` of a folder, whole or not
// at all. With `keep_previous` the image saved before is kept under the "B" name, once the new
// file is whole and before it takes the "A" name; when it cannot be kept, nothing is written and
// the old "A" stays. Nothing is shown when the file cannot be
// created; a failure after that leaves the old file as it was.
DataFileWrite WriteArchiveDataFile(shell::RunState& rs, const codeplug::RawImage& image,
                                   std::string_view folder_text, std::string_view name,
                                   std::size_t count, bool keep_previous,
                                   const FileFaults* faults = nullptr);

struct DataFileLoad {
  int result = kDataFileNotOpened;  // a DataFileReadResult
  std::uint64_t size = 0;
  FileOutcome outcome;
};

// Reads the data file `name` of a folder into the image, with the GET CODEPLUG DATA FROM ARCHIVE
// FILE display. Only a whole image that decodes is copied into the buffer: a short file or one
// that is no codeplug is shown as read and reported, a file longer than the buffer or one that is
// not a regular file of the folder is refused, and the image then stays as it was.
DataFileLoad ReadArchiveDataFile(shell::RunState& rs, codeplug::RawImage& image,
                                 std::string_view folder_text, std::string_view name,
                                 const FileFaults* faults = nullptr);

}  // namespace zn::archive

/*
 * Saves and loads one data file while showing block numbers and a progress bar. Both directions do
 * their file work in a lambda under RunArchiveFileOperation, which may run it more than once, so
 * each lambda starts afresh. The save draws as it writes, between Create and CommitDataFile. The
 * load first reads and checks the file through ReadDataFile and draws the blocks afterwards from
 * its size.
 */
#include "archive/data_file_transfer.h"

#include <algorithm>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/screen_text.h"
#include "platform/whole_file.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "transfer/transfer_progress.h"

namespace zn::archive {
namespace {

constexpr int kBlockLineColumn = 22;
constexpr int kSaveRow = 11;
constexpr int kSaveBlockColumn = 46;
constexpr int kSaveTotalColumn = 52;
constexpr int kGetRow = 8;
constexpr int kGetBlockColumn = 47;
constexpr int kGetTotalColumn = 53;
constexpr int kReadTitleColumn = 21;

// Counts whole blocks only: with blocks of 256 bytes, 1024 bytes give 4, and 600 give 2 because
// the remaining 88 are dropped.
int Blocks(std::uint64_t bytes) {
  return static_cast<int>(bytes / kDataFileBlock);
}

// The save's block loop: the block number and the bar before each block, then its bytes.
int WriteBlocks(shell::RunState& rs, platform::AtomicFile& file, const codeplug::RawImage& image,
                std::size_t count) {
  transfer::TransferProgress progress(rs);
  shell::DrawKeyBar(rs, shell::keybar::kBlank);
  progress.Draw();
  WriteAt(rs, kBlockLineColumn, kSaveRow, kSavingBlocks);
  WriteAt(rs, kSaveTotalColumn, kSaveRow, TwoDigits(Blocks(count)));
  shell::ShowStatusMessage(rs, shell::status::kSavingArchive);
  for (std::size_t at = 0; at < count; at += kDataFileBlock) {
    // Blocks are shown counting from 1: offset 0 is block 1 and offset 256 is block 2.
    const int block = Blocks(at) + 1;
    WriteAt(rs, kSaveBlockColumn, kSaveRow, TwoDigits(block));
    progress.Advance(block, Blocks(count));
    // The last piece may be shorter than a block. A count of 600 is written as 256, 256 and 88
    // bytes, so the span never runs past count.
    const std::size_t n = std::min(kDataFileBlock, count - at);
    file.Write(std::span(image.data() + at, n));
  }
  // The loop takes no result from Write; the value of Flush is what tells the caller whether to go
  // on to the commit.
  return file.Flush();
}

void DrawReadScreen(shell::RunState& rs) {
  rs.tty.SelectWindow(shell::BodyWindow);
  rs.tty.ClearWindow();
  shell::DrawKeyBar(rs, shell::keybar::kBlank);
  WriteTitle(rs, kReadTitleColumn, 2, kReadTitle);
  shell::ShowStatusMessage(rs, shell::status::kReadingArchive);
  shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
}

// The read's block display for a file of `size` bytes, ending with the full bar.
void ShowReadBlocks(shell::RunState& rs, std::uint64_t size) {
  // The file is already in memory when this runs, so the display reads nothing and cannot fail on
  // the disk. For a size of 0 the loop is skipped and only the closing Advance runs.
  transfer::TransferProgress progress(rs);
  progress.Draw();
  WriteAt(rs, kBlockLineColumn, kGetRow, kGettingBlocks);
  WriteAt(rs, kGetTotalColumn, kGetRow, TwoDigits(Blocks(size)));
  for (std::uint64_t at = 0; at < size; at += kDataFileBlock) {
    WriteAt(rs, kGetBlockColumn, kGetRow, TwoDigits(Blocks(at) + 1));
    progress.Advance(Blocks(at) + 1, Blocks(size));
  }
  progress.Advance(Blocks(size), Blocks(size));
}

}  // namespace

DataFileWrite WriteArchiveDataFile(shell::RunState& rs, const codeplug::RawImage& image,
                                   std::string_view folder_text, std::string_view name,
                                   std::size_t count, bool keep_previous,
                                   const FileFaults* faults) {
  DataFileWrite write;
  const auto path = DataFilePath(folder_text, name);
  if (!path) {
    // Set without going through RunArchiveFileOperation, so a refused name brings up no
    // critical-error box and draws nothing.
    write.outcome.error = EINVAL;
    return write;
  }
  // WriteBlocks takes its spans straight from the image's memory, so a count above the image size
  // must be cut down here.
  count = std::min(count, image.size());
  write.outcome = RunArchiveFileOperation(rs, [&] {
    // The file object is made inside the lambda, so a second run begins with a new replacement
    // file and writes every block again, instead of going on with one that failed.
    platform::AtomicFile file(*path, faults);
    if (const int error = file.Create()) return error;
    if (const int error = WriteBlocks(rs, file, image, count)) return error;
    // Reached only after all blocks are written and flushed; until then the file under the final
    // name has not been touched.
    const platform::KeptCommit commit = CommitDataFile(file, folder_text, name, keep_previous);
    write.previous_not_kept = commit.not_kept;
    return commit.error;
  });
  write.result = write.outcome.error == 0 ? 0 : 1;
  return write;
}

DataFileLoad ReadArchiveDataFile(shell::RunState& rs, codeplug::RawImage& image,
                                 std::string_view folder_text, std::string_view name,
                                 const FileFaults* faults) {
  DrawReadScreen(rs);
  DataFileContent content;
  DataFileLoad load;
  load.outcome = RunArchiveFileOperation(rs, [&] {
    content = ReadDataFile(folder_text, name, faults);
    // Only an errno counts as a failed operation here. A refused name, a file too long, a short
    // one or one that does not decode leaves the error at 0, so no box is shown and the caller
    // must look at the result.
    return content.error;
  });
  load.result = content.result;
  load.size = content.size;
  // These are the three results for which bytes were read, so there are blocks to show. With any
  // other the function returns before the display.
  const bool read = load.result == kDataFileRead || load.result == kDataFileShort ||
                    load.result == kDataFileNotACodeplug;
  if (!read) return load;
  ShowReadBlocks(rs, content.size);
  // The length need not equal kSavedImageSize: ReadDataFile accepts up to kRawImageBufferSize.
  // Bytes of the image past the end of the file keep their old content.
  if (load.result == kDataFileRead)
    std::copy(content.bytes.begin(), content.bytes.end(), image.begin());
  return load;
}

}  // namespace zn::archive

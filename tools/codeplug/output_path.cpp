/*
 * Decides whether a command may write to a name, whether that name is one of its inputs, and does
 * the write. OutputRefusal and SameFile are meant to be asked before any work is done, as
 * WriteOutput itself checks neither.
 */
#include "tools/codeplug/output_path.h"

#include "platform/file_io.h"
#include "platform/folder_identity.h"
#include "platform/folder_query.h"
#include "tools/codeplug/tool_exit.h"

namespace zn::codeplug_tool {

std::optional<std::string> OutputRefusal(const std::string& path, OutputKind kind) {
  // "-" is settled before the file system is asked, so a file of that name is not looked at.
  if (path == kStandardOutput) {
    if (kind == OutputKind::kText) return std::nullopt;
    return std::string("a codeplug image is not written to standard output: give -o a file");
  }
  switch (platform::KindOfEntry(path)) {
    // A free name and an existing regular file are treated alike: the old file will be replaced.
    case platform::EntryKind::kNone:
    case platform::EntryKind::kRegularFile:
      return std::nullopt;
    case platform::EntryKind::kLink:
      return path + " is a symbolic link: give -o the file itself or a new name";
    case platform::EntryKind::kFolder:
      return path + " is a folder: give -o a file";
    case platform::EntryKind::kPipe:
      return path + " is not a regular file (a pipe): give -o a file";
    case platform::EntryKind::kSocket:
      return path + " is not a regular file (a socket): give -o a file";
    case platform::EntryKind::kDevice:
      return path + " is not a regular file (a device): give -o a file";
  }
  // Reached for any kind the switch does not name, so an unknown entry is refused.
  return path + " is not a regular file";
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Comparing the names needs no file on disk: "a/../x.img" and "x.img" match even before x.img
  // exists. The platform check adds names that differ in text.
  return a.lexically_normal() == b.lexically_normal() || platform::SameFile(a, b);
}

int WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int error = platform::FileIo().WriteWhole(path, bytes);
  if (error != 0) return Fail("cannot write " + path + ": " + platform::ErrorText(error));
  return 0;
}

}  // namespace zn::codeplug_tool

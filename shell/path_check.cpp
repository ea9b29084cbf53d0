/*
 * Decides whether a path typed in a field names an existing folder. Precheck tidies the text and
 * settles the cases that need no disk access; what is left is looked up with CheckFolder, where 0
 * means found. CheckPathText only answers, while CheckPath goes through RunFileOperation and
 * reports a bad path in the status area.
 */
#include "shell/path_check.h"

#include <algorithm>

#include "codeplug/number_text.h"
#include "shell/catalogue/status_messages.h"
#include "shell/critical_error.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

bool HasControlCharacter(std::string_view text) {
  // The cast keeps characters from 80h up from counting as negative, and so as below 20h, where
  // char is signed.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

PathCheck Precheck(std::string_view field_text, std::string& path) {
  path = SystemPath(field_text);
  if (HasControlCharacter(path)) return PathCheck::kInvalid;
  // A blank field and the root count as good without being looked up.
  if (path.empty() || path == "/") return PathCheck::kGood;
  return PathCheck::kMissing;  // until the folder is found
}

}  // namespace

std::string SystemPath(std::string_view field_text) {
  std::string path(codeplug::TrimBlanks(field_text));
  std::replace(path.begin(), path.end(), '\\', '/');
  // "DATA/" becomes "DATA", but a lone "/" has size 1 and stays.
  if (path.size() >= 2 && path.back() == '/') path.pop_back();
  return path;
}

PathCheck CheckPathText(const platform::FileIo& files, std::string_view field_text) {
  std::string path;
  const PathCheck pre = Precheck(field_text, path);
  if (pre != PathCheck::kMissing) return pre;
  return files.CheckFolder(path) == 0 ? PathCheck::kGood : PathCheck::kMissing;
}

std::string MissingPathsLine(const RunState& rs) {
  const bool archive = CheckPathText(rs.files, rs.config.archive_path.Text()) != PathCheck::kGood;
  const bool backup = CheckPathText(rs.files, rs.config.backup_path.Text()) != PathCheck::kGood;
  if (archive && backup) return "Archive And Backup Paths Do Not Exist.";
  if (archive) return "Archive Path Does Not Exist Yet.";
  if (backup) return "Backup Path Does Not Exist Yet.";
  return "";
}

bool CheckPath(RunState& rs, std::string_view field_text) {
  std::string path;
  PathCheck check = Precheck(field_text, path);
  if (check == PathCheck::kMissing) {
    const auto result = RunFileOperation(rs, platform::DeviceKind::kDisk,
                                         [&] { return rs.files.CheckFolder(path); });
    if (result.error == 0) check = PathCheck::kGood;
  }
  if (check == PathCheck::kInvalid) {
    SetStatusLines(rs, "Invalid Path.");
    // kKept shows the text just set; a numbered status would replace it.
    ShowStatus(rs, false, false, status::kKept);
  } else if (check == PathCheck::kMissing) {
    ShowStatus(rs, false, false, status::kPathDoesNotExist);
  }
  return check == PathCheck::kGood;
}

}  // namespace zn::shell

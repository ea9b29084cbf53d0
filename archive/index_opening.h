// Opening the archive index of a screen's folder, as the save, backup and get screens do it: the
// path line at the top of the body, the path edited when asked, the index opened, created when
// the user agrees (save screens) and the free space checked (save screens), until an index is
// open or the user leaves.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive_faults.h"
#include "archive/archive_hooks.h"
#include "archive/archive_index.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

enum class OpeningKind {
  kSave,    // a missing index may be created; the disk must hold an image
  kBackup,  // the same, on the backup path
  kGet,     // the index must exist and hold records
  kTarget,  // the index must exist; it may be empty (a new backup folder)
};

// Where a screen shows and edits the path it opens: the label at column 1 of `row`, the value at
// column 15, and the help topic that F1 opens while the path is edited.
struct PathField {
  std::string_view label;
  int row = 1;
  shell::Topic help_topic = shell::topic::kNone;
};

// The free bytes a save needs: the image and 60 bytes for the index record.
inline constexpr std::uint64_t kSaveSpaceNeeded = 2560 + 60;

// The path line: the label of the kind at column 1, row 1, the path value after it.
void DrawPathLine(shell::RunState& rs, OpeningKind kind, std::string_view path);
void DrawPathLine(shell::RunState& rs, const PathField& field, std::string_view path);

// Opens the index of `path` (64 characters, edited in place); with `edit_first` the path is edited
// before the first attempt. kStay once the index is open; kLeave or kLeaveToMain when F10 or Esc
// left the path instead.
shell::KeyDone OpenIndexOnScreen(shell::RunState& rs, ArchiveIndex& index, std::string& path,
                                 OpeningKind kind, bool edit_first, const ArchiveHooks& hooks);
// The same with the path shown and edited where `field` says.
shell::KeyDone OpenIndexOnScreen(shell::RunState& rs, ArchiveIndex& index, std::string& path,
                                 OpeningKind kind, bool edit_first, const ArchiveHooks& hooks,
                                 const PathField& field);

}  // namespace zn::archive

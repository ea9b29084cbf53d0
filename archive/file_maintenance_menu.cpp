/*
 * Builds the file maintenance menu and hands it to RunMenu, which calls back into the dispatch
 * lambda with a key. F4 goes to MakeArchivePath, while F6, F7 and F8 share MaintainArchive and
 * differ only in the Maintenance value. The KeyDone they return decides whether the menu goes on.
 */
#include "archive/file_maintenance_menu.h"

#include "archive/maintain_archive.h"
#include "archive/maintenance_texts.h"
#include "archive/make_archive_path.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/menu.h"

namespace zn::archive {
namespace {

void ClearBody(shell::RunState& rs) {
  rs.tty.SelectWindow(shell::BodyWindow);
  rs.tty.ClearWindow();
}

}  // namespace

shell::KeyDone FileMaintenanceMenu(shell::RunState& rs, shell::KeyBarSet caller_set,
                                   const ArchiveHooks& hooks) {
  shell::MenuDefinition menu{
      .menu_id = shell::kFileMaintenanceMenuId,
      .set = shell::keybar::file_maintenance::kMenu,
      .tag = std::string(kFileMaintenanceTag),
      .help_topic = shell::topic::kFileMaintenanceMenu,
      .title = std::string(kFileMaintenanceTitle),
      .lines = {"F1  - HELP", "F2  -", "F3  -", "F4  - CREATE Directory Path", "F5  -",
                "F6  - DELETE CP File from Working Archive",
                "F7  - RESTORE Working Archive From Backup",
                "F8  - UPDATE Backup From Working Archive", "F9  -",
                "F10 - EXIT/Return to MAIN Menu"},
  };
  // The lambda holds references to rs and hooks, which is sound because RunMenu is called, and
  // returns, within this function.
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet set) -> std::optional<shell::KeyDone> {
    shell::KeyDone done;
    switch (key) {
      case shell::KeyF4:
        done = MakeArchivePath(rs, set, hooks);
        break;
      case shell::KeyF6:
        done = MaintainArchive(rs, Maintenance::kDelete, set, hooks);
        break;
      case shell::KeyF7:
        done = MaintainArchive(rs, Maintenance::kRestore, set, hooks);
        break;
      case shell::KeyF8:
        done = MaintainArchive(rs, Maintenance::kUpdate, set, hooks);
        break;
      default:
        // An empty result tells RunMenu that the key was not handled here. F1 and F10 come this
        // way too, though the menu lists them.
        return std::nullopt;
    }
    // The body is cleared of the finished screen only when the menu stays; when the key leaves it,
    // the body is left as it is.
    if (!shell::Leaves(done)) ClearBody(rs);
    return done;
  };
  return shell::RunMenu(rs, menu, caller_set);
}

}  // namespace zn::archive

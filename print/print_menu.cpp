#include "print/print_menu.h"

#include "print/archive_list.h"
#include "print/channel_report.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/unsaved_changes.h"

namespace zn::print {
namespace {

bool HasCodeplug(shell::RunState& rs) {
  if (rs.codeplug_state != shell::NoCodeplug) return true;
  shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToPrint, shell::kBoxContinue);
  return false;
}

void ClearBody(shell::RunState& rs) {
  rs.tty.SelectWindow(shell::BodyWindow);
  rs.tty.ClearWindow();
}

// Reading the alignment from the radio puts it into service mode, which drops the codeplug in
// memory: unsaved changes are asked about first.
void AlignmentFromRadio(shell::RunState& rs, const RadioAlignmentSource& radio,
                        shell::KeyBarSet set) {
  if (shell::MayDropCodeplug(rs)) PrintAlignmentFromRadio(rs, radio, set);
}

}  // namespace

shell::KeyDone PrintMenu(shell::RunState& rs, const codeplug::CodeplugImage& image,
                         const RadioAlignmentSource& radio, shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu{
      .menu_id = shell::kPrintMenuId,
      .set = shell::keybar::print::kMenu,
      .tag = "PRINT",
      .help_topic = shell::topic::kPrintMenu,
      .title = "PRINT MENU",
      .lines = {"F1  - HELP", "F2  - RADIO CONFIGURATION: Channel Information", "F3  -", "F4  -",
                "F5  -", "F6  - ARCHIVE FILES For A Specified Disk",
                "F7  - ALIGNMENT SUMMARY from RADIO",
                "F8  - ALIGNMENT SUMMARY from RSS CODEPLUG IMAGE", "F9  -",
                "F10 - EXIT/Return To MAIN Menu"},
  };
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet set) -> std::optional<shell::KeyDone> {
    shell::KeyDone done = shell::KeyDone::kStay;
    switch (key) {
      case shell::KeyF2:
        if (HasCodeplug(rs)) PrintChannelInformation(rs, image, set);
        break;
      case shell::KeyF6:
        done = AskAndPrintArchiveList(rs, set);
        break;
      case shell::KeyF7:
        AlignmentFromRadio(rs, radio, set);
        break;
      case shell::KeyF8:
        if (HasCodeplug(rs)) PrintAlignmentFromImage(rs, image, set);
        break;
      default:
        return std::nullopt;
    }
    if (!shell::Leaves(done)) ClearBody(rs);
    return done;
  };
  return shell::RunMenu(rs, menu, caller_set);
}

}  // namespace zn::print

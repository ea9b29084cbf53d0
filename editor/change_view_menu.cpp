/*
 * Runs the menu that leads into the codeplug editor. ChangeViewMenu first brings the header up to
 * date and sets the MenuId, then hands the menu loop the definition that MenuFor builds, whose
 * dispatch opens one of the two editor screens. Both screens work on the caller's image directly.
 */
#include "editor/change_view_menu.h"

#include "editor/mode_screen.h"
#include "editor/radio_wide_screen.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/header.h"
#include "shell/header_identity.h"
#include "shell/menu.h"

namespace zn::editor {
namespace {

shell::MenuDefinition MenuFor(shell::RunState& rs, codeplug::CodeplugImage& image,
                              bool from_head_screen) {
  shell::MenuDefinition menu;
  menu.menu_id = shell::kChangeViewMenuId;
  menu.set = shell::keybar::change_view::kMenu;
  menu.tag = from_head_screen ? ":CHANGE/VIEW" : "CHANGE/VIEW";
  menu.help_topic = shell::topic::kChangeViewMenu;
  menu.title = "CHANGE/VIEW CODEPLUG MENU";
  // Keys without a function keep a line of their own, so line n stays the line of key Fn.
  menu.lines = {"F1  - HELP",
                "F2  - RADIO Configuration: Time Out Timer, Options",
                "F3  - ",
                "F4  - ",
                "F5  - MODE Configurations: Frequency, Squelch Type and Codes",
                "F6  - ",
                "F7  - ",
                "F8  - ",
                "F9  - ",
                from_head_screen ? "F10 - Return to CHANGE CONTROL HEAD TYPE Menu"
                                 : "F10 - Return to MAIN Menu"};
  // The lambda holds references to rs and image, so the definition must not outlive either of
  // them.
  menu.dispatch = [&rs, &image](shell::KeyCode key,
                                shell::KeyBarSet set) -> std::optional<shell::KeyDone> {
    if (key == shell::KeyF2) return RadioWideScreen(rs, image, set);
    if (key == shell::KeyF5) return ModeScreen(rs, image, set);
    // A key that opens no screen, such as F3, gives no value, which leaves it to the menu loop.
    return std::nullopt;
  };
  return menu;
}

}  // namespace

shell::KeyDone ChangeViewMenu(shell::RunState& rs, codeplug::CodeplugImage& image,
                              shell::KeyBarSet caller_set, bool from_head_screen) {
  // The head-type screen has put its own model number into the header already.
  if (from_head_screen) {
    shell::TakeRadioSerial(rs, image.personality);
    shell::DrawModelLine(rs);
  } else {
    shell::ShowRadioIdentity(rs, image.personality);
  }
  // The menu loop gives back the MenuId it found, which is the table of the caller's key bar.
  rs.menu_id = from_head_screen ? shell::kServiceMenuId : shell::kMainMenuId;
  // rs.menu_id has to be set before this call, because the loop restores the value it finds on
  // entry.
  return shell::RunMenu(rs, MenuFor(rs, image, from_head_screen), caller_set);
}

}  // namespace zn::editor

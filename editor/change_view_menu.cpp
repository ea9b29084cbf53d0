#include "editor/change_view_menu.h"

#include "editor/mode_screen.h"
#include "editor/radio_wide_screen.h"
#include "shell/header.h"
#include "shell/header_identity.h"
#include "shell/menu.h"

namespace zn::editor {
namespace {

constexpr int kMenuId = 4;
constexpr int kSet = 2;
constexpr int kHelpTopic = 4000;
constexpr int kMainMenuId = 0;
constexpr int kServiceMenuId = 2;

shell::MenuDefinition MenuFor(shell::RunState& rs, codeplug::CodeplugImage& image,
                              bool from_head_screen) {
  shell::MenuDefinition menu;
  menu.menu_id = kMenuId;
  menu.set = kSet;
  menu.tag = from_head_screen ? ":CHANGE/VIEW" : "CHANGE/VIEW";
  menu.help_topic = kHelpTopic;
  menu.title = "CHANGE/VIEW CODEPLUG MENU";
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
  menu.dispatch = [&rs, &image](shell::KeyCode key, int set) {
    if (key == shell::KeyF2) {
      RadioWideScreen(rs, image, set);
    } else if (key == shell::KeyF5) {
      ModeScreen(rs, image, set);
    } else {
      return false;
    }
    return true;
  };
  return menu;
}

}  // namespace

void ChangeViewMenu(shell::RunState& rs, codeplug::CodeplugImage& image, int caller_set,
                    bool from_head_screen) {
  // The head-type screen has put its own model number into the header already.
  if (from_head_screen) {
    shell::TakeRadioSerial(rs, image.personality);
    shell::DrawModelLine(rs);
  } else {
    shell::ShowRadioIdentity(rs, image.personality);
  }
  // The menu loop gives back the MenuId it found, which is the table of the caller's key bar.
  rs.menu_id = from_head_screen ? kServiceMenuId : kMainMenuId;
  shell::RunMenu(rs, MenuFor(rs, image, from_head_screen), caller_set);
}

}  // namespace zn::editor

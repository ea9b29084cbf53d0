#include "service/board_replacement_menu.h"

#include <array>
#include <string_view>

#include "service/board_procedure.h"
#include "service/service_radio.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/help_screen.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/unsaved_changes.h"
#include "transfer/blank_board_init.h"
#include "transfer/identify_radio.h"

namespace zn::service {
namespace {

constexpr shell::KeyBarSet kSet = shell::keybar::service::kBoardReplacement;
constexpr std::array<std::string_view, 10> kLines = {
    "F1  - HELP", "F2  - LOGIC BOARD OR RF BOARD",
    "F3  - ",     "F4  - RF POWER AMPLIFIER OR EXCITER/POWER CONTROL BOARD",
    "F5  - ",     "F6  - SQUELCH / AUDIO BOARD",
    "F7  - ",     "F8  - INTERCONNECT BOARD",
    "F9  - ",     "F10 - EXIT/Return To SERVICE Menu",
};

// IdentifyRadio; false when the user gave up (or, reporting, the model cannot be serviced).
bool Identified(shell::RunState& rs, link::BusLink& bus, bool report) {
  transfer::IdentifyRadio(rs, bus, report);
  return rs.key != shell::KeyF10;
}

// A new logic board reads blank, so its identification is silent; the board is initialized,
// identified again, and then its procedure runs.
void LogicBoard(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image) {
  if (!shell::MayDropCodeplug(rs) || !Identified(rs, bus, false)) return;
  transfer::BlankBoardInit(rs, bus, image, kSet);
  if (rs.key == shell::KeyQuit || !Identified(rs, bus, false)) return;
  ServiceRadio radio = IdentifiedRadio(rs, bus);
  LogicBoardProcedure(rs, radio, kSet);
}

void AmplifierBoard(shell::RunState& rs, link::BusLink& bus) {
  if (!shell::MayDropCodeplug(rs) || !Identified(rs, bus, true)) return;
  ServiceRadio radio = IdentifiedRadio(rs, bus);
  PaBoardProcedure(rs, radio, kSet);
}

bool Dispatch(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
              shell::KeyCode key) {
  switch (key) {
    case shell::KeyF2:
      LogicBoard(rs, bus, image);
      return true;
    case shell::KeyF4:
      AmplifierBoard(rs, bus);
      return true;
    case shell::KeyF6:
      shell::HelpScreen(rs, shell::topic::kSquelchInstructions, kSet);
      return true;
    case shell::KeyF8:
      shell::ErrorMessageBox(rs, shell::box::kInterconnectNeedsNoAlignment, shell::kBoxContinue);
      return true;
    default:
      return false;
  }
}

}  // namespace

void BoardReplacementMenu(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                          shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu;
  menu.menu_id = shell::kServiceMenuId;
  menu.set = kSet;
  menu.tag = ":BD REPLC";
  menu.help_topic = shell::topic::kBoardReplacementMenu;
  menu.title = "BOARD REPLACEMENT MENU";
  for (std::size_t i = 0; i < kLines.size(); ++i) menu.lines[i] = kLines[i];
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet) {
    return Dispatch(rs, bus, image, key);
  };
  shell::RunMenu(rs, menu, caller_set);
}

}  // namespace zn::service

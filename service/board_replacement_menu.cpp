/*
 * Offers the board choices and starts the matching procedure. The two guided entries first ask
 * whether the codeplug may be dropped, then identify the radio, and only then build the
 * ServiceRadio that the procedure works on. The other two entries just show a help topic or a
 * message. RunMenu drives the keys and calls back into Dispatch.
 */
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
// The entries without text have no case in Dispatch either, so their keys come back as not
// handled.
constexpr std::array<std::string_view, 10> kLines = {
    "F1  - HELP", "F2  - LOGIC BOARD OR RF BOARD",
    "F3  - ",     "F4  - RF POWER AMPLIFIER OR EXCITER/POWER CONTROL BOARD",
    "F5  - ",     "F6  - SQUELCH / AUDIO BOARD",
    "F7  - ",     "F8  - INTERCONNECT BOARD",
    "F9  - ",     "F10 - EXIT/Return To SERVICE Menu",
};

// A new logic board reads blank, so its identification is silent; the board is initialized,
// identified again, and then its procedure runs.
shell::KeyDone LogicBoard(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image) {
  // The question comes first, so a refusal leaves the radio untouched by this entry. Either
  // failure keeps the menu open.
  if (!shell::MayDropCodeplug(rs) || !transfer::IdentifyRadio(rs, bus, false)) {
    return shell::KeyDone::kStay;
  }
  const shell::KeyDone initialized = transfer::BlankBoardInit(rs, bus, image, kSet).left;
  // If initialization ended by leaving, that result goes up and the procedure does not start.
  if (shell::Leaves(initialized)) return initialized;
  // The first identification saw the board before initialization. The procedure picks its steps by
  // model number, so the radio is identified again before IdentifiedRadio is called.
  if (!transfer::IdentifyRadio(rs, bus, false)) return shell::KeyDone::kStay;
  ServiceRadio radio = IdentifiedRadio(rs, bus);
  return LogicBoardProcedure(rs, radio, kSet);
}

// Needs no initialization and so no codeplug image; unlike LogicBoard, it passes true to
// IdentifyRadio.
shell::KeyDone AmplifierBoard(shell::RunState& rs, link::BusLink& bus) {
  if (!shell::MayDropCodeplug(rs) || !transfer::IdentifyRadio(rs, bus, true)) {
    return shell::KeyDone::kStay;
  }
  ServiceRadio radio = IdentifiedRadio(rs, bus);
  return PaBoardProcedure(rs, radio, kSet);
}

// An empty result means the key is not one of this menu's entries, which differs from kStay, where
// the key was handled and the menu remains.
std::optional<shell::KeyDone> Dispatch(shell::RunState& rs, link::BusLink& bus,
                                       codeplug::CodeplugImage& image, shell::KeyCode key) {
  switch (key) {
    case shell::KeyF2:
      return LogicBoard(rs, bus, image);
    case shell::KeyF4:
      return AmplifierBoard(rs, bus);
    case shell::KeyF6:
      return shell::HelpScreen(rs, shell::topic::kSquelchInstructions, kSet, key);
    case shell::KeyF8:
      shell::ErrorMessageBox(rs, shell::box::kInterconnectNeedsNoAlignment, shell::kBoxContinue);
      return shell::KeyDone::kStay;
    default:
      return std::nullopt;
  }
}

}  // namespace

shell::KeyDone BoardReplacementMenu(shell::RunState& rs, link::BusLink& bus,
                                    codeplug::CodeplugImage& image, shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu;
  menu.menu_id = shell::kServiceMenuId;
  menu.set = kSet;
  menu.tag = ":BD REPLC";
  menu.help_topic = shell::topic::kBoardReplacementMenu;
  menu.title = "BOARD REPLACEMENT MENU";
  for (std::size_t i = 0; i < kLines.size(); ++i) menu.lines[i] = kLines[i];
  // The captured references stay valid because RunMenu finishes before this function returns.
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet) {
    return Dispatch(rs, bus, image, key);
  };
  return shell::RunMenu(rs, menu, caller_set);
}

}  // namespace zn::service

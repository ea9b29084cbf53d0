/*
 * Builds the two service menus and routes their function keys. Each menu function fills a
 * definition, attaches a dispatcher and hands both to RunMenu. The service dispatcher identifies
 * the radio before it opens the alignment menu and reaches the other screens through hooks. The
 * alignment dispatcher sends its keys through OpenAdjustment, which identifies the radio again, so
 * each adjustment works with fresh model and range data.
 */
#include "service/service_menu.h"

#include <array>
#include <string_view>

#include "service/adjustment_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/unsaved_changes.h"
#include "transfer/identify_radio.h"

namespace zn::service {
namespace {

constexpr std::string_view kServiceTitle = "SERVICE MENU";
constexpr std::array<std::string_view, 10> kServiceLines = {
    "F1  - HELP",
    "F2  - ALIGNMENT: Transmitter and Receiver",
    "F3  - ",
    "F4  - ",
    "F5  - ",
    "F6  - BOARD REPLACEMENT",
    "F7  - CHANGE CONTROL HEAD TYPE",
    "F8  - ",
    "F9  - ",
    "F10 - EXIT/Return To MAIN Menu",
};
constexpr std::string_view kAlignmentTitle = "ALIGNMENT MENU";
constexpr std::array<std::string_view, 10> kAlignmentLines = {
    "F1  - HELP",
    "F2  -",
    "F3  - DEVIATION Adjustment",
    "F4  -",
    "F5  - REFERENCE OSCILLATOR WARP Adjustment",
    "F6  -",
    "F7  - TX POWER Adjustment",
    "F8  -",
    "F9  -",
    "F10 - EXIT/Return to SERVICE Menu",
};

shell::MenuDefinition Menu(shell::KeyBarSet set, std::string_view tag, shell::Topic help_topic,
                           std::string_view title, const std::array<std::string_view, 10>& lines) {
  shell::MenuDefinition menu;
  menu.menu_id = shell::kServiceMenuId;
  menu.set = set;
  menu.tag = tag;
  menu.help_topic = help_topic;
  menu.title = title;
  // Index i is the line of key F(i+1), so lines[0] is F1 and lines[9] is F10.
  for (std::size_t i = 0; i < lines.size(); ++i) menu.lines[i] = lines[i];
  return menu;
}

// An empty hook is reported as an undefined key and the menu stays; otherwise the hook's own
// result goes back to the menu loop.
shell::KeyDone RunHook(shell::RunState& rs, const ServiceHook& hook) {
  if (hook) return hook(rs, shell::keybar::service::kMenu);
  shell::KeyNotDefined(rs);
  return shell::KeyDone::kStay;
}

// An empty optional means the key has no action here, which differs from kStay, where the key was
// handled and the menu remains.
std::optional<shell::KeyDone> DispatchService(shell::RunState& rs, link::BusLink& bus,
                                              const ServiceHooks& hooks, shell::KeyCode key) {
  switch (key) {
    case shell::KeyF2:
      // A failed identification keeps the user in this menu, so the alignment menu opens only for
      // an identified radio.
      if (!transfer::IdentifyRadio(rs, bus, true)) return shell::KeyDone::kStay;
      return AlignmentMenu(rs, bus, shell::keybar::service::kMenu);
    case shell::KeyF6:
      return RunHook(rs, hooks.board_replacement);
    case shell::KeyF7:
      // The head change works on the codeplug in memory, so without one the error box is shown and
      // the hook is not called.
      if (rs.codeplug_state != shell::NoCodeplug) return RunHook(rs, hooks.control_head_change);
      shell::ErrorMessageBox(rs, shell::box::kNoCodeplugForHeadType, shell::kBoxContinue);
      return shell::KeyDone::kStay;
    default:
      return std::nullopt;
  }
}

// The unsaved-changes question, the identification, then the screen.
shell::KeyDone OpenAdjustment(shell::RunState& rs, link::BusLink& bus, Adjustment kind) {
  // The order matters: the question comes first, and a refusal short-circuits the test before
  // identification starts any exchange with the radio.
  if (!shell::MayDropCodeplug(rs) || !transfer::IdentifyRadio(rs, bus, true)) {
    return shell::KeyDone::kStay;
  }
  // Taken only after identification, because it copies the model number and range code found
  // there. The bus is held by reference and must outlive the screen.
  ServiceRadio radio = IdentifiedRadio(rs, bus);
  // Only the key result of the returned ScreenEnd is passed on; its stored flag matters to
  // procedures, not to this menu.
  return RunAdjustment(rs, radio, kind, kind == Adjustment::kTxPower,
                       shell::keybar::service::kAlignment)
      .left;
}

std::optional<shell::KeyDone> DispatchAlignment(shell::RunState& rs, link::BusLink& bus,
                                                shell::KeyCode key) {
  switch (key) {
    case shell::KeyF3:
      return OpenAdjustment(rs, bus, Adjustment::kDeviation);
    case shell::KeyF5:
      return OpenAdjustment(rs, bus, Adjustment::kWarp);
    case shell::KeyF7:
      return OpenAdjustment(rs, bus, Adjustment::kTxPower);
    default:
      return std::nullopt;
  }
}

}  // namespace

shell::KeyDone ServiceMenu(shell::RunState& rs, link::BusLink& bus, const ServiceHooks& hooks,
                           shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu = Menu(shell::keybar::service::kMenu, ":SRVC",
                                    shell::topic::kServiceMenu, kServiceTitle, kServiceLines);
  // The captures are references to this function's parameters, which stay valid because RunMenu
  // returns only when the menu is left.
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet) {
    return DispatchService(rs, bus, hooks, key);
  };
  return shell::RunMenu(rs, menu, caller_set);
}

shell::KeyDone AlignmentMenu(shell::RunState& rs, link::BusLink& bus, shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu = Menu(shell::keybar::service::kAlignment, ":ALGN",
                                    shell::topic::kAlignmentMenu, kAlignmentTitle, kAlignmentLines);
  // No hooks are needed here, since the adjustments belong to this folder.
  menu.dispatch = [&](shell::KeyCode key, shell::KeyBarSet) {
    return DispatchAlignment(rs, bus, key);
  };
  return shell::RunMenu(rs, menu, caller_set);
}

}  // namespace zn::service

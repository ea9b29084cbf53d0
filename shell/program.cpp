/*
 * Carries the program from start-up through the main menu to the exit, with all state in the one
 * RunState. RunProgram calls StartUp, then MainMenu, which loops until the user confirms leaving,
 * then ExitSequence; a failed start-up skips the menu but still goes through the exit. The
 * submenus come in as functions and are handed the main menu's key-bar set. rs.link must point to
 * a link service before StartUp, which checks the serial port through it.
 */
#include "shell/program.h"

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/colour_schemes.h"
#include "shell/colours.h"
#include "shell/config_file.h"
#include "shell/data_folders.h"
#include "shell/error_file.h"
#include "shell/header.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/setup_menu.h"

namespace zn::shell {
namespace {

// F7 and F8 are shown without a text and fall to the default case of DispatchMainMenu, which
// refuses them.
const MenuScreen kMainMenu = {
    "MAIN MENU",
    {"F1  - HELP", "F2  - SERVICE:           Radio Alignment/Repair",
     "F3  - GET/SAVE/PROGRAM   Codeplug", "F4  - CHANGE/VIEW/CREATE Codeplug Data",
     "F5  - PRINT              Codeplug Data", "F6  - FILE Maintenance", "F7  -", "F8  -",
     "F9  - SETUP Computer Configuration", "F10 - EXIT Radio Service Software, Return to DOS"}};

// The window and the colours are set first because the clearing works on the selected window in
// the current colours.
void ClearFullScreen(RunState& rs) {
  rs.tty.SelectWindow(FullScreen);
  SetNormalColours(rs);
  rs.tty.ClearWindow();
}

bool LoadErrorFile(RunState& rs) {
  const auto path = FindDataFile("ERRORS.DAT");
  // A file that is not found and one that does not load end alike. The box text is spelled out
  // below, so it does not depend on the file that failed.
  if (path && LoadErrorMessages(rs.errors, *path) == kErrorsLoaded) return true;
  MessageBox(rs, "Attempt to LOAD file ERRORS.DAT failed;",
             "Ensure that enough DOS MEMORY and file", "ERRORS.DAT are available to this RSS.", "",
             kBoxAbort);
  return false;
}

// A submenu: whichever way it was left, the main menu is drawn again.
void RunSubmenu(RunState& rs, const Submenu& submenu) {
  // An empty std::function throws when called, hence the test.
  if (submenu) {
    submenu(rs, keybar::main_menu::kMenu);
  } else {
    KeyNotDefined(rs);
  }
}

// F10 and Esc: true when the answer is to leave the program.
bool ConfirmExit(RunState& rs) {
  // Only F2 leaves; whatever else the box returns keeps the program running. Changed codeplug data
  // brings the warning about unsaved changes instead of the plain question.
  const KeyCode answer = ErrorMessageBox(
      rs, rs.codeplug_state == CodeplugChanged ? box::kUnsavedChanges : box::kConfirmExit,
      kBoxQuitContinue);
  return answer == KeyF2;
}

void ChangeView(RunState& rs, const Submenus& submenus) {
  // Tested first, so without a codeplug the user is told that, whether or not the submenu was
  // supplied.
  if (rs.codeplug_state == NoCodeplug) {
    ErrorMessageBox(rs, box::kNoCodeplugToChange, kBoxContinue);
  } else if (submenus.change_view) {
    submenus.change_view(rs, keybar::main_menu::kMenu, 0);
  } else {
    KeyNotDefined(rs);
  }
}

// One key of the main menu; true when it ends the program.
bool DispatchMainMenu(RunState& rs, const Submenus& submenus, KeyCode key) {
  switch (key) {
    case KeyF1:
    case KeyShiftF1:
      HelpScreen(rs, topic::kMainMenu, keybar::main_menu::kMenu, key);
      return false;
    case KeyF2:
      // Only the service submenu is barred without a port; the other keys work on.
      if (rs.link_unavailable) {
        ErrorMessageBox(rs, box::kPortUnavailable, kBoxContinue);
      } else {
        RunSubmenu(rs, submenus.service);
      }
      return false;
    case KeyF3:
      RunSubmenu(rs, submenus.get_save);
      return false;
    case KeyF4:
      ChangeView(rs, submenus);
      return false;
    case KeyF5:
      RunSubmenu(rs, submenus.print);
      return false;
    case KeyF6:
      RunSubmenu(rs, submenus.file_maintenance);
      return false;
    case KeyF9:
      SetupMenu(rs, keybar::main_menu::kMenu);
      // Runs once SETUP has returned, so the line is set under the configuration as it now stands.
      rs.link->SetNormalLine(rs);
      return false;
    case KeyF10:
    case KeyEsc:
      return ConfirmExit(rs);
    default:
      KeyNotDefined(rs);
      return false;
  }
}

}  // namespace

void ShowSignOn(RunState& rs) {
  Tty& tty = rs.tty;
  // Centres on 80 columns: the 25 characters of "Press Any Key To Continue" get 40 - 13 = 27
  // blanks. The text must not exceed 80 characters, or the count would go negative before it is
  // cast to an unsigned size.
  auto centred = [](const std::string& text) {
    return std::string(static_cast<std::size_t>(40 - (static_cast<int>(text.size()) + 1) / 2),
                       ' ') +
           text;
  };
  tty.SelectWindow(FullScreen);
  tty.GotoXY(1, 5);
  tty.WriteLine(std::string(29, ' ') + "RADIO SERVICE SOFTWARE");
  tty.WriteLine(std::string(38, ' ') + "for");
  tty.WriteLine(centred(rs.product_name));
  tty.WriteLine("");
  tty.WriteLine(centred("KSW-7719"));
  tty.WriteLine("");
  // Version and gap fill 32 columns together, so the date starts in column 56; a 6-character
  // version gets 26 blanks. A version longer than 32 gets no gap and pushes the date right.
  const int gap = std::max(0, 32 - static_cast<int>(rs.software_version.size()));
  tty.WriteLine(std::string(15, ' ') + "VERSION " + rs.software_version +
                std::string(static_cast<std::size_t>(gap), ' ') + rs.build_date);
  tty.WriteLine("");
  tty.WriteLine("");
  tty.WriteLine(centred("Press Any Key To Continue"));
  // Keys typed earlier are dropped so they cannot dismiss the screen, and the picture is presented
  // before the wait, which would otherwise begin with it unseen.
  FlushKeys(rs);
  rs.display.Present(rs.screen);
  rs.keyboard.WaitKey(std::nullopt);
  tty.SelectWindow(FullScreen);
  tty.ClearWindow();
}

void FirstRunSetup(RunState& rs, bool reset_settings) {
  // The defaults go in before any drawing, so the screen comes up in the new colours.
  if (reset_settings) {
    SetDefaults(rs, kDefaultsMono);
    SetDefaults(rs, kDefaultsPaths);
  }
  ClearFullScreen(rs);
  DrawFrame(rs);
  DrawModelLine(rs);
  SetupMenu(rs, keybar::main_menu::kMenu);
}

StartResult StartUp(RunState& rs) {
  rs.config.port = 1;
  rs.radio_serial.clear();
  rs.radio_software_version.clear();
  rs.menu_id = kMainMenuId;
  rs.tty.SetCursorVisible(false, rs.display.Monochrome());
  if (!LoadErrorFile(rs)) return StartResult::kExit;
  // True means that no configuration was found, not that loading went well.
  const bool config_missing = LoadConfig(rs);
  if (config_missing) FirstRunSetup(rs, true);
  ClearFullScreen(rs);
  rs.tty.SetBorderFromAttribute();
  ShowSignOn(rs);
  // Whatever SETUP left in the status and prompt lines is emptied before the main screen is drawn.
  rs.status_lines = {};
  rs.prompt_lines = {};
  rs.codeplug_state = NoCodeplug;
  ClearFullScreen(rs);
  DrawFrame(rs);
  // Cleared just before the check, so the test below sees only this check's finding.
  rs.link_unavailable = false;
  rs.link->CheckSerialPort(rs);
  // With a configuration loaded, an unplugged adapter must not throw away the shop's settings.
  if (rs.link_unavailable) FirstRunSetup(rs, config_missing);
  std::string unused;
  EnterScreen(rs, keybar::main_menu::kMenu, "", unused);
  return StartResult::kRun;
}

void MainMenu(RunState& rs, const Submenus& submenus) {
  for (bool done = false; !done;) {
    // Set again on every pass, because rs.menu is shared and a submenu may have put its own texts
    // there.
    rs.menu = kMainMenu;
    DrawModelLine(rs);
    SetNormalColours(rs);
    done = DispatchMainMenu(rs, submenus, ShowMenu(rs));
  }
}

void ExitSequence(RunState& rs, bool from_menu) {
  // Pairs with the EnterScreen at the end of StartUp, which a failed start never reached.
  if (from_menu) LeaveScreen(rs, keybar::main_menu::kMenu, "");
  ClearFullScreen(rs);
  rs.tty.SetCursorVisible(true, rs.display.Monochrome());
  rs.link->ClosePort(rs);
  rs.errors = ErrorMessages{};
  // Light gray on black, the usual DOS text colours. It must precede the clearing, and Present
  // comes last so that the cleared screen and border are what the user is left with.
  rs.tty.SetAttribute(0x07);
  rs.tty.ClearWindow();
  rs.screen.SetBorder(0);
  rs.display.Present(rs.screen);
}

int RunProgram(RunState& rs, const Submenus& submenus) {
  if (StartUp(rs) == StartResult::kExit) {
    ExitSequence(rs, false);
    return kExitStartFailed;
  }
  MainMenu(rs, submenus);
  ExitSequence(rs, true);
  return kExitDone;
}

}  // namespace zn::shell

#include "transfer/get_save_menu.h"

#include <array>

#include "codeplug/raw_image.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "shell/tty.h"
#include "transfer/clone_radio.h"
#include "transfer/program_codeplug.h"
#include "transfer/read_codeplug.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kMenuTag = "GET/SAV";

constexpr std::string_view kTitle = "GET / SAVE MENU";
// Texts only: what a key does is decided in Dispatch, where F4, F6 and F9 end up in the default
// branch.
constexpr std::array<std::string_view, 10> kLines = {
    "F1  - HELP",
    "F2  - READ Data From Radio Codeplug (Requires LCB)",
    "F3  - GET Codeplug Data From Archive Disk File",
    "F4  -",
    "F5  - CLONE (Copy) Codeplug Data To Another Radio",
    "F6  -",
    "F7  - SAVE Codeplug Data To Archive File Disk",
    "F8  - PROGRAM Data Into Radio Codeplug (Requires LCB)",
    "F9  - ",
    "F10 - EXIT/Return To MAIN Menu",
};

constexpr std::string_view kProgramAgain = "Press F8 AGAIN To Program Radio";
constexpr std::string_view kCloneAgain = "Press F5 AGAIN To Clone a Radio";

// Set on top of a cell's attribute, so the colors stay: 0x07 becomes 0x87.
constexpr std::uint8_t kBlinkBit = 0x80;

// One visit to the menu.
struct Visit {
  // The references belong to the caller of GetSaveMenu. Both archive flows get the same `names`,
  // so a file name set by one is what the other finds.
  shell::RunState& rs;
  const GetSaveMenuParts& parts;
  bool program_armed = false;
  bool clone_armed = false;
  ArchiveNames names;
};

void PutMenuTexts(shell::RunState& rs) {
  rs.menu.title = kTitle;
  for (std::size_t i = 0; i < kLines.size(); ++i) rs.menu.lines[i] = kLines[i];
}

// The confirm prompt, its characters blinking, in the prompt area.
void ShowBlinkingPrompt(shell::RunState& rs, std::string_view text) {
  shell::SetPromptLines(rs, text);
  shell::ShowPrompt(rs, shell::prompt::kKept);
  const shell::Rect area = shell::WindowRect(shell::PromptWindow);
  for (int i = 0; i < static_cast<int>(text.size()) && area.left + i <= area.right; ++i) {
    rs.screen.At(area.left + i, area.top).attr |= kBlinkBit;
  }
}

// An armed key waits for its second press, the menu left as it stands; any other key disarms it
// and is handled as usual.
shell::KeyCode ReadNextKey(Visit& v) {
  if (!v.program_armed && !v.clone_armed) {
    PutMenuTexts(v.rs);
    return shell::ShowMenu(v.rs);
  }
  const shell::KeyCode key = shell::ReadKey(v.rs);
  if (key != shell::KeyF8) v.program_armed = false;
  if (key != shell::KeyF5) v.clone_armed = false;
  return key;
}

// F5 and F8: the first press arms, the second runs `operation`.
template <typename Operation>
void ArmedKey(Visit& v, bool& armed, std::string_view prompt, Operation operation) {
  shell::RunState& rs = v.rs;
  if (rs.link_unavailable) {
    shell::ErrorMessageBox(rs, shell::box::kPortUnavailable, shell::kBoxContinue);
  } else if (armed) {
    shell::ShowPrompt(rs, shell::prompt::kClear);
    operation();
    armed = false;
  } else if (rs.codeplug_state == shell::NoCodeplug) {
    shell::Beep(rs);
    shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToProgram, shell::kBoxContinue);
  } else {
    ShowBlinkingPrompt(rs, prompt);
    shell::ClearStatus(rs);
    shell::Beep(rs);
    armed = true;
  }
}

shell::KeyDone RunArchiveFlow(Visit& v, const ArchiveFlow& flow) {
  if (!flow) {
    shell::KeyNotDefined(v.rs);
    return shell::KeyDone::kStay;
  }
  return flow(v.rs, v.names, shell::keybar::get_save::kMenu);
}

shell::KeyDone Dispatch(Visit& v, shell::KeyCode key) {
  shell::RunState& rs = v.rs;
  const GetSaveMenuParts& parts = v.parts;
  switch (key) {
    case shell::KeyF1:
    case shell::KeyShiftF1:
      return shell::HelpScreen(rs, shell::topic::kGetSaveMenu, shell::keybar::get_save::kMenu, key);
    case shell::KeyF2:
      if (rs.link_unavailable) {
        shell::ErrorMessageBox(rs, shell::box::kPortUnavailable, shell::kBoxContinue);
      } else {
        ReadCodeplug(rs, parts.bus, parts.image, shell::keybar::get_save::kMenu);
      }
      break;
    case shell::KeyF3:
      return RunArchiveFlow(v, parts.get_file);
    case shell::KeyF5:
      ArmedKey(v, v.clone_armed, kCloneAgain,
               [&] { CloneRadio(rs, parts.bus, parts.image, shell::keybar::get_save::kMenu); });
      break;
    case shell::KeyF7:
      return RunArchiveFlow(v, parts.save_file);
    case shell::KeyF8:
      ArmedKey(v, v.program_armed, kProgramAgain, [&] {
        ProgramCodeplug(rs, parts.bus, parts.image, shell::keybar::get_save::kMenu,
                        ProgramVariant::kGetSave);
      });
      break;
    case shell::KeyF10:
    case shell::KeyEsc:
      return shell::LeaveMenu(rs, key);
    default:
      shell::KeyNotDefined(rs);
      break;
  }
  return shell::KeyDone::kStay;
}

}  // namespace

shell::KeyDone GetSaveMenu(shell::RunState& rs, const GetSaveMenuParts& parts,
                           shell::KeyBarSet caller_set) {
  const shell::ScreenScope screen(rs, shell::kGetSaveMenuId, shell::keybar::get_save::kMenu,
                                  kMenuTag, caller_set);
  Visit visit{rs, parts, false, false, ArchiveNames{}};
  codeplug::BlankRawImage(parts.image.raw);
  for (;;) {
    const shell::KeyDone done = Dispatch(visit, ReadNextKey(visit));
    if (shell::Leaves(done)) return shell::Returned(done);
  }
}

}  // namespace zn::transfer

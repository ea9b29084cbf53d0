#include "shell/help_screen.h"

#include <string>

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/colours.h"
#include "shell/help_page.h"
#include "shell/help_pager.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::shell {
namespace {

constexpr int kReadKey = -1;  // no pager ran: the help screen reads the next key itself

struct HelpScreenState {
  Topic topic;
  KeyBarSet pager_set;
  bool squelch;
  bool file_missing = false;
  bool file_damaged = false;
};

// What a key on the help screen runs: a pager result, kReadKey, or KeyQuit once it has left.
int Act(RunState& rs, HelpScreenState& s, KeyCode key) {
  if (IsLeaveKey(key)) {
    LeaveMenu(rs, KeyF10);  // Esc leaves help only: it must not unwind the menus below
    return KeyQuit;
  }
  if (s.squelch) {
    if (key == KeyF1) return HelpPager(rs, topic::kSquelchInstructions, s.pager_set);
  } else {
    switch (key) {
      case KeyShiftF1:
        return HelpPager(rs, rs.help_home_topic, s.pager_set);
      case KeyF1:
        return HelpPager(rs, s.topic, s.pager_set);
      case KeyF2:
        return HelpPager(rs, topic::kKeyboardHelp, s.pager_set);
      case KeyF9:
        return HelpPager(rs, topic::kProgramInformation, s.pager_set);
      default:
        break;
    }
  }
  Beep(rs);
  return kReadKey;
}

// The key to act on after a pager result: its own key, F10 for a missing file (remembered), or
// a key read here after a missing topic (the pager has beeped already).
KeyCode NextKey(RunState& rs, HelpScreenState& s, int result) {
  if (result == kHelpFileMissing || result == kHelpFileDamaged) {
    (result == kHelpFileMissing ? s.file_missing : s.file_damaged) = true;
    return KeyF10;
  }
  if (result == kHelpTopicMissing || result == kReadKey) return ReadKey(rs);
  return static_cast<KeyCode>(result);
}

}  // namespace

KeyDone HelpScreen(RunState& rs, Topic topic, KeyBarSet set, KeyCode opened_by) {
  HelpScreenState s{topic, keybar::kHelpPage, topic == topic::kSquelchInstructions};
  if (s.squelch) s.pager_set = keybar::service::kSquelchHelp;
  rs.help_home_topic = MenuTopicOf(topic);
  const auto kept_prompt = rs.prompt_lines;
  SetNormalColours(rs);
  rs.tty.OpenPopup(1, 6, 79, 21);
  {
    const ScreenScope screen(rs, s.squelch ? keybar::service::kSquelchHelp : keybar::kHelpPage,
                             s.squelch ? ":SQUELCH" : ":HELP", set);
    ShowStatus(rs, true, false, status::kPleaseWait);
    int result =
        opened_by == KeyShiftF1 ? Act(rs, s, KeyShiftF1) : HelpPager(rs, topic, s.pager_set);
    while (result != KeyQuit) result = Act(rs, s, NextKey(rs, s, result));
  }
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.ClosePopup();
  rs.prompt_lines = kept_prompt;
  rs.help_home_topic = topic::kNone;
  ShowPrompt(rs, prompt::kKept);
  if (s.file_missing) ErrorMessageBox(rs, box::kHelpFileMissing, kBoxContinue);
  if (s.file_damaged) {
    MessageBox(rs, "Help File ZN410.HLP Is Damaged.", "Copy A Good One To The Working Folder",
               "Or The Program's Data Folder.", "", kBoxContinue);
  }
  return KeyDone::kStay;
}

}  // namespace zn::shell

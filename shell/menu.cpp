/*
 * Runs menus as a loop over one shared state: RunMenu loads a definition's texts into rs.menu,
 * ShowMenu draws them and reads a key, and MenuKey turns the key into a result that stays or
 * leaves. EnterScreen and LeaveScreen bracket a screen, and the caller keeps the old tag between
 * the two calls. Both of them, like DrawKeyBar, end with the body window selected.
 */
#include "shell/menu.h"

#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/colours.h"
#include "shell/header.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/key_bar_tables.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::shell {
namespace {

constexpr std::size_t kTagArgumentLength = 41;
constexpr std::string_view kNoName = "Menu With No Name";
constexpr std::string_view kHelpLine = "F1  - HELP";

std::string AppendTag(const std::string& trail, std::string_view tag) {
  std::string joined = trail + std::string(tag.substr(0, kTagArgumentLength));
  // The front is dropped and the newest tags stay: a trail of 60 and a tag of 30 make 90, so the
  // first 10 characters go.
  if (joined.size() > kScreenTagLength) joined.erase(0, joined.size() - kScreenTagLength);
  return joined;
}

}  // namespace

KeyCode ShowMenu(RunState& rs) {
  MenuScreen& menu = rs.menu;
  if (menu.title.empty()) menu.title = kNoName;
  menu.lines[0] = kHelpLine;
  Tty& tty = rs.tty;
  tty.SelectWindow(BodyWindow);
  // Centres on column 40: the 17 characters of kNoName start at 40 - 8 = 32.
  const int column = 40 - static_cast<int>(menu.title.size()) / 2;
  tty.GotoXY(column, 2);
  tty.WriteText(menu.title);
  tty.GotoXY(column, 3);
  tty.WriteText(std::string(menu.title.size(), '\xC4'));
  for (int i = 0; i < 10; ++i) {
    tty.GotoXY(8, 5 + i);
    tty.WriteText(menu.lines[static_cast<std::size_t>(i)]);
  }
  ShowPrompt(rs, prompt::kSelectFunctionKey);
  rs.key = ReadKey(rs);
  rs.menu = MenuScreen{};
  return rs.key;
}

void DrawKeyBar(RunState& rs, KeyBarSet set) {
  Tty& tty = rs.tty;
  const std::uint8_t saved = tty.attribute();
  tty.SelectWindow(KeyBarWindow);
  SetKeyBarColours(rs);
  tty.ClearWindow();
  const KeyBarLabels labels = KeyBarLabelsFor(rs.menu_id, set);
  tty.GotoXY(1, 1);
  tty.WriteText(kKeyNumberRow);
  tty.GotoXY(1, 2);
  tty.WriteText(labels.upper);
  tty.GotoXY(1, 3);
  tty.WriteText(labels.lower);
  if (set == keybar::main_menu::kMenu && rs.menu_id == kMainMenuId) tty.PutCornerChar('S');
  tty.SetAttribute(saved);
  tty.SelectWindow(BodyWindow);
  rs.key_bar_set = set;
}

void EnterScreen(RunState& rs, KeyBarSet set, std::string_view tag, std::string& saved_tag) {
  // The whole old trail is kept because AppendTag may have cut its front, so removing the tag
  // again would not restore it.
  saved_tag = rs.screen_tag;
  rs.screen_tag = AppendTag(rs.screen_tag, tag);
  DrawTagLine(rs);
  ShowStatus(rs, false, false, status::kClear);
  DrawKeyBar(rs, set);
  rs.key = KeyRedraw;  // a screen starts with no key of its own yet
  SetNormalColours(rs);
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.ClearWindow();
}

void LeaveScreen(RunState& rs, KeyBarSet set, const std::string& saved_tag) {
  // The labels are looked up by rs.menu_id too, so the id must already be the caller's here.
  DrawKeyBar(rs, set);
  rs.screen_tag = saved_tag;
  DrawTagLine(rs);
  ShowStatus(rs, false, false, status::kClear);
  ShowPrompt(rs, prompt::kClear);
  SetNormalColours(rs);
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.ClearWindow();
}

KeyDone LeaveMenu(RunState& rs, KeyCode key) {
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.ClearWindow();
  return LeaveBy(key);
}

KeyDone LeaveAs(RunState& rs, KeyDone how) {
  return how == KeyDone::kLeaveToMain ? LeaveMenu(rs, KeyEsc) : how;
}

void KeyNotDefined(RunState& rs) {
  ShowStatus(rs, false, false, status::kKeyNotDefined);
  Beep(rs);
}

namespace {

KeyDone MenuKey(RunState& rs, const MenuDefinition& menu, KeyCode key) {
  // Help and leave keys are tested first, so a menu's entries cannot take them over.
  if (IsHelpKey(key)) return HelpScreen(rs, menu.help_topic, menu.set, key);
  if (IsLeaveKey(key)) return LeaveMenu(rs, key);
  if (menu.dispatch) {
    // An entry that answers kStay is still handled; only an empty result goes on to the beep.
    if (const std::optional<KeyDone> done = menu.dispatch(key, menu.set)) return *done;
  }
  KeyNotDefined(rs);
  return KeyDone::kStay;
}

}  // namespace

KeyDone RunMenu(RunState& rs, const MenuDefinition& menu, KeyBarSet caller_set) {
  const ScreenScope screen(rs, menu.menu_id, menu.set, menu.tag, caller_set);
  for (;;) {
    // Loaded again on each pass, since ShowMenu empties rs.menu once it has the key.
    rs.menu.title = menu.title;
    rs.menu.lines = menu.lines;
    const KeyDone done = MenuKey(rs, menu, ShowMenu(rs));
    if (Leaves(done)) return Returned(done);
  }
}

}  // namespace zn::shell

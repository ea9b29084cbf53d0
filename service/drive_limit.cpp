/*
 * Leads the user through the RF drive limit adjustment: a menu picks one of two step lists, and
 * the guide draws it and serves keys until one of them leaves. One KeyedVisit looks after the
 * transmitter for the whole guide, and the block read at the start is lent to the 90-watt power
 * screen. The read, the test point and the first indicator must all succeed before the guide
 * appears. F9, F10 and Esc de-key first and go no further when that fails.
 */
#include "service/drive_limit.h"

#include <array>
#include <optional>
#include <string>

#include "service/alignment_transfer.h"
#include "service/calibration_screen.h"
#include "service/keyed_visit.h"
#include "service/test_point.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/screen_scope.h"
#include "shell/tty.h"

namespace zn::service {
namespace {

constexpr shell::KeyBarSet kMenuSet = shell::keybar::service::kDriveLimit;
constexpr shell::KeyBarSet kGuideSet = shell::keybar::service::kNinetyWatts;
constexpr shell::Topic kMenuTopic = shell::topic::kDriveLimitMenu;
constexpr shell::Topic kGuideTopic = shell::topic::kDriveLimit;
constexpr int kIndicatorRow = 14;
constexpr std::string_view kGuideTitle = "RF DRIVE LIMIT CALIBRATION";
constexpr int kGuideColumn = 10;

constexpr std::array<GuideLine, 7> kSixStep = {{
    {5, "1    Short the Exciter/Power Control Board Jumper J26."},
    {6, "2    Key the radio using function key <F6>."},
    {7, "3    Rotate the RF DRIVE LIMIT POT in the RF PA compartment "},
    {8, "      until output power falls by about 2 Watts."},
    {9, "4    De-key the radio using function key <F6>."},
    {10, "5    Remove the short across Jumper J26."},
    {11, "6    RF DRIVE LIMIT calibration is complete, press EXIT."},
}};
// Differs from the six steps by the F9 preset at the start and the note about the original power.
// That note holds because the preset works on a copy of the block and stores nothing.
constexpr std::array<GuideLine, 9> kEightStep = {{
    {5, "1    Press F9 and set power to 90 watts at high end of band."},
    {6, "2    Short the Exciter/Power Control Board Jumper J26."},
    {7, "3    Key the radio using function key <F6>."},
    {8, "4    Rotate the RF DRIVE LIMIT POT in the RF PA compartment "},
    {9, "      until output power falls by about 2 Watts."},
    {10, "5    De-key the radio using function key <F6>."},
    {11, "6    Remove the short across Jumper J26."},
    {12, "7    Original power settings will be reset automatically."},
    {13, "8    RF DRIVE LIMIT calibration is complete, press EXIT."},
}};

// The unused keys keep their lines so that each label stands in its key's place; only F8 and F9
// are handled by this menu's own dispatch.
constexpr std::array<std::string_view, 10> kMenuLines = {
    "F1  - HELP",
    "F2  - ",
    "F3  - ",
    "F4  - ",
    "F5  - ",
    "F6  - ",
    "F7  - ",
    "F8  - Set 75 watt (H518) TX DRIVE LIMIT",
    "F9  - Set 100 watt TX DRIVE LIMIT",
    "F10 - EXIT/Return To MAIN Menu",
};

bool IsVhf(codeplug::RangeCode range_code) {
  return range_code == 5 || range_code == 6;
}

// Codes outside 1 to 6 belong to neither group: they get the six-step guide and the last test
// point, index 15.
bool IsLowBand(codeplug::RangeCode range_code) {
  return range_code >= 1 && range_code <= 4;
}

void DrawGuide(shell::RunState& rs, DriveGuide guide) {
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  // Centres the title on column 40: its 26 characters start at column 27.
  const int column = 40 - static_cast<int>(kGuideTitle.size()) / 2;
  tty.GotoXY(column, 2);
  tty.WriteText(kGuideTitle);
  tty.GotoXY(column, 3);
  // Character C4h is a horizontal line in code page 437, so this draws a rule exactly as long as
  // the title.
  tty.WriteText(std::string(kGuideTitle.size(), '\xC4'));
  tty.GotoXY(9, 4);
  tty.WriteText("Step");
  for (const GuideLine& line : GuideLines(guide)) {
    tty.GotoXY(kGuideColumn, line.row);
    tty.WriteText(line.text);
  }
}

// What one key of the guide did: the guide goes on until a key leaves it. Neither the 90-watt
// preset nor the way out starts while the radio has not confirmed the de-key.
shell::KeyDone GuideKey(shell::RunState& rs, ServiceRadio& radio, KeyedVisit& visit,
                        const AlignmentBlock& block, shell::KeyCode key) {
  switch (key) {
    case shell::KeyF6:
      visit.Toggle();
      return shell::KeyDone::kStay;
    // A timeout is not a key press, so it goes to the visit instead of reaching the beep below.
    case shell::KeyTimeout:
      visit.TimedOut();
      return shell::KeyDone::kStay;
    case shell::KeyF1:
    case shell::KeyShiftF1:
      if (visit.MayLeaveForHelpOrPrint()) shell::HelpScreen(rs, kGuideTopic, kGuideSet, key);
      return shell::KeyDone::kStay;
    case shell::KeyF9: {
      // The power screen opens a visit of its own on the same radio, so the transmitter has to be
      // off before that one starts.
      if (!visit.Dekey()) return shell::KeyDone::kStay;
      // Passing the block is what selects the 90-watt mode. Only the way the screen was left
      // matters here, as that mode has nothing to report as stored.
      const shell::KeyDone left = CalibrateTxPower(rs, radio, kGuideSet, &block).left;
      // A result that leaves is passed on and ends the guide too; after anything else the guide
      // continues.
      return shell::Leaves(left) ? left : shell::KeyDone::kStay;
    }
    case shell::KeyF10:
    case shell::KeyEsc:
      if (!visit.Dekey()) return shell::KeyDone::kStay;
      return shell::LeaveMenu(rs, key);
    default:
      shell::Beep(rs);
      return shell::KeyDone::kStay;
  }
}

}  // namespace

DriveGuide SeventyFiveWattGuide(codeplug::RangeCode range_code) {
  return IsVhf(range_code) ? DriveGuide::kEightStep : DriveGuide::kSixStep;
}

int DriveLimitTestPoint(codeplug::RangeCode range_code) {
  return IsLowBand(range_code) ? 0 : kCalibrationPoints - 1;
}

// The span refers to the constant arrays above, which last as long as the program, so a caller may
// keep it.
std::span<const GuideLine> GuideLines(DriveGuide guide) {
  if (guide == DriveGuide::kSixStep) return kSixStep;
  return kEightStep;
}

shell::KeyDone DriveLimitMenu(shell::RunState& rs, ServiceRadio& radio,
                              shell::KeyBarSet caller_set) {
  shell::MenuDefinition menu;
  menu.menu_id = shell::kServiceMenuId;
  menu.set = kMenuSet;
  menu.tag = ":DRVMENU";
  menu.help_topic = kMenuTopic;
  menu.title = "DRIVE LIMIT MENU";
  for (std::size_t i = 0; i < kMenuLines.size(); ++i) menu.lines[i] = kMenuLines[i];
  // Capturing by reference works because RunMenu runs the menu inside this call, while rs and
  // radio still exist.
  menu.dispatch = [&rs, &radio](shell::KeyCode key,
                                shell::KeyBarSet set) -> std::optional<shell::KeyDone> {
    if (key == shell::KeyF8) {
      return CalibrateDriveLimit(rs, radio, set, SeventyFiveWattGuide(radio.range_code));
    }
    // The 100-watt choice uses six steps for every band; only the 75-watt choice looks at the
    // range code.
    if (key == shell::KeyF9) return CalibrateDriveLimit(rs, radio, set, DriveGuide::kSixStep);
    // No value means the key was not handled here, which leaves it to RunMenu.
    return std::nullopt;
  };
  return shell::RunMenu(rs, menu, caller_set);
}

shell::KeyDone CalibrateDriveLimit(shell::RunState& rs, ServiceRadio& radio,
                                   shell::KeyBarSet caller_set, DriveGuide guide) {
  // Declared before the visit and so destroyed after it: the visit closes first, and the caller's
  // key bar comes back last.
  const shell::ScreenScope scope(rs, kGuideSet, ":TX DRIVE", caller_set);
  const int point = DriveLimitTestPoint(radio.range_code);
  AlignmentBlock block;
  // Built before the first radio access, so that the early return below also runs its closing
  // steps.
  KeyedVisit visit(rs, radio, {.row = kIndicatorRow}, point);
  // The tests stop at the first failure, so the test point is selected only after a good read, and
  // the indicator is shown only once the point is set.
  if (ReadAlignmentBlock(radio, block) != link::BusStatus::kOk ||
      SelectTestPoint(radio, TestPointMode::kPlain, point) != link::BusStatus::kOk ||
      !visit.ShowOff()) {
    return shell::KeyDone::kRedraw;
  }
  shell::KeyDone done = shell::KeyDone::kStay;
  while (!shell::Leaves(done)) {
    // The guide is drawn again after each key, since the help screen or the power screen may have
    // replaced it.
    DrawGuide(rs, guide);
    visit.Redraw();
    done = GuideKey(rs, radio, visit, block, shell::ReadKey(rs));
  }
  return shell::Returned(done);
}  // the visit's close order runs here on every way out, signals included

}  // namespace zn::service

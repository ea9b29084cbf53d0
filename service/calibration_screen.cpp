/*
 * Shows the sixteen calibration points as an editable field screen, with one field table serving
 * both power and deviation. The CalibrationSession holds the values, the current point and whether
 * they were programmed; the code here formats, checks and routes keys to it. Typed text enters the
 * session through CheckPoint, and BeforeEdit lets the session do its keyed writes before each
 * edit. The current field must always be kFirstPointField plus the session's current point, which
 * is why moves go through MoveTo.
 */
#include "service/calibration_screen.h"
#include "service/keyed_screen_keys.h"

#include <array>
#include <cstdio>
#include <string>

#include "codeplug/number_text.h"
#include "service/calibration_session.h"
#include "service/value_scale.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/field_screen.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/screen_print.h"
#include "shell/screen_scope.h"

namespace zn::service {
namespace {

constexpr shell::KeyBarSet kSet = shell::keybar::service::kAdjust;
constexpr int kScaleColumn = 25;
constexpr int kScaleRow = 5;
// Headings use ids 1 to 10, the points 11 to 26, and the two deviation headings 27 and 28.
constexpr int kFirstPointField = 11;
constexpr shell::Topic kPowerTopic = shell::topic::kPowerCalibration;
constexpr shell::Topic kDeviationTopic = shell::topic::kDeviationCalibration;

// The edited flag is cleared before each edit, set by CheckPoint and read by NextPoint. The marker
// is mutable because drawing receives the context as const yet must record where the marker was
// put.
struct CalibrationContext {
  shell::RunState& rs;
  CalibrationSession& session;
  bool edited = false;      // the current edit changed the point's text
  mutable int marker = -1;  // where the scale's marker stands
};
using Screen = shell::FieldScreen<CalibrationContext>;

bool IsPower(const CalibrationContext& c) {
  return c.session.kind() == Calibration::kPower;
}

// Pads to the width of the largest value, three digits for power and two for deviation, so 7
// becomes two spaces and 7, or one space and 7.
std::string PointText(const CalibrationContext& c, int value) {
  char text[8];
  std::snprintf(text, sizeof text, IsPower(c) ? "%3d" : "%2d", value);
  return text;
}

void DrawScale(const CalibrationContext& c) {
  const int top = c.session.ceiling();
  DrawValueScale(c.rs, kScaleColumn, kScaleRow, 0, top);
  // The scale has just been redrawn, so the old marker position no longer applies; -1 stands for
  // none.
  c.marker = -1;
  c.marker = MoveScaleMarker(c.rs, kScaleColumn, kScaleRow, c.marker, c.session.value(), 0, top);
}

// Each pass: the keyed writes, and the scale for the current point.
shell::KeyDone BeforeEdit(Screen& s) {
  CalibrationContext& c = s.ctx();
  c.edited = false;
  // The keyed writes come before the scale, so the scale shows the session's value as it stands
  // after them.
  c.session.KeyedPass();
  DrawScale(c);
  return shell::KeyDone::kStay;
}

// Accepts a whole number from 0 to the ceiling and stores it in the session at once, before the
// field is left. With a deviation ceiling of 63, 63 is taken and 64 refused. A refused text leaves
// session, marker and edited flag as they were.
shell::Checked CheckPoint(CalibrationContext& c, std::string_view text) {
  const std::optional<long> read = codeplug::ReadWholeNumber(text);
  if (!read || *read < 0 || *read > c.session.ceiling()) return shell::Refused();
  const int value = static_cast<int>(*read);
  c.session.SetValue(value);
  c.edited = true;
  // Only the marker moves, from its remembered place to the new value; the scale itself is not
  // redrawn.
  c.marker =
      MoveScaleMarker(c.rs, kScaleColumn, kScaleRow, c.marker, value, 0, c.session.ceiling());
  // Returns the number in the field's padded form, whatever spacing was typed.
  return shell::Accepted(PointText(c, value));
}

// Counts from the session's value, not from the text in the field, and only proposes new text
// without changing the session. At 0 a step down would give -1, so the result is empty.
shell::Stepped StepPoint(const CalibrationContext& c, std::string_view, bool up) {
  const int next = c.session.value() + (up ? 1 : -1);
  if (next < 0 || next > c.session.ceiling()) return {};  // the engine beeps
  return {PointText(c, next)};
}

// The point is a template argument because a fill function receives nothing but the context; each
// field thus gets its own function.
template <int kPoint>
std::string FillPoint(const CalibrationContext& c) {
  return PointText(c, c.session.points()[kPoint]);
}

// Power and deviation titles are both in the table on the same row; this and DeviationHeading make
// sure just one pair is shown.
int PowerHeading(const CalibrationContext& c) {
  return IsPower(c) ? shell::kFieldShown : shell::kFieldHidden;
}
int DeviationHeading(const CalibrationContext& c) {
  return IsPower(c) ? shell::kFieldHidden : shell::kFieldShown;
}

// With no access function the heading keeps the fixed kFieldShown of its look, which suits the
// column titles common to both kinds.
shell::FieldRow<CalibrationContext> Heading(int id, std::string label, int column, int row,
                                            int (*access)(const CalibrationContext&) = nullptr) {
  return {.id = id,
          .look = {.label = std::move(label),
                   .column = column,
                   .row = row,
                   .access = shell::kFieldShown,
                   .upper_case = true,
                   .typing = true,
                   .layout = shell::kValueUnderRule},
          .access = access};
}

// Four columns of four points, filled downwards. Index 5 is in column 5 / 4 = 1, at 23, and on row
// 10 + 5 % 4 = 11, with the label 6.
constexpr std::array<int, 4> kPointColumns = {7, 23, 48, 64};
constexpr int kFirstPointRow = 10;

template <int kPoint>
shell::FieldRow<CalibrationContext> PointRow() {
  char label[8];
  // Labels count from 1 while the session counts from 0.
  std::snprintf(label, sizeof label, "%2d    ", kPoint + 1);
  return {.id = kFirstPointField + kPoint,
          .look = {.label = label,
                   .column = kPointColumns[kPoint / 4],
                   .row = kFirstPointRow + kPoint % 4,
                   .value = "   ",
                   .upper_case = true,
                   .typing = true,
                   .prompt = shell::prompt::kArrowsToAdjust},
          .fill = FillPoint<kPoint>,
          .check = CheckPoint,
          .step = StepPoint};
}

// The pack expands to sixteen rows, which with ten headings before and two after makes 28. Adding
// a heading ahead of the points shifts their ids, so kFirstPointField must follow.
template <int... kPoints>
std::array<shell::FieldRow<CalibrationContext>, 28> AllFields(
    std::integer_sequence<int, kPoints...>) {
  return {{
      Heading(1, "TRANSMITTER POWER", 21, 2, PowerHeading),
      Heading(2, " CALIBRATION PROCEDURE", 38, 2, PowerHeading),
      Heading(3, "POINT", 5, 8),
      Heading(4, "VALUE", 12, 8),
      Heading(5, "POINT", 21, 8),
      Heading(6, "VALUE", 28, 8),
      Heading(7, "POINT", 46, 8),
      Heading(8, "VALUE", 53, 8),
      Heading(9, "POINT", 62, 8),
      Heading(10, "VALUE", 69, 8),
      PointRow<kPoints>()...,
      Heading(kFirstPointField + kCalibrationPoints, "TRANSMITTER DEVIATION", 19, 2,
              DeviationHeading),
      Heading(kFirstPointField + kCalibrationPoints + 1, " CALIBRATION PROCEDURE", 40, 2,
              DeviationHeading),
  }};
}

// Built once and shared by both calibrations; what differs between them is decided at run time
// from the context.
const std::array<shell::FieldRow<CalibrationContext>, 28> kFields =
    AllFields(std::make_integer_sequence<int, kCalibrationPoints>());

void DrawBody(shell::RunState&, const CalibrationContext& c) {
  DrawScale(c);
  c.session.visit().Redraw();
}

// Enter, Tab and Shift-Tab in the 90-watt mode: the point stays 16.
shell::KeyDone RefuseMove(Screen& s) {
  shell::Beep(s.rs());
  shell::ShowStatus(s.rs(), true, true, shell::status::kKeyNotDefined);
  return shell::KeyDone::kStay;
}

// The session has the last word on where a move ends, including requests beyond either end such as
// -1 or 16. The field is therefore set from session.current() and not from the requested point.
void MoveTo(Screen& s, int point) {
  CalibrationSession& session = s.ctx().session;
  session.MoveTo(point);
  s.set_current(kFirstPointField + session.current());
}

// Serves both Enter and Tab. After an edit the first press stays on the point; BeforeEdit then
// clears the flag, so a second press without a change moves on.
shell::KeyDone NextPoint(Screen& s) {
  CalibrationContext& c = s.ctx();
  if (c.session.ninety_watts()) return RefuseMove(s);
  // A point just changed stays current, so its new value can be watched before moving on.
  MoveTo(s, c.edited ? c.session.current() : c.session.current() + 1);
  return shell::KeyDone::kStay;
}

// Moves back at once even after an edit, unlike NextPoint.
shell::KeyDone PreviousPoint(Screen& s) {
  CalibrationContext& c = s.ctx();
  if (c.session.ninety_watts()) return RefuseMove(s);
  MoveTo(s, c.session.current() - 1);
  return shell::KeyDone::kStay;
}

shell::KeyDone TogglePtt(Screen& s) {
  s.ctx().session.ToggleTransmitter();
  return shell::KeyDone::kStay;
}

// The screen is left only when Program reports success; otherwise it stays open with the values
// still in the session.
shell::KeyDone ProgramValue(Screen& s) {
  if (s.ctx().session.Program()) return shell::LeaveMenu(s.rs(), s.key());
  return shell::KeyDone::kStay;
}

shell::Topic TopicOf(const CalibrationContext& c) {
  return IsPower(c) ? kPowerTopic : kDeviationTopic;
}

// The handlers receive only the screen, so the key bar set and the topic function are bound as
// template arguments.
constexpr std::array<shell::ScreenKeyRow<CalibrationContext>, 12> kKeys = {{
    {shell::KeyEnter, NextPoint},
    {shell::KeyTab, NextPoint},
    {shell::KeyShiftTab, PreviousPoint},
    {shell::KeyHome, BeepOnly<CalibrationContext>},
    {shell::KeyF6, TogglePtt},
    {shell::KeyTimeout, KeyUpTimedOut<CalibrationContext>},
    {shell::KeyF1, KeyedHelp<CalibrationContext, kSet, TopicOf>},
    {shell::KeyShiftF1, KeyedHelp<CalibrationContext, kSet, TopicOf>},
    {shell::KeyF5, KeyedPrint<CalibrationContext, kSet>},
    {shell::KeyF8, ProgramValue},
    {shell::KeyF10, LeaveWhenAllowed<CalibrationContext>},
    {shell::KeyEsc, LeaveWhenAllowed<CalibrationContext>},
}};

ScreenEnd RunCalibration(shell::RunState& rs, ServiceRadio& radio, Calibration kind,
                         shell::KeyBarSet caller_set, const AlignmentBlock* ninety_watt_block,
                         std::string_view tag) {
  // Declared before the session, so it is destroyed after it: the session ends while this screen's
  // key bar scope is still in place.
  const shell::ScreenScope scope(rs, kSet, tag, caller_set);
  CalibrationSession session(rs, radio, kind, ninety_watt_block);
  ScreenEnd end;
  // If the session does not open, no screen runs and the result keeps its default way of leaving.
  if (session.Open()) {
    CalibrationContext ctx{rs, session};
    const shell::FieldScreenDef<CalibrationContext> def = {
        .rules = KeyedScreenRules(kSet, kFirstPointField + session.current()),
        .fields = kFields,
        .keys = kKeys,
        .draw = DrawBody,
        .before_edit = BeforeEdit,
    };
    Screen screen(rs, def, ctx);
    end.left = screen.Run();
  }
  // Stored depends on the session having programmed, not on the key that left the screen; the
  // board procedure uses it to decide whether to show its notice.
  end.stored = session.programmed();
  return end;
}

}  // namespace

// Only the power calibration can take a 90-watt block; the deviation calibration passes null to
// the same code.
ScreenEnd CalibrateTxPower(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set,
                           const AlignmentBlock* ninety_watt_block) {
  return RunCalibration(rs, radio, Calibration::kPower, caller_set, ninety_watt_block,
                        ":TX PWR CAL");
}

ScreenEnd CalibrateDeviation(shell::RunState& rs, ServiceRadio& radio,
                             shell::KeyBarSet caller_set) {
  return RunCalibration(rs, radio, Calibration::kDeviation, caller_set, nullptr, ":TX DEV CAL");
}

}  // namespace zn::service

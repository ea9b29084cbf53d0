#include "service/adjustment_screen.h"
#include "service/keyed_screen_keys.h"

#include <array>
#include <cstdio>
#include <string>

#include "codeplug/number_text.h"
#include "service/adjustment_session.h"
#include "service/value_scale.h"
#include "shell/field_screen.h"
#include "shell/help_screen.h"
#include "shell/menu.h"
#include "shell/screen_print.h"
#include "shell/screen_scope.h"

namespace zn::service {
namespace {

constexpr int kTitleRow = 3;
constexpr int kScaleColumn = 25;
constexpr int kScaleRow = 6;
constexpr int kValueColumn = 30;
constexpr int kValueRow = 9;

struct AdjustmentContext {
  shell::RunState& rs;
  AdjustmentSession& session;
  mutable int marker = -1;  // where the scale's marker stands
};

using Screen = shell::FieldScreen<AdjustmentContext>;

// Pads to three digits, so 7 becomes 007.
std::string ValueText(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", value);
  return text;
}

// Keeps the returned position for the next move; marker is mutable because the drawing callback
// receives a const context.
void MoveMarker(const AdjustmentContext& c) {
  c.marker = MoveScaleMarker(c.rs, kScaleColumn, kScaleRow, c.marker, c.session.value(), 0,
                             c.session.maximum());
}

void DrawBody(shell::RunState& rs, const AdjustmentContext& c) {
  for (const TitlePart& part : c.session.rules().title) {
    if (part.text.empty()) continue;
    rs.tty.GotoXY(part.column, kTitleRow);
    rs.tty.WriteText(part.text);
  }
  DrawValueScale(rs, kScaleColumn, kScaleRow, 0, c.session.maximum());
  c.marker = -1;
  MoveMarker(c);
  c.session.visit().Redraw();
}

std::string FillValue(const AdjustmentContext& c) {
  return ValueText(c.session.value());
}

shell::Stepped StepValue(const AdjustmentContext& c, std::string_view, bool up) {
  const int delta = up ? 1 : -1;
  if (!c.session.CanStep(delta)) return {};  // the engine beeps
  return {ValueText(c.session.value() + delta)};
}

shell::Checked CheckValue(AdjustmentContext& c, std::string_view text) {
  const std::optional<long> value = codeplug::ReadWholeNumber(text);
  if (!value || *value < 0 || *value > c.session.maximum()) return shell::Refused();
  c.session.SetValue(static_cast<int>(*value));
  MoveMarker(c);
  c.session.KeyedPass();
  return shell::Accepted(ValueText(c.session.value()));
}

shell::KeyDone TogglePtt(Screen& s) {
  s.ctx().session.ToggleTransmitter();
  // Sends the current value as soon as the transmitter is keyed; after a de-key the pass does
  // nothing.
  s.ctx().session.KeyedPass();
  return shell::KeyDone::kStay;
}

shell::KeyDone ProgramValue(Screen& s) {
  if (s.ctx().session.Program()) return shell::LeaveMenu(s.rs(), s.key());
  return shell::KeyDone::kStay;
}

shell::Topic TopicOf(const AdjustmentContext& c) {
  return c.session.rules().help_topic;
}

constexpr std::array<shell::ScreenKeyRow<AdjustmentContext>, 8> kKeys = {{
    {shell::KeyF6, TogglePtt},
    {shell::KeyTimeout, KeyUpTimedOut<AdjustmentContext>},
    {shell::KeyF1, KeyedHelp<AdjustmentContext, shell::keybar::service::kAdjust, TopicOf>},
    {shell::KeyShiftF1, KeyedHelp<AdjustmentContext, shell::keybar::service::kAdjust, TopicOf>},
    {shell::KeyF5, KeyedPrint<AdjustmentContext, shell::keybar::service::kAdjust>},
    {shell::KeyF8, ProgramValue},
    {shell::KeyF10, LeaveWhenAllowed<AdjustmentContext>},
    {shell::KeyEsc, LeaveWhenAllowed<AdjustmentContext>},
}};

shell::FieldRow<AdjustmentContext> ValueRow(const AdjustmentRules& rules) {
  shell::FieldRow<AdjustmentContext> row;
  row.id = 1;  // the screen's one field
  row.look.label = std::string(rules.value_label);
  row.look.column = kValueColumn;
  row.look.row = kValueRow;
  row.look.value = "000";
  row.look.prompt = shell::prompt::kArrowsToAdjust;
  row.look.help_topic = rules.help_topic;
  row.fill = FillValue;
  row.check = CheckValue;
  row.step = StepValue;
  return row;
}

}  // namespace

ScreenEnd RunAdjustment(shell::RunState& rs, ServiceRadio& radio, Adjustment kind, bool warn,
                        shell::KeyBarSet caller_set) {
  const AdjustmentRules& rules = RulesOf(kind);
  shell::ScreenScope scope(rs, shell::keybar::service::kAdjust, rules.tag, caller_set);
  AdjustmentSession session(rs, radio, kind, warn);
  ScreenEnd end;
  if (session.Open()) {
    AdjustmentContext ctx{rs, session};
    const std::array fields = {ValueRow(rules)};
    const shell::FieldScreenDef<AdjustmentContext> def = {
        .rules = KeyedScreenRules(shell::keybar::service::kAdjust),
        .fields = fields,
        .keys = kKeys,
        .draw = DrawBody,
    };
    Screen screen(rs, def, ctx);
    end.left = screen.Run();
  }
  end.stored = session.programmed();
  return end;
}

}  // namespace zn::service

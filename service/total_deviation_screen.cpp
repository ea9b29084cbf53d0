/*
 * Runs one visit to a screen that adjusts a 4-bit deviation value while the transmitter can be
 * keyed. SetTotalDeviation opens a ToneSession, which reads the alignment block and selects the
 * test point, then runs a field screen whose handlers reach that session through ToneContext.
 * Stepping or typing changes the value in memory only; BeforeEdit hands it to the keyed visit, and
 * F8 puts it into the block and writes the block to the radio. Both kinds of tone squelch share
 * this code and differ by their row in kRules, their nibble and one command.
 */
#include "service/total_deviation_screen.h"
#include "service/keyed_screen_keys.h"

#include <array>
#include <cstdio>
#include <string>

#include "codeplug/number_text.h"
#include "service/adjustment_rules.h"
#include "service/alignment_transfer.h"
#include "service/keyed_visit.h"
#include "service/test_point.h"
#include "service/value_scale.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/field_screen.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_print.h"
#include "shell/screen_scope.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr shell::KeyBarSet kSet = shell::keybar::service::kAdjust;
constexpr int kIndicatorRow = 14;
constexpr int kScaleColumn = 25;
constexpr int kScaleRow = 6;
constexpr int kTopValue = 15;
constexpr int kPointSevenDeviation = 51;  // deviation calibration point 7

struct SquelchRules {
  std::string_view tag;
  std::string_view title;
  shell::Topic help_topic;
  std::uint8_t tone_high;  // the values written to 8Ah and 8Bh on keying
  std::uint8_t tone_low;
};
// The rows follow the order of ToneSquelch's enumerators, because RulesOf uses the enumerator's
// number as the index. Reordering one without the other would swap the titles and the tone bytes.
constexpr std::array<SquelchRules, 2> kRules = {{
    {":TQ DEV", "TOTAL RADIO DEVIATION WITH TQ", shell::topic::kTqDeviation, 0x04, 0xEC},
    {":DTQ DEV", "TOTAL RADIO DEVIATION WITH DTQ", shell::topic::kDtqDeviation, 0x00, 0x59},
}};
constexpr std::uint16_t kToneHighAddress = 0x8A;
constexpr std::uint16_t kToneLowAddress = 0x8B;
constexpr std::uint16_t kToneClearFirst = 0x8C;  // 8Ch and 8Dh

const SquelchRules& RulesOf(ToneSquelch kind) {
  return kRules[static_cast<std::size_t>(kind)];
}

int Shift(ToneSquelch kind) {
  return kind == ToneSquelch::kTq ? 4 : 0;
}

// One visit: the block, the value and the transmitter; the way out is its KeyedVisit's.
class ToneSession {
 public:
  ToneSession(shell::RunState& rs, ServiceRadio& radio, ToneSquelch kind)
      : rs_(rs), radio_(radio), kind_(kind), visit_(rs, radio, {.row = kIndicatorRow}, 7) {}

  // The steps run in this order and the first failure skips the rest; the caller then shows no
  // fields. The block is read whole because Program later writes it back whole.
  bool Open() {
    if (ReadAlignmentBlock(radio_, block_) != BusStatus::kOk ||
        SelectTestPoint(radio_, TestPointMode::kMode2, 0) != BusStatus::kOk ||
        SelectTestPoint(radio_, TestPointMode::kPlain, 7) != BusStatus::kOk) {
      return false;
    }
    // stored_ keeps the value as found, for MayLeave to compare with.
    value_ = stored_ = ToneDeviationValue(block_.at(kToneDeviationOffset), kind_);
    return visit_.ShowOff();
  }

  // Turns the value back into its stored form s and takes that from the sum of two block bytes, so
  // one step up raises the deviation byte by one. With bytes 40 and 3 and value 10, s is 5 and the
  // byte is 38. The result wraps at 256: bytes 2 and 1 with the same s give -2, which the cast
  // makes 254.
  void KeyedPass() {
    const int s = kTopValue - value_;
    const auto deviation = static_cast<std::uint8_t>(
        (block_.at(kDeviationOffset) + block_.at(kPointSevenDeviation) - s) % 256);
    const RadioWrite writes[] = {
        kCommand33,
        Value(kTransmitDeviationAddress, deviation),
        Value(kTransmitPowerAddress, block_.at(kPowerSetOffset)),
        kCommand33,
        kind_ == ToneSquelch::kTq ? kCommand3E : kCommand40,
    };
    visit_.Pass(writes);
  }

  void Toggle() {
    const SquelchRules& rules = RulesOf(kind_);
    const RadioWrite on_keying[] = {
        Value(kToneClearFirst, 0),
        Value(kToneClearFirst + 1, 0),
        Value(kToneHighAddress, rules.tone_high),
        Value(kToneLowAddress, rules.tone_low),
    };
    visit_.Toggle(on_keying);
  }

  // The result says whether the screen may close, not whether the write worked: a failed de-key
  // gives false with nothing changed, while a failed write still gives true and is seen only in
  // programmed_.
  bool Program() {
    if (!visit_.Dekey()) return false;
    block_.at(kToneDeviationOffset) =
        WithToneDeviation(block_.at(kToneDeviationOffset), kind_, value_);
    programmed_ = WriteAlignmentBlock(radio_, block_) == BusStatus::kOk;
    return true;
  }

  // De-keys before asking anything, so the transmitter is not left on while the box waits. A value
  // changed and then put back counts as unchanged; otherwise only F10 in the box allows leaving.
  bool MayLeave() {
    if (!visit_.Dekey()) return false;
    if (value_ == stored_) return true;
    return shell::ErrorMessageBox(rs_, shell::box::kValueNotProgrammed, shell::kBoxContinueAbort) ==
           shell::KeyF10;
  }

  ToneSquelch kind() const { return kind_; }
  int value() const { return value_; }
  void set_value(int v) { value_ = v; }
  bool programmed() const { return programmed_; }
  KeyedVisit& visit() { return visit_; }

 private:
  shell::RunState& rs_;
  ServiceRadio& radio_;
  ToneSquelch kind_;
  AlignmentBlock block_;
  int stored_ = 0;
  int value_ = 0;
  bool programmed_ = false;
  KeyedVisit visit_;
};

struct ToneContext {
  shell::RunState& rs;
  ToneSession& session;
  // Offset of the marker now on the scale, -1 when none is drawn. It is mutable because DrawBody
  // receives a const context.
  mutable int marker = -1;
};
using Screen = shell::FieldScreen<ToneContext>;

std::string ValueText(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", v);
  return text;
}

// On this 0 to 15 range each step moves the marker two columns: value 7 stands at offset 14.
void MoveMarker(const ToneContext& c) {
  c.marker =
      MoveScaleMarker(c.rs, kScaleColumn, kScaleRow, c.marker, c.session.value(), 0, kTopValue);
}

void DrawBody(shell::RunState& rs, const ToneContext& c) {
  DrawValueScale(rs, kScaleColumn, kScaleRow, 0, kTopValue);
  // The ruler has just been drawn afresh, so there is no old marker whose place needs restoring.
  c.marker = -1;
  MoveMarker(c);
  c.session.visit().Redraw();
}

shell::KeyDone BeforeEdit(Screen& s) {
  s.ctx().session.KeyedPass();
  return shell::KeyDone::kStay;
}

// Steps from the session's value and ignores the field's text. It only proposes new text;
// CheckValue is what stores a value. At 15, a step up would give 16, so the empty result is
// returned.
shell::Stepped StepValue(const ToneContext& c, std::string_view, bool up) {
  const int next = c.session.value() + (up ? 1 : -1);
  if (next < 0 || next > kTopValue) return {};  // the engine beeps
  return {ValueText(next)};
}

// Refuses before touching the session or the marker, so both keep the last good value. Accepted
// text is rewritten to two characters, as in " 7".
shell::Checked CheckValue(ToneContext& c, std::string_view text) {
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v || *v < 0 || *v > kTopValue) return shell::Refused();
  c.session.set_value(static_cast<int>(*v));
  MoveMarker(c);
  return shell::Accepted(ValueText(c.session.value()));
}

shell::KeyDone TogglePtt(Screen& s) {
  s.ctx().session.Toggle();
  return shell::KeyDone::kStay;
}

shell::KeyDone ProgramValue(Screen& s) {
  if (s.ctx().session.Program()) return shell::LeaveMenu(s.rs(), s.key());
  return shell::KeyDone::kStay;
}

shell::Topic TopicOf(const ToneContext& c) {
  return RulesOf(c.session.kind()).help_topic;
}

// Enter, Tab, Shift-Tab and Home just beep: the screen has a single editable field, so there is
// nowhere to move.
constexpr std::array<shell::ScreenKeyRow<ToneContext>, 12> kKeys = {{
    {shell::KeyEnter, BeepOnly<ToneContext>},
    {shell::KeyTab, BeepOnly<ToneContext>},
    {shell::KeyShiftTab, BeepOnly<ToneContext>},
    {shell::KeyHome, BeepOnly<ToneContext>},
    {shell::KeyF6, TogglePtt},
    {shell::KeyTimeout, KeyUpTimedOut<ToneContext>},
    {shell::KeyF1, KeyedHelp<ToneContext, kSet, TopicOf>},
    {shell::KeyShiftF1, KeyedHelp<ToneContext, kSet, TopicOf>},
    {shell::KeyF5, KeyedPrint<ToneContext, kSet>},
    {shell::KeyF8, ProgramValue},
    {shell::KeyF10, LeaveWhenAllowed<ToneContext>},
    {shell::KeyEsc, LeaveWhenAllowed<ToneContext>},
}};

std::array<shell::FieldRow<ToneContext>, 2> Fields(const SquelchRules& rules) {
  return {{
      {.id = 1,
       .look = {.label = std::string(rules.title),
                .column = 26,
                .row = 3,
                .access = shell::kFieldShown,
                .layout = shell::kValueUnderRule}},
      {.id = 2,
       .look = {.label = "Relative Value =  ",
                .column = 30,
                .row = 9,
                .value = "  ",
                .prompt = shell::prompt::kArrowsToAdjust,
                .help_topic = rules.help_topic},
       .fill = [](const ToneContext& c) { return ValueText(c.session.value()); },
       .check = CheckValue,
       .step = StepValue},
  }};
}

}  // namespace

// For byte 3Ah, TQ takes the high nibble 3 and gives 12, while DTQ takes Ah and gives 5. The mask
// keeps the result within 0 to 15 for any byte.
int ToneDeviationValue(std::uint8_t byte, ToneSquelch kind) {
  return kTopValue - ((byte >> Shift(kind)) & 0x0F);
}

// Replaces one nibble and keeps the other, which belongs to the other kind: 3Ah with TQ value 10
// becomes 5Ah. Values must be 0 to 15; the mask would turn 16 into nibble Fh, which reads back as
// 0.
std::uint8_t WithToneDeviation(std::uint8_t byte, ToneSquelch kind, int value) {
  const int shift = Shift(kind);
  const int kept = byte & ~(0x0F << shift);
  return static_cast<std::uint8_t>(kept | ((kTopValue - value) & 0x0F) << shift);
}

ScreenEnd SetTotalDeviation(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set,
                            ToneSquelch kind) {
  const SquelchRules& rules = RulesOf(kind);
  const shell::ScreenScope scope(rs, kSet, rules.tag, caller_set);
  // Declared after scope and so destroyed before it: the visit ends before the caller's key bar
  // returns.
  ToneSession session(rs, radio, kind);
  ScreenEnd end;
  if (session.Open()) {
    ToneContext ctx{rs, session};
    const auto fields = Fields(rules);
    const shell::FieldScreenDef<ToneContext> def = {
        .rules = KeyedScreenRules(kSet, 2),
        .fields = fields,
        .keys = kKeys,
        .draw = DrawBody,
        .before_edit = BeforeEdit,
    };
    Screen screen(rs, def, ctx);
    end.left = screen.Run();
  }
  // Stays false when Open failed or the user left without F8, as well as when the write failed.
  end.stored = session.programmed();
  return end;
}

}  // namespace zn::service

#include "editor/mode_checks.h"

#include "codeplug/digital_code.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"
#include "editor/editor_screen.h"
#include "editor/frequency_entry.h"

namespace zn::editor {
namespace {

using codeplug::Direction;

constexpr int kSquelchMatchLength = 1;
constexpr int kOptionMatchLength = 2;

// Relies on the order of the ModeField enumerators: kTxFrequency lies between the first and last
// receive fields and has to be excluded by name.
constexpr bool IsReceiveField(ModeField f) {
  return f >= kRxFrequency && f <= kRxDigitalCode && f != kTxFrequency;
}

// Each side has a single code record, which its tone field and its digital code field share. An
// accepted entry in either one replaces what the other had stored.
codeplug::SquelchCode& CodeOf(codeplug::ModeRecord& m, ModeField f) {
  return IsReceiveField(f) ? m.receive_code : m.transmit_code;
}

}  // namespace

shell::Checked CheckGoto(ModeContext& c, std::string_view text) {
  const bool blank = codeplug::TrimBlanks(text).empty();
  const std::optional<long> n = blank ? c.mode : codeplug::ReadWholeNumber(text);
  if (!n || *n < 1 || *n > c.mode_count) return shell::Refused();
  c.mode = static_cast<int>(*n);
  return shell::Moved(kRxFrequency);
}

template <ModeField F>
shell::Checked CheckFrequency(ModeContext& c, std::string_view text) {
  constexpr Direction kDirection = F == kRxFrequency ? Direction::kReceive : Direction::kTransmit;
  const codeplug::FrequencyEntry entry =
      EnterShownFrequency(text, kDirection, c.image.radio_wide.range_code);
  if (!entry.accepted) return shell::Refused();
  codeplug::ModeRecord& m = c.record();
  (kDirection == Direction::kReceive ? m.receive_frequency : m.transmit_frequency) = entry.khz;
  // The text is built from the stored frequency, not from what was typed. An entry of 451.6563
  // that was taken as 451.65625 MHz is therefore shown as 451.6562.
  return shell::Accepted(codeplug::ShownFrequency(entry.khz, c.image.personality.model_number));
}

// A new squelch type shows other code fields.
template <ModeField F>
shell::Checked CheckSquelchType(ModeContext& c, std::string_view text) {
  const int choice = shell::MatchChoice(text, kSquelchMatchLength, c.choices, kFirstSquelchChoice,
                                        kLastSquelchChoice);
  if (choice == 0) return shell::Refused();
  codeplug::ModeRecord& m = c.record();
  // The choices run opposite to the stored values: the first in the range gives 5 - 1 = 4, the
  // second 5 - 2 = 3. Reordering the list or the SquelchType values would break this.
  const auto type = static_cast<codeplug::SquelchType>(5 - choice);
  (F == kRxSquelchType ? m.receive_squelch : m.transmit_squelch) = type;
  return shell::Refilled();
}

// The tone field's code field beside it shows the new tone's code.
template <ModeField F>
shell::Checked CheckTone(ModeContext& c, std::string_view text) {
  const codeplug::ToneEntry entry = codeplug::EnterTone(text);
  if (!entry.accepted) return shell::Refused();
  CodeOf(c.record(), F) = entry.code;
  // Refilled rather than Accepted, because more than this field's own text has to be drawn anew.
  return shell::Refilled();
}

template <ModeField F>
shell::Checked CheckDigitalCode(ModeContext& c, std::string_view text) {
  const codeplug::DigitalCodeEntry entry = codeplug::EnterDigitalCode(text);
  if (!entry.accepted) return shell::Refused();
  CodeOf(c.record(), F) = entry.code;
  return shell::Accepted(entry.shown);
}

template <ModeField F>
shell::Checked CheckOption(ModeContext& c, std::string_view text) {
  const int choice = shell::MatchChoice(text, kOptionMatchLength, c.choices, kOptionDisabledChoice,
                                        kOptionDisabledChoice + 1);
  if (choice == 0) return shell::Refused();
  // MatchChoice counts from 1 within the range it is given, so 1 is disabled and 2 is enabled
  // wherever the pair stands in the list.
  const bool enabled = choice == 2;
  if (F == kOpSelectScan) {
    c.record().op_select_scan = enabled ? 1 : 0;
  } else {
    // This option belongs to the radio-wide record's entry for the mode, not to the mode record
    // that holds the scan option.
    c.image.radio_wide.aux(c.mode).signalling_block =
        enabled ? codeplug::kModeUsesSignalling : codeplug::kModeWithoutSignalling;
  }
  // Turns the number within the range into a list index. If the disabled choice were number 7,
  // choice 2 would give 7 - 2 + 2 = 7, the eighth entry.
  return shell::Accepted(c.choices[static_cast<std::size_t>(kOptionDisabledChoice - 2 + choice)]);
}

// The template bodies are in this source file, so each field that other sources use needs its
// instantiation here; without it the program does not link.
template shell::Checked CheckFrequency<kRxFrequency>(ModeContext&, std::string_view);
template shell::Checked CheckFrequency<kTxFrequency>(ModeContext&, std::string_view);
template shell::Checked CheckSquelchType<kRxSquelchType>(ModeContext&, std::string_view);
template shell::Checked CheckSquelchType<kTxSquelchType>(ModeContext&, std::string_view);
template shell::Checked CheckTone<kRxTone>(ModeContext&, std::string_view);
template shell::Checked CheckTone<kTxTone>(ModeContext&, std::string_view);
template shell::Checked CheckDigitalCode<kRxDigitalCode>(ModeContext&, std::string_view);
template shell::Checked CheckDigitalCode<kTxDigitalCode>(ModeContext&, std::string_view);
template shell::Checked CheckOption<kOpSelectScan>(ModeContext&, std::string_view);
template shell::Checked CheckOption<kSignalingBlock>(ModeContext&, std::string_view);

shell::Stepped StepSquelchType(const ModeContext& c, std::string_view text, bool up) {
  return {StepChoice(c.choices, text, kFirstSquelchChoice, kLastSquelchChoice, up)};
}

shell::Stepped StepOption(const ModeContext& c, std::string_view text, bool up) {
  return {StepChoice(c.choices, text, kOptionDisabledChoice, kOptionDisabledChoice + 1, up)};
}

shell::Stepped StepTone(const ModeContext&, std::string_view text, bool up) {
  // The qualifier is needed: a plain StepTone would find this function, whose parameters differ,
  // and not the one in codeplug.
  return {codeplug::StepTone(text, up)};
}

shell::Stepped StepDigitalCode(const ModeContext&, std::string_view text, bool up) {
  return {codeplug::StepDigitalCode(text, up)};
}

}  // namespace zn::editor

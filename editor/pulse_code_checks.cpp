#include "editor/pulse_code_checks.h"

#include <optional>

#include "codeplug/number_text.h"
#include "editor/signalling_edit.h"
#include "shell/message_box.h"

namespace zn::editor {
namespace {

// A choice field's range and how many non-blank characters of a typed text are compared.
struct ChoiceRule {
  int first;
  int last;
  int match_length;
};

constexpr int kMatchLength = 3;
constexpr int kDelayMatchLength = 4;

constexpr ChoiceRule RuleOf(PulseCodeField f) {
  switch (f) {
    case kSystemDelay:
    case kHoldoffDelay:
      // Position n in this group is n x 100 mS, from "No Delay" at 0 to 1.5 S at 15, so the
      // position is stored as the delay without conversion.
      return {kDelayChoice, kLastDelayChoice, kDelayMatchLength};
    case kPulseUnmute:
      return {kPulseUnmuteChoice, kPulseUnmuteChoice + 1, kMatchLength};
    case kModeSteering:
      return {kSteeringChoice, kSteeringChoice + 1, kMatchLength};
    default:
      return {kPulseFlagChoice, kPulseFlagChoice + 1, kMatchLength};
  }
}

// Fields whose setting shows or hides others.
constexpr bool ChangesWhatIsShown(PulseCodeField f) {
  return f == kPulseCodeSignaling || f == kEmergencySwitch || f == kModeSteering;
}

void Store(codeplug::RadioWideRecord& r, PulseCodeField f, int position) {
  const auto flag = static_cast<std::uint8_t>(position);
  const auto word = static_cast<std::uint16_t>(position);
  switch (f) {
    case kPulseCodeSignaling:
      r.pulse_code_signaling = flag;
      break;
    case kSystemDelay:
      r.pulse_code.system_delay = word;
      break;
    case kHoldoffDelay:
      r.pulse_code.receive_holdoff_delay = word;
      break;
    case kPulseUnmute:
      r.pulse_code.unmute_condition = flag;
      break;
    case kPttId:
      r.pulse_code.ptt_id = flag;
      break;
    case kEmergencySwitch:
      // Only a CONTINUE to box 31 brings the switch on beside the F/R head: the head goes off.
      if (flag != 0) r.fr_control_head = 0;
      r.emergency_switch = flag;
      break;
    case kModeSteering:
      r.mode_steering = flag;
      break;
    default:
      break;
  }
}

// The number a typed ID stands for when it lies in low..high.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  // Compared as long, so a number too large for int is refused before the cast.
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<int>(*v);
}

// Every place of an ID's field is typed: "12  " is not unit ID 0012.
bool FilledTo(std::string_view text, std::size_t width) {
  // The length test is needed because substr takes a short text as it is: "12" has no blank and
  // would otherwise pass for a full four-place ID.
  return text.size() >= width && text.substr(0, width).find(' ') == std::string_view::npos;
}

}  // namespace

template <PulseCodeField F>
shell::Stepped StepPulseChoice(const PulseCodeContext& c, std::string_view text, bool up) {
  constexpr ChoiceRule rule = RuleOf(F);
  shell::Stepped step = StepWithin(c.choices, text, rule.first, rule.last, up);
  if (F == kEmergencySwitch && step.text == ChoiceText(c.choices, kPulseFlagChoice + 1) &&
      c.image.radio_wide.fr_control_head != 0) {
    step.box = shell::box::kEmergencyNeedsNoFrHead;
    step.aborted = ChoiceText(c.choices, kPulseFlagChoice);
  }
  return step;
}

template <PulseCodeField F>
shell::Checked CheckPulseChoice(PulseCodeContext& c, std::string_view text) {
  constexpr ChoiceRule rule = RuleOf(F);
  const std::optional<int> position =
      ChoicePosition(text, rule.match_length, c.choices, rule.first, rule.last);
  if (!position) return shell::Refused();
  Store(c.image.radio_wide, F, *position);
  if (ChangesWhatIsShown(F)) return shell::Refilled();
  return shell::Accepted(ChoiceText(c.choices, rule.first + *position));
}

// The field table takes the addresses of these functions, whose bodies are visible only in this
// source file; a choice field without a line here fails to link.
#define ZN_PULSE_CHOICE(F)                                                                     \
  template shell::Stepped StepPulseChoice<F>(const PulseCodeContext&, std::string_view, bool); \
  template shell::Checked CheckPulseChoice<F>(PulseCodeContext&, std::string_view);
ZN_PULSE_CHOICE(kPulseCodeSignaling)
ZN_PULSE_CHOICE(kSystemDelay)
ZN_PULSE_CHOICE(kHoldoffDelay)
ZN_PULSE_CHOICE(kPulseUnmute)
ZN_PULSE_CHOICE(kPttId)
ZN_PULSE_CHOICE(kEmergencySwitch)
ZN_PULSE_CHOICE(kModeSteering)
#undef ZN_PULSE_CHOICE

shell::Stepped StepDataMode(const PulseCodeContext&, std::string_view text, bool up) {
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v) return {std::string(text)};
  // Does not wrap or look at mode_count: Down from 1 gives " 0", which CheckDataMode then refuses.
  return {DataModeText(static_cast<int>(up ? *v + 1 : *v - 1))};
}

shell::Checked CheckUnitId(PulseCodeContext& c, std::string_view text) {
  const std::optional<int> v = NumberIn(text, kLowestUnitId, kHighestUnitId);
  // "0012" is stored as 12 and shown as "0012" again, while "0000" is below the lowest unit ID.
  if (!v || !FilledTo(text, 4)) return shell::Refused();
  c.image.radio_wide.pulse_code.unit_id = static_cast<std::uint16_t>(*v);
  return shell::Accepted(UnitIdText(*v));
}

shell::Checked CheckGroupId(PulseCodeContext& c, std::string_view text) {
  const std::optional<int> v = NumberIn(text, 0, kHighestGroupId);
  if (!v || !FilledTo(text, 2)) return shell::Refused();
  c.image.radio_wide.pulse_code.group_id = static_cast<std::uint16_t>(*v);
  return shell::Accepted(GroupIdText(*v));
}

shell::Checked CheckFleetId(PulseCodeContext& c, std::string_view text) {
  // A one-place field cannot be partly filled, so FilledTo is not asked.
  const std::optional<int> v = NumberIn(text, 0, kHighestFleetId);
  if (!v) return shell::Refused();
  c.image.radio_wide.pulse_code.fleet_id = static_cast<std::uint16_t>(*v);
  return shell::Accepted(FleetIdText(*v));
}

shell::Checked CheckDataMode(PulseCodeContext& c, std::string_view text) {
  const std::optional<int> v = NumberIn(text, 1, c.mode_count);
  if (!v) return shell::Refused();
  c.image.radio_wide.pulse_code.data_mode = static_cast<std::uint16_t>(*v);
  return shell::Accepted(DataModeText(*v));
}

}  // namespace zn::editor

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

bool IsReceiveField(int n) {
  return n >= kRxFrequency && n <= kRxDigitalCode && n != kTxFrequency;
}

codeplug::SquelchCode& CodeOf(codeplug::ModeRecord& m, int n) {
  return IsReceiveField(n) ? m.receive_code : m.transmit_code;
}

ModeCheck CheckGoto(ModeView& view, std::string_view text) {
  const bool blank = codeplug::TrimBlanks(text).empty();
  const std::optional<long> n = blank ? view.mode : codeplug::ReadWholeNumber(text);
  if (!n || *n < 1 || *n > view.mode_count) return ModeCheck::kRefused;
  view.mode = static_cast<int>(*n);
  view.current = kRxFrequency;
  return ModeCheck::kGoto;
}

ModeCheck CheckFrequency(codeplug::CodeplugImage& image, ModeView& view, int n,
                         std::string_view text) {
  const Direction direction = n == kRxFrequency ? Direction::kReceive : Direction::kTransmit;
  const codeplug::FrequencyEntry entry =
      EnterShownFrequency(text, direction, image.radio_wide.range_code);
  if (!entry.accepted) return ModeCheck::kRefused;
  codeplug::ModeRecord& m = image.personality.mode(view.mode);
  (direction == Direction::kReceive ? m.receive_frequency : m.transmit_frequency) = entry.khz;
  Field(view.fields, n).value = codeplug::ShownFrequency(entry.khz, image.personality.model_number);
  return ModeCheck::kAccepted;
}

ModeCheck CheckSquelchType(codeplug::CodeplugImage& image, ModeView& view, int n,
                           std::string_view text) {
  const int choice = shell::MatchChoice(text, kSquelchMatchLength, view.choices,
                                        kFirstSquelchChoice, kLastSquelchChoice);
  if (choice == 0) return ModeCheck::kRefused;
  codeplug::ModeRecord& m = image.personality.mode(view.mode);
  const auto type = static_cast<codeplug::SquelchType>(5 - choice);
  (n == kRxSquelchType ? m.receive_squelch : m.transmit_squelch) = type;
  return ModeCheck::kShowAgain;
}

ModeCheck CheckTone(codeplug::CodeplugImage& image, ModeView& view, int n, std::string_view text) {
  const codeplug::ToneEntry entry = codeplug::EnterTone(text);
  if (!entry.accepted) return ModeCheck::kRefused;
  CodeOf(image.personality.mode(view.mode), n) = entry.code;
  Field(view.fields, n).value = entry.shown;
  Field(view.fields, n + 1).value = entry.tq_code;
  return ModeCheck::kAccepted;
}

ModeCheck CheckDigitalCode(codeplug::CodeplugImage& image, ModeView& view, int n,
                           std::string_view text) {
  const codeplug::DigitalCodeEntry entry = codeplug::EnterDigitalCode(text);
  if (!entry.accepted) return ModeCheck::kRefused;
  CodeOf(image.personality.mode(view.mode), n) = entry.code;
  Field(view.fields, n).value = entry.shown;
  return ModeCheck::kAccepted;
}

ModeCheck CheckOption(codeplug::CodeplugImage& image, ModeView& view, int n,
                      std::string_view text) {
  const int choice = shell::MatchChoice(text, kOptionMatchLength, view.choices,
                                        kOptionDisabledChoice, kOptionDisabledChoice + 1);
  if (choice == 0) return ModeCheck::kRefused;
  const bool enabled = choice == 2;
  if (n == kOpSelectScan) {
    image.personality.mode(view.mode).op_select_scan = enabled ? 1 : 0;
  } else {
    image.radio_wide.aux(view.mode).signalling_block =
        enabled ? codeplug::kModeUsesSignalling : codeplug::kModeWithoutSignalling;
  }
  Field(view.fields, n).value =
      view.choices[static_cast<std::size_t>(kOptionDisabledChoice - 2 + choice)];
  return ModeCheck::kAccepted;
}

}  // namespace

std::optional<std::string> StepModeField(const ModeView& view, int n, std::string_view text,
                                         bool up) {
  switch (n) {
    case kRxSquelchType:
    case kTxSquelchType:
    case kOpSelectScan:
    case kSignalingBlock: {
      const shell::FieldDescriptor& f = Field(view.fields, n);
      return StepChoice(view.choices, text, f.first_choice, f.last_choice, up);
    }
    case kRxTone:
    case kTxTone:
      return codeplug::StepTone(text, up);
    case kRxDigitalCode:
    case kTxDigitalCode:
      return codeplug::StepDigitalCode(text, up);
    default:
      return std::nullopt;
  }
}

ModeCheck CheckModeField(codeplug::CodeplugImage& image, ModeView& view, int n,
                         std::string_view text) {
  switch (n) {
    case kModeNumber:
      return CheckGoto(view, text);
    case kRxFrequency:
    case kTxFrequency:
      return CheckFrequency(image, view, n, text);
    case kRxSquelchType:
    case kTxSquelchType:
      return CheckSquelchType(image, view, n, text);
    case kRxTone:
    case kTxTone:
      return CheckTone(image, view, n, text);
    case kRxDigitalCode:
    case kTxDigitalCode:
      return CheckDigitalCode(image, view, n, text);
    case kOpSelectScan:
    case kSignalingBlock:
      return CheckOption(image, view, n, text);
    default:
      return ModeCheck::kRefused;  // the name and the tone codes are not edited here
  }
}

}  // namespace zn::editor

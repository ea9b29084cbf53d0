/*
 * Supplies the rows of the tone options screen and turns stored codes into the text they show.
 * Each row pairs a fill function, which formats a radio-wide setting reached through the context,
 * with check and step functions from single_tone_checks.h. The text functions hold the scale from
 * code to seconds or hertz and do not check the range, so RepairSingleToneSettings has to run
 * before the fields are filled.
 */
#include "editor/single_tone_fields.h"

#include <array>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"
#include "editor/signalling_edit.h"
#include "editor/single_tone_checks.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;
using Ctx = SingleToneContext;

constexpr int kEdit = shell::kFieldEditable;
constexpr int kToneCodes = 85;  // 900 to 3000 Hz
constexpr std::uint16_t kDefaultDuration = 4;
// Shared by two scales: 16 is 8.0 s as a duration and 4.00 s as a pretime.
constexpr std::uint16_t kLongestCode = 16;
constexpr std::uint16_t kDefaultTone = 5;  // 1000 Hz

const codeplug::SingleToneSettings& Settings(const Ctx& c) {
  return c.image.radio_wide.single_tone;
}
// Any nonzero flag counts as enabled, so a stored 7 still gives entry 2 of the choice list.
std::string Flag(const Ctx& c, int flag) {
  return ChoiceText(c.choices, 1 + (flag != 0 ? 1 : 0));
}

std::string DurationValue(const Ctx& c) {
  return DurationText(Settings(c).duration);
}
std::string PretimeValue(const Ctx& c) {
  return PretimeText(Settings(c).pretime);
}
std::string TalkInhibitValue(const Ctx& c) {
  return Flag(c, Settings(c).talk_inhibit_alert_tone);
}
std::string DisplayValue(const Ctx& c) {
  return Flag(c, Settings(c).tone_display);
}
template <int K>
std::string ToneValue(const Ctx& c) {
  return ToneText(Settings(c).tones[K - 1]);
}

// K counts from 1 but the array from 0: K 3 is field 7 and shows tones[2]. Tone 1 has its own step
// function because it cannot be switched off.
template <int K>
SingleToneRow ToneRow() {
  return {.id = kFirstTone + K - 1,
          .look = EditorLook("SINGLE TONE " + std::to_string(K) + " (Hz)", 24, 40, 5 + K, kEdit,
                             true, 0, 0, shell::prompt::kPlaceholder64, shell::topic::kSingleTone),
          .fill = ToneValue<K>,
          .check = CheckTone<K>,
          .step = K == 1 ? StepFirstTone : StepOtherTone};
}

// Built on the first call, so a screen definition that takes the span during static initialisation
// finds it filled, whichever file is initialised first.
const std::array<SingleToneRow, kSingleToneFieldCount>& Table() {
  static const std::array<SingleToneRow, kSingleToneFieldCount> table = {{
      {.id = kToneDuration,
       .look = EditorLook("SINGLETONE DURATION (Sec)", 30, 4, 6, kEdit, true, 0, 0,
                          shell::prompt::kPlaceholder64, shell::topic::kSingleToneDuration),
       .fill = DurationValue,
       .check = CheckDuration,
       .step = StepDuration},
      {.id = kTonePretime,
       .look = EditorLook("SINGLETONE PRETIME (Sec)", 29, 4, 7, kEdit, true, 0, 0,
                          shell::prompt::kPlaceholder64, shell::topic::kSingleTonePretime),
       .fill = PretimeValue,
       .check = CheckPretime,
       .step = StepPretime},
      {.id = kTalkInhibitTone,
       .look = EditorLook("TALK INHIBIT ALERT TONE", 25, 4, 8, kEdit, false, 1, 2,
                          shell::prompt::kArrowsToAdjust, shell::topic::kTalkInhibitTone),
       .fill = TalkInhibitValue,
       .check = CheckToneFlag<kTalkInhibitTone>,
       .step = StepToneFlag<kTalkInhibitTone>},
      {.id = kToneDisplay,
       .look = EditorLook("TONE DISPLAY", 25, 4, 9, kEdit, false, 1, 2,
                          shell::prompt::kArrowsToAdjust, shell::topic::kToneDisplay),
       .fill = DisplayValue,
       .check = CheckToneFlag<kToneDisplay>,
       .step = StepToneFlag<kToneDisplay>},
      ToneRow<1>(),
      ToneRow<2>(),
      ToneRow<3>(),
      ToneRow<4>(),
      ToneRow<5>(),
      ToneRow<6>(),
      ToneRow<7>(),
      ToneRow<8>(),
      ToneRow<9>(),
  }};
  return table;
}

}  // namespace

// The first two entries must keep their places, since Flag picks them by number.
shell::ChoiceList SingleToneChoices() {
  return {"Disabled", " Enabled", "OFF", " OFF", "OFF ", "TST", "NO TONE"};
}

std::span<const SingleToneRow> SingleToneFieldTable() {
  return Table();
}

void RepairSingleToneSettings(codeplug::SingleToneSettings& s) {
  // 255 passes because it means TST; 17 becomes 4, shown as 2.0.
  if (s.duration == 0 || (s.duration > kLongestCode && s.duration != kTestDuration)) {
    s.duration = kDefaultDuration;
  }
  if (s.pretime > kLongestCode) s.pretime = 0;
  for (std::size_t k = 0; k < s.tones.size(); ++k) {
    if (s.tones[k] > kToneCodes) s.tones[k] = k == 0 ? kDefaultTone : 0;
  }
}

std::string DurationText(int code) {
  if (code == kTestDuration) return "TST";
  return FormatText("%3.1f", code * 0.5);
}

std::string PretimeText(int code) {
  if (code == 0) return " OFF";
  return FormatText("%4.2f", code * 0.25);
}

std::string ToneText(int code) {
  if (code == 0) return "NO TONE";
  // Code 1 gives 900, code 5 gives 1000 and code 85 gives 3000.
  return FormatText("%7d", 875 + 25 * code);
}

}  // namespace zn::editor

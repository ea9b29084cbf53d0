#include "editor/page_tone_fields.h"

#include <algorithm>
#include <array>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"
#include "editor/page_tone_checks.h"
#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;
using codeplug::PageToneSettings;
using Ctx = PageToneContext;

constexpr int kEdit = shell::kFieldEditable;
constexpr int kShown = shell::kFieldShown;
constexpr int kHidden = shell::kFieldHidden;
constexpr std::uint16_t kDefaultToneA = 5421;  // 358.6 Hz
constexpr std::uint16_t kDefaultToneB = 2152;  // 903.3 Hz
constexpr std::uint16_t kLastCallFormat = 7;
constexpr std::uint16_t kLongestAck = 7;
constexpr std::uint16_t kHighestAckFrequency = 10;
// Serves two settings: 4 x 0.5 s = 2.0 s for the duration and 500 + 4 x 100 = 900 Hz for the
// frequency.
constexpr std::uint16_t kDefaultAckSetting = 4;
constexpr std::uint16_t kLongestPretime = 125;
constexpr std::uint8_t kSelCall = 1;

// A larger word is a lower tone, as the two defaults show. 0 is outside the range, which lets it
// stand for no tone C.
bool ValidWord(std::uint16_t word) {
  return word >= codeplug::kLowestPageToneWord && word <= codeplug::kHighestPageToneWord;
}

const PageToneSettings& Settings(const Ctx& c) {
  return c.image.radio_wide.page_tone;
}
std::string Flag(const Ctx& c, int flag) {
  return ChoiceText(c.choices, kPageFlagChoice + (flag != 0 ? 1 : 0));
}

std::string ToneAValue(const Ctx& c) {
  return PageToneText(Settings(c).tone_a);
}
std::string ToneBValue(const Ctx& c) {
  return PageToneText(Settings(c).tone_b);
}
std::string ToneCValue(const Ctx& c) {
  return PageToneText(Settings(c).tone_c);
}
// The cap keeps a bad format inside its own group: 8 would otherwise reach choice 3 + 8 = 11,
// "Call Alert".
std::string CallFormatValue(const Ctx& c) {
  return ChoiceText(c.choices,
                    kCallFormatChoice + std::min(Settings(c).call_format, kLastCallFormat));
}
// Any value but 1 reads as a Call Alert. The access functions and SettlePageToneSettings split the
// types the same way, so the text, the visible fields and the stored values agree.
std::string CallTypeValue(const Ctx& c) {
  return ChoiceText(c.choices, kCallTypeChoice + (Settings(c).call_type == kSelCall ? 1 : 0));
}
std::string UnmuteValue(const Ctx& c) {
  return ChoiceText(c.choices, kPageUnmuteChoice + (Settings(c).unmute_condition != 0 ? 1 : 0));
}
std::string QualifyValue(const Ctx& c) {
  return Flag(c, Settings(c).qualify_message);
}
std::string AcknowledgeValue(const Ctx& c) {
  return Flag(c, Settings(c).tone_acknowledge);
}
std::string AckDurationValue(const Ctx& c) {
  return AckDurationText(Settings(c).ack_duration);
}
std::string AckFrequencyValue(const Ctx& c) {
  return AckFrequencyText(Settings(c).ack_frequency);
}
std::string ChannelSenseValue(const Ctx& c) {
  return Flag(c, Settings(c).channel_sense);
}
std::string AckPretimeValue(const Ctx& c) {
  return AckPretimeText(Settings(c).ack_pretime);
}
std::string AckStripValue(const Ctx& c) {
  return Flag(c, Settings(c).ack_strip);
}

// A SelCall has an unmute condition, a Call Alert a tone acknowledge, and the acknowledge's own
// settings are there while it is on.
int WithSelCall(const Ctx& c) {
  return Settings(c).call_type == kSelCall ? kEdit : kHidden;
}
int WithCallAlert(const Ctx& c) {
  return Settings(c).call_type != kSelCall ? kEdit : kHidden;
}
// Goes through WithCallAlert, so a SelCall hides these settings whatever the acknowledge flag
// holds.
int WithAcknowledge(const Ctx& c) {
  return WithCallAlert(c) == kEdit && Settings(c).tone_acknowledge != 0 ? kEdit : kHidden;
}
// ACK PRETIME and ACK STRIP TQ/DTQ are carried as they are and never shown.
int Never(const Ctx&) {
  return kHidden;
}

shell::FieldDescriptor Look(std::string_view label, int pad, int column, int row, int access,
                            bool typing, int first_choice, int last_choice, shell::Prompt prompt,
                            shell::Topic help_topic) {
  return EditorLook(label, pad, column, row, access, typing, first_choice, last_choice, prompt,
                    help_topic);
}

const std::array<PageToneRow, kPageToneFieldCount>& Table() {
  static const std::array<PageToneRow, kPageToneFieldCount> table = {{
      {.id = kIdHeading,
       .look = Look("INDIVIDUAL/GROUP ID", 0, 4, 6, kShown, false, 0, 0, shell::prompt::kClear,
                    shell::topic::kPageToneTones)},
      {.id = kToneA,
       .look = Look("TONE A (Hz)", 22, 6, 7, kEdit, true, 0, 0, shell::prompt::kEnterValue,
                    shell::topic::kPageToneTones),
       .fill = ToneAValue,
       .check = CheckPageTone<kToneA>},
      {.id = kToneB,
       .look = Look("TONE B (Hz)", 22, 6, 8, kEdit, true, 0, 0, shell::prompt::kEnterValue,
                    shell::topic::kPageToneTones),
       .fill = ToneBValue,
       .check = CheckPageTone<kToneB>},
      {.id = kToneC,
       .look = Look("TONE C (Hz)", 22, 6, 9, kEdit, true, 0, 0, shell::prompt::kEnterValue,
                    shell::topic::kPageToneTones),
       .fill = ToneCValue,
       .check = CheckPageTone<kToneC>},
      {.id = kCallFormat,
       .look =
           Look("CALL FORMAT", 16, 6, 11, kEdit, false, kCallFormatChoice, kCallFormatChoice + 7,
                shell::prompt::kArrowsToAdjust, shell::topic::kPageCallFormat),
       .fill = CallFormatValue,
       .check = CheckPageChoice<kCallFormat>,
       .step = StepPageChoice<kCallFormat>},
      {.id = kCallType,
       .look = Look("CALL TYPE", 20, 6, 12, kEdit, false, kCallTypeChoice, kCallTypeChoice + 1,
                    shell::prompt::kArrowsToAdjust, shell::topic::kPageCallType),
       .fill = CallTypeValue,
       .check = CheckPageChoice<kCallType>,
       .step = StepPageChoice<kCallType>},
      {.id = kPageUnmute,
       .look =
           Look("UNMUTE CONDITION", 21, 6, 13, kHidden, false, kPageUnmuteChoice,
                kPageUnmuteChoice + 1, shell::prompt::kArrowsToAdjust, shell::topic::kPageUnmute),
       .fill = UnmuteValue,
       .access = WithSelCall,
       .check = CheckPageChoice<kPageUnmute>,
       .step = StepPageChoice<kPageUnmute>},
      {.id = kQualifyMessage,
       .look = Look("QUALIFY MESSAGE WITH TQ/DTQ", 30, 6, 14, kEdit, false, 1, 2,
                    shell::prompt::kArrowsToEnable, shell::topic::kPageUnmute),
       .fill = QualifyValue,
       .check = CheckPageChoice<kQualifyMessage>,
       .step = StepPageChoice<kQualifyMessage>},
      {.id = kToneAcknowledge,
       .look = Look("TONE ACKNOWLEDGE", 24, 40, 6, kEdit, false, 1, 2,
                    shell::prompt::kArrowsToEnable, shell::topic::kPageAcknowledge),
       .fill = AcknowledgeValue,
       .access = WithCallAlert,
       .check = CheckPageChoice<kToneAcknowledge>,
       .step = StepPageChoice<kToneAcknowledge>},
      {.id = kAckDuration,
       .look = Look("ACK DURATION (sec)", 27, 42, 7, kHidden, true, 0, 0,
                    shell::prompt::kPlaceholder64, shell::topic::kPageAcknowledge),
       .fill = AckDurationValue,
       .access = WithAcknowledge,
       .check = CheckAckDuration,
       .step = StepAckDuration},
      {.id = kPageAckFrequency,
       .look = Look("ACK FREQUENCY (Hz)", 26, 42, 8, kHidden, true, 0, 0,
                    shell::prompt::kPlaceholder64, shell::topic::kPageAcknowledge),
       .fill = AckFrequencyValue,
       .access = WithAcknowledge,
       .check = CheckAckFrequency,
       .step = StepAckFrequency},
      {.id = kChannelSense,
       .look = Look("CHANNEL SENSE", 22, 42, 9, kHidden, false, 1, 2,
                    shell::prompt::kArrowsToEnable, shell::topic::kPageChannelSense),
       .fill = ChannelSenseValue,
       .access = WithAcknowledge,
       .check = CheckPageChoice<kChannelSense>,
       .step = StepPageChoice<kChannelSense>},
      {.id = kAckPretime,
       .look = Look("ACK PRETIME (sec)", 27, 42, 10, kHidden, true, 0, 0,
                    shell::prompt::kPlaceholder64, shell::topic::kPageAckPretime),
       .fill = AckPretimeValue,
       .access = Never,
       .check = CheckAckPretime,
       .step = StepAckPretime},
      {.id = kAckStrip,
       .look = Look("ACK STRIP TQ/DTQ", 22, 42, 11, kHidden, false, 1, 2,
                    shell::prompt::kArrowsToEnable, shell::topic::kPageAckPretime),
       .fill = AckStripValue,
       .access = Never,
       .check = CheckPageChoice<kAckStrip>,
       .step = StepPageChoice<kAckStrip>},
  }};
  return table;
}

}  // namespace

// The group constants count from 1, so an entry put in shifts the groups behind it. A setting is
// its text's offset within its group: call format 3 is entry 3 + 3 = 6, "A-B/LONG B". Leading
// blanks bring the texts of a group to one width.
shell::ChoiceList PageToneChoices() {
  return {"Disabled",       " Enabled",       "           A-B", "       A-B/A-C", "       A-B/C-B",
          "    A-B/LONG B", "    A-B/LONG C", "A-B/A-C/LONG C", "  A-B/LONG B/C", "A-B/A-C/LG B/C",
          "Call Alert",     "   SelCall",     " TQ Or ID",      "TQ And ID"};
}

std::span<const PageToneRow> PageToneFieldTable() {
  return Table();
}

// Without this a bad code would show as a value that its own check refuses: duration 9 gives 9 x
// 0.5 = 4.5 s, above the 3.5 s limit. The flags and the call type need no repair, since their
// readers sort every value into one of two cases.
void RepairPageToneSettings(PageToneSettings& s) {
  if (!ValidWord(s.tone_a)) s.tone_a = kDefaultToneA;
  if (!ValidWord(s.tone_b)) s.tone_b = kDefaultToneB;
  if (s.call_format > kLastCallFormat) s.call_format = 0;
  if (s.ack_duration > kLongestAck) s.ack_duration = kDefaultAckSetting;
  if (s.ack_frequency > kHighestAckFrequency) s.ack_frequency = kDefaultAckSetting;
  if (s.ack_pretime > kLongestPretime) s.ack_pretime = 0;
}

// Clears the setting that the current call type hides, so that no unseen value stays behind. Going
// from Call Alert to SelCall and back therefore leaves the acknowledge disabled, while its
// duration and frequency are kept.
void SettlePageToneSettings(PageToneSettings& s) {
  if (s.call_type == kSelCall) {
    s.tone_acknowledge = 0;
  } else {
    s.unmute_condition = 0;
  }
}

// The shown text is what CheckPageTone reads back, so it may not exceed the 2470.0 Hz accepted
// there.
std::string PageToneText(std::uint16_t word) {
  if (!ValidWord(word)) return FormatText("%6.1f", 0.0);
  // The highest tone's word (787) stands for 2470.0 Hz, as it is typed.
  return FormatText("%6.1f", std::min(codeplug::PageToneHzOfWord(word), 2470.0));
}

}  // namespace zn::editor

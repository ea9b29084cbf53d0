// The fields of the SINGLETONE SIGNALING OPTIONS screen: the tone's duration and pretime, the
// talk inhibit alert tone, the tone display and the nine tones, with their shown forms.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum SingleToneField : int {
  kToneDuration = 1,
  kTonePretime = 2,
  kTalkInhibitTone = 3,
  kToneDisplay = 4,
  kFirstTone = 5,  // tones 1 to 9 are fields 5 to 13
};
inline constexpr int kSingleToneFieldCount = 13;
inline constexpr int kSingleToneCount = 9;

// 1 "Disabled", 2 " Enabled", 3 "OFF", 4 " OFF", 5 "OFF ", 6 "TST", 7 "NO TONE".
shell::ChoiceList SingleToneChoices();

struct SingleToneContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = SingleToneChoices();
};
using SingleToneRow = shell::FieldRow<SingleToneContext>;

std::span<const SingleToneRow> SingleToneFieldTable();

// Settings out of range come back to the defaults: a duration of 0 or 17 to 254 is 2.0 s, a
// pretime above 16 off, tone 1 outside its codes 1000 Hz, another tone outside them none.
void RepairSingleToneSettings(codeplug::SingleToneSettings& s);

// Shown forms.
inline constexpr std::uint16_t kTestDuration = 255;  // "TST"
std::string DurationText(int code);  // "TST" or the seconds, one decimal, 3 characters
std::string PretimeText(int code);   // " OFF" or the seconds, two decimals, 4 characters
std::string ToneText(int code);      // "NO TONE" or the Hz right-aligned in 7

}  // namespace zn::editor

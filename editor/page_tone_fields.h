// The fields of the PAGE TONE II SIGNALING OPTIONS screen: tones A, B and C, the call format and
// type, the unmute condition and qualify message, and the tone acknowledge with its settings,
// with their shown forms and the rules that show them.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum PageToneField : int {
  kIdHeading = 1,
  kToneA = 2,
  kToneB = 3,
  kToneC = 4,
  kCallFormat = 5,
  kCallType = 6,
  kPageUnmute = 7,
  kQualifyMessage = 8,
  kToneAcknowledge = 9,
  kAckDuration = 10,
  kPageAckFrequency = 11,
  kChannelSense = 12,
  kAckPretime = 13,
  kAckStrip = 14,
};
inline constexpr int kPageToneFieldCount = 14;

// 1 "Disabled", 2 " Enabled", 3 to 10 the call formats 0 to 7, 11 "Call Alert", 12 "   SelCall",
// 13 " TQ Or ID", 14 "TQ And ID".
inline constexpr int kPageFlagChoice = 1;
inline constexpr int kCallFormatChoice = 3;
inline constexpr int kCallTypeChoice = 11;
inline constexpr int kPageUnmuteChoice = 13;
shell::ChoiceList PageToneChoices();

struct PageToneContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = PageToneChoices();
};
using PageToneRow = shell::FieldRow<PageToneContext>;

std::span<const PageToneRow> PageToneFieldTable();

// Settings out of range on opening: tones A and B to the default tones, the call format to A-B,
// ack duration 2.0 s, ack frequency 900 Hz, ack pretime 0. Tone C is kept (it shows as 0.0).
void RepairPageToneSettings(codeplug::PageToneSettings& s);
// Before the fields are filled: a SelCall sends no tone acknowledge, a Call Alert has no
// unmute condition.
void SettlePageToneSettings(codeplug::PageToneSettings& s);

// A tone word as the screen shows it: Hz with one decimal, right-aligned in 6; the highest tone
// is 2470.0 (word 787), and a word outside 787 to 6750 shows "0.0".
std::string PageToneText(std::uint16_t word);

}  // namespace zn::editor

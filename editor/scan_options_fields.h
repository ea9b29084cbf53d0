// The fields of the RADIO-WIDE SCAN OPTIONS screen: how the non-priority and priority modes are
// chosen, the priority and carrier-squelch options, and the receive and transmit hangtimes.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum ScanOptionsField : int {
  kChannelScanHeading = 1,
  kNonPriorityModes = 2,
  kPriorityMode = 3,
  kPrioritySampleRate = 4,
  kPriorityAlertTone = 5,
  kCarrierSquelchScan = 6,
  kHangUpBoxOperation = 7,
  kMinimumHoleSize = 8,
  kScanSerialNumber = 9,
  kRxHangtime = 10,
  kTxHangtime = 11,
};
inline constexpr int kScanOptionsFieldCount = 11;

// Choices: 1 "Disabled" and 2 " Enabled", 3-4 the non-priority modes, 5-6 the priority mode,
// 7-8 the hang-up box operation, 9-10 the sample rate. A flag shows choice first + flag.
inline constexpr int kScanFlagChoice = 1;
inline constexpr int kNonPriorityChoice = 3;
inline constexpr int kPriorityModeChoice = 5;
inline constexpr int kHangUpBoxChoice = 7;
inline constexpr int kSampleRateChoice = 9;
shell::ChoiceList ScanOptionsChoices();

struct ScanOptionsContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = ScanOptionsChoices();
};
using ScanOptionsRow = shell::FieldRow<ScanOptionsContext>;

// The screen's 11 fields. On a model of class 0 the model decides NON-PRIORITY MODES and
// PRIORITY MODE: they are shown view-only, with no choices to step through.
std::span<const ScanOptionsRow> ScanOptionsFieldTable(int model_class);

// A hangtime in quarter seconds as the screen shows it: "Disabled", or seconds with two decimals
// right-aligned in 8 characters.
std::string HangtimeText(int quarter_seconds);

}  // namespace zn::editor

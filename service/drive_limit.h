// The DRIVE LIMIT MENU and RF DRIVE LIMIT CALIBRATION: a guide through the hardware adjustment of
// the amplifier's drive-limit pot while the transmitter is keyed, with the 90-watt preset of the
// 75 W VHF amplifier through the power calibration screen.
#pragma once

#include <span>
#include <string_view>

#include "codeplug/model_table.h"
#include "service/service_radio.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::service {

enum class DriveGuide { kSixStep, kEightStep };

// F8 of the menu and of the power-amplifier procedure: the eight-step guide with the 90-watt
// preset on a VHF radio (ranges 5 and 6), the six-step guide otherwise.
DriveGuide SeventyFiveWattGuide(codeplug::RangeCode range_code);
// The test point the guide keys on: point 1 (0) on low band, point 16 (15) otherwise.
int DriveLimitTestPoint(codeplug::RangeCode range_code);

struct GuideLine {
  int row;
  std::string_view text;
};
std::span<const GuideLine> GuideLines(DriveGuide guide);

// Each returns what it did for the key that opened it.
shell::KeyDone DriveLimitMenu(shell::RunState& rs, ServiceRadio& radio,
                              shell::KeyBarSet caller_set);
shell::KeyDone CalibrateDriveLimit(shell::RunState& rs, ServiceRadio& radio,
                                   shell::KeyBarSet caller_set, DriveGuide guide);

}  // namespace zn::service

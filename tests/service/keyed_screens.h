// Every screen that keys the transmitter, as the table test and the campaign open them: how to
// run it, the keys that lead to its keyed state and the box it shows while keyed.
#pragma once

#include <vector>

#include "platform/keys.h"
#include "service/adjustment_screen.h"
#include "service/calibration_screen.h"
#include "service/drive_limit.h"
#include "service/service_radio.h"
#include "service/total_deviation_screen.h"
#include "shell/run_state.h"

namespace zn::testing {

inline constexpr shell::KeyBarSet kCallerSet{3};

struct ScreenCase {
  const char* name;
  void (*run)(shell::RunState&, service::ServiceRadio&);
  std::vector<platform::BiosKey> before;  // keys before F6 (box 50, the guide's F9)
  // The box this screen shows while keyed, and the keys that open it; none: the help refusal.
  std::vector<platform::BiosKey> open_box;
  const char* box_text;
  bool has_passes;  // keyed writes on each pass, which a bus failure strikes
};

// The ALIGNMENT MENU opens TX POWER with its over-power warning.
template <service::Adjustment kKind>
void Adjust(shell::RunState& rs, service::ServiceRadio& r) {
  service::RunAdjustment(rs, r, kKind, kKind == service::Adjustment::kTxPower, kCallerSet);
}
template <service::DriveGuide kGuide>
void Guide(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateDriveLimit(rs, r, kCallerSet, kGuide);
}
template <service::ToneSquelch kKind>
void TotalDeviation(shell::RunState& rs, service::ServiceRadio& r) {
  service::SetTotalDeviation(rs, r, kCallerSet, kKind);
}
inline void PowerCalibration(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateTxPower(rs, r, kCallerSet);
}
inline void DeviationCalibration(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateDeviation(rs, r, kCallerSet);
}

inline constexpr platform::BiosKey kUp = platform::Extended(platform::scan::kUp);
inline constexpr platform::BiosKey kF1 = platform::FunctionKey(1);
inline constexpr platform::BiosKey kF2 = platform::FunctionKey(2);
inline constexpr platform::BiosKey kF6 = platform::FunctionKey(6);
inline constexpr platform::BiosKey kF8 = platform::FunctionKey(8);
inline constexpr platform::BiosKey kF9 = platform::FunctionKey(9);
inline constexpr platform::BiosKey kF10 = platform::FunctionKey(10);

inline const ScreenCase kScreens[] = {
    {"TxPower",
     Adjust<service::Adjustment::kTxPower>,
     {},
     {kUp, kUp, kUp, kUp, kUp},
     "Msg 25 line 1",
     true},
    {"Deviation", Adjust<service::Adjustment::kDeviation>, {}, {}, nullptr, true},
    {"Warp", Adjust<service::Adjustment::kWarp>, {kF2}, {}, nullptr, true},
    {"TxPowerCalibration", PowerCalibration, {}, {}, nullptr, true},
    // The 90-watt preset opened from the eight-step guide, whose block it works on.
    {"TxPowerCalibration90W",
     Guide<service::DriveGuide::kEightStep>,
     {kF9},
     {kF8},
     "Msg 51 line 1",
     true},
    {"TxDeviationCalibration", DeviationCalibration, {}, {}, nullptr, true},
    {"TqDeviation", TotalDeviation<service::ToneSquelch::kTq>, {}, {}, nullptr, true},
    {"DtqDeviation", TotalDeviation<service::ToneSquelch::kDtq>, {}, {}, nullptr, true},
    {"SixStepDriveLimit", Guide<service::DriveGuide::kSixStep>, {}, {}, nullptr, false},
    {"EightStepDriveLimit", Guide<service::DriveGuide::kEightStep>, {}, {}, nullptr, false},
};

}  // namespace zn::testing

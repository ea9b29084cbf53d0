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

inline constexpr int kCallerSet = 3;

struct ScreenCase {
  const char* name;
  void (*run)(shell::RunState&, service::ServiceRadio&);
  std::vector<platform::BiosKey> before;  // keys before F6 (box 50, the guide's F9)
  // The box this screen shows while keyed, and the keys that open it; none: the help refusal.
  std::vector<platform::BiosKey> open_box;
  const char* box_text;
  bool has_passes;  // keyed writes on each pass, which a bus failure strikes
};

inline void TxPower(shell::RunState& rs, service::ServiceRadio& r) {
  service::RunAdjustment(rs, r, service::Adjustment::kTxPower, true, kCallerSet);
}
inline void Deviation(shell::RunState& rs, service::ServiceRadio& r) {
  service::RunAdjustment(rs, r, service::Adjustment::kDeviation, false, kCallerSet);
}
inline void Warp(shell::RunState& rs, service::ServiceRadio& r) {
  service::RunAdjustment(rs, r, service::Adjustment::kWarp, false, kCallerSet);
}
inline void PowerCalibration(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateTxPower(rs, r, kCallerSet);
}
inline void SixStepGuide(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateDriveLimit(rs, r, kCallerSet, service::DriveGuide::kSixStep);
}
inline void EightStepGuide(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateDriveLimit(rs, r, kCallerSet, service::DriveGuide::kEightStep);
}
inline void DeviationCalibration(shell::RunState& rs, service::ServiceRadio& r) {
  service::CalibrateDeviation(rs, r, kCallerSet);
}
inline void Tq(shell::RunState& rs, service::ServiceRadio& r) {
  service::SetTotalDeviation(rs, r, kCallerSet, service::ToneSquelch::kTq);
}
inline void Dtq(shell::RunState& rs, service::ServiceRadio& r) {
  service::SetTotalDeviation(rs, r, kCallerSet, service::ToneSquelch::kDtq);
}

inline constexpr platform::BiosKey kUp = platform::Extended(platform::scan::kUp);
inline constexpr platform::BiosKey kF1 = platform::FunctionKey(1);
inline constexpr platform::BiosKey kF2 = platform::FunctionKey(2);
inline constexpr platform::BiosKey kF6 = platform::FunctionKey(6);
inline constexpr platform::BiosKey kF8 = platform::FunctionKey(8);
inline constexpr platform::BiosKey kF9 = platform::FunctionKey(9);
inline constexpr platform::BiosKey kF10 = platform::FunctionKey(10);

inline const ScreenCase kScreens[] = {
    {"TxPower", TxPower, {}, {kUp, kUp, kUp, kUp, kUp}, "Msg 25 line 1", true},
    {"Deviation", Deviation, {}, {}, nullptr, true},
    {"Warp", Warp, {kF2}, {}, nullptr, true},
    {"TxPowerCalibration", PowerCalibration, {}, {}, nullptr, true},
    // The 90-watt preset opened from the eight-step guide, whose block it works on.
    {"TxPowerCalibration90W", EightStepGuide, {kF9}, {kF8}, "Msg 51 line 1", true},
    {"TxDeviationCalibration", DeviationCalibration, {}, {}, nullptr, true},
    {"TqDeviation", Tq, {}, {}, nullptr, true},
    {"DtqDeviation", Dtq, {}, {}, nullptr, true},
    {"SixStepDriveLimit", SixStepGuide, {}, {}, nullptr, false},
    {"EightStepDriveLimit", EightStepGuide, {}, {}, nullptr, false},
};

}  // namespace zn::testing

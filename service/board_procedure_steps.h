// The two board replacement procedures as tables: the numbered lines the screen shows, which key
// each due step takes, what it opens, the step that follows (a low-power radio skips the drive
// limit), and the help topic while it is due.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shell/catalogue/help_topics.h"
#include "shell/key_code.h"

namespace zn::service {

enum class Procedure { kLogicBoard, kPowerAmplifier };

// What a due step opens.
enum class StepAction {
  kCrystalData,
  kTxPower,
  kWarp,
  kPowerCalibration,
  kDeviationCalibration,
  kTqDeviation,
  kDtqDeviation,
  kDriveLimitMenu,
  kDriveLimit75,   // the 75 W amplifier's guide (the eight-step one on VHF)
  kDriveLimit100,  // the six-step guide
};

struct ProcedureStep {
  int step;
  shell::KeyCode key;
  StepAction action;
  int next;
  int next_low_power;
};

// A low-power radio: "6" or "9" as the model number's second character.
bool IsLowPowerModel(std::string_view model_number);

// The step of `procedure` that `key` runs while `step` is due; nothing for any other key.
const ProcedureStep* DueStep(Procedure procedure, int step, shell::KeyCode key);
// The first step (2), the last step (10 or 4), and the help topic while `step` is due.
inline constexpr int kFirstDueStep = 2;
int LastStep(Procedure procedure);
shell::Topic StepHelpTopic(Procedure procedure, int step);

// A line of the screen at its body row.
struct ProcedureLine {
  int row;
  std::string_view text;
};
// The lines as the screen shows them (the step lines of the LOGIC or RF procedure on rows 5 to 14
// under "Step" on row 4; the seven or six lines of the power amplifier on rows 5 to 11).
std::vector<ProcedureLine> ProcedureLines(Procedure procedure, bool low_power);
// The rows highlighted while `step` is due.
std::vector<int> HighlightedRows(Procedure procedure, bool low_power, int step);

}  // namespace zn::service

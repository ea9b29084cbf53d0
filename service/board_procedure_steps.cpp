/*
 * Describes both procedures as constant tables and answers questions about them: which row a key
 * selects, what text stands on which row, which rows to highlight and which help topic applies.
 * Nothing here remembers progress; the caller keeps the due step and passes it in, with the
 * low-power flag where it matters. Step numbers, line texts and the row arithmetic depend on one
 * another, so inserting a step means changing the steps, topics, lines, last step and highlighted
 * rows together.
 */
#include "service/board_procedure_steps.h"

#include <array>

namespace zn::service {
namespace {

// Each row gives step, key, action, next step and next step on a low-power radio. The last two
// differ only at step 8, where a low-power radio goes to 10 and never has the drive limit due.
constexpr std::array<ProcedureStep, 8> kLogicSteps = {{
    {2, shell::KeyF2, StepAction::kCrystalData, 3, 3},
    {3, shell::KeyF3, StepAction::kTxPower, 4, 4},
    {4, shell::KeyF4, StepAction::kWarp, 5, 5},
    {5, shell::KeyF5, StepAction::kPowerCalibration, 6, 6},
    {6, shell::KeyF6, StepAction::kDeviationCalibration, 7, 7},
    {7, shell::KeyF7, StepAction::kTqDeviation, 8, 8},
    {8, shell::KeyF8, StepAction::kDtqDeviation, 9, 10},
    {9, shell::KeyF9, StepAction::kDriveLimitMenu, 10, 10},
}};
// Step 3 has two rows, so either F8 or F9 is accepted and both lead to 4. A low-power radio goes
// from 2 straight to 4.
constexpr std::array<ProcedureStep, 3> kAmplifierSteps = {{
    {2, shell::KeyF5, StepAction::kPowerCalibration, 3, 4},
    {3, shell::KeyF8, StepAction::kDriveLimit75, 4, 4},
    {3, shell::KeyF9, StepAction::kDriveLimit100, 4, 4},
}};

struct StepTopic {
  int step;
  shell::Topic topic;
};
// Step 10 has a topic although it has no row in kLogicSteps, so help still works once the
// procedure is complete.
constexpr std::array<StepTopic, 9> kLogicTopics = {{
    {2, shell::topic::kCrystalData},
    {3, shell::topic::kPowerAdjustment},
    {4, shell::topic::kWarpAdjustment},
    {5, shell::topic::kPowerCalibration},
    {6, shell::topic::kDeviationCalibration},
    {7, shell::topic::kTqDeviation},
    {8, shell::topic::kDtqDeviation},
    {9, shell::topic::kDriveLimit},
    {10, shell::topic::kLogicBoardDone},
}};
constexpr std::array<StepTopic, 3> kAmplifierTopics = {{{2, shell::topic::kPowerCalibration},
                                                        {3, shell::topic::kDriveLimit},
                                                        {4, shell::topic::kAmplifierDone}}};

// Entry i is the line of step i + 1; ProcedureLines and HighlightedRows both rely on that order.
constexpr std::array<std::string_view, 10> kLogicLines = {
    " 1     Refer to Your Service Manual for Additional Information.",
    " 2     Press F2 to Enter REFERENCE CRYSTAL DATA.",
    " 3     Press F3 to Set TX POWER.",
    " 4     Press F4 to WARP REFERENCE FREQUENCY.",
    " 5     Press F5 to Set TX POWER CALIBRATION.",
    " 6     Press F6 to Set TX DEVIATION CALIBRATION.",
    " 7     Press F7 to Set TOTAL DEVIATION w/TQ.",
    " 8     Press F8 to Set TOTAL DEVIATION w/DTQ.",
    " 9     Press F9 to Set TX DRIVE LIMIT CALIBRATION.",
    "10     EXIT Service Menus and Enter GET/SAVE to Archive Data.",
};
constexpr std::string_view kLogicLowPowerNine =
    " 9     (Low Power Radio - TX DRIVE LIMIT CAL not required)";
constexpr int kLogicStepRow = 4;

// The two heading lines take rows 5 and 6 here, which puts step 2 on row 8.
constexpr std::array<std::string_view, 4> kAmplifierHead = {
    "Step",
    "---- ",
    " 1     Refer to Your Service Manual for Additional Information.",
    " 2     Press F5 To Set TX POWER CALIBRATION.",
};
constexpr std::array<std::string_view, 2> kAmplifierLowPowerTail = {
    " 3     (Low Power Radio - TX RF DRIVE LIMIT CAL not required)",
    " 4     EXIT Service Menus and Enter GET/SAVE to Archive Data",
};
// Step 3 spans two lines, one for each key, which pushes step 4 down to row 11.
constexpr std::array<std::string_view, 3> kAmplifierTail = {
    " 3     Press F9 To Set 100W TX RF DRIVE LIMIT CALIBRATION OR",
    "       Press F8 To Set 75W (H518) TX RF DRIVE LIMIT CALIBRATION.",
    " 4     EXIT Service Menus and Enter GET/SAVE to Archive Data",
};
constexpr int kFirstLineRow = 5;

// A span lets callers walk either table despite their different lengths; it refers to static data
// and stays valid.
std::span<const ProcedureStep> StepsOf(Procedure p) {
  if (p == Procedure::kLogicBoard) return kLogicSteps;
  return kAmplifierSteps;
}

}  // namespace

// The length test guards the index, so an empty or one-character model number counts as not low
// power.
bool IsLowPowerModel(std::string_view model_number) {
  return model_number.size() >= 2 && (model_number[1] == '6' || model_number[1] == '9');
}

// Both step and key must match, so a key works only while its own step is due. The last step has
// no row and yields null for every key. The pointer refers to a static table and is not to be
// freed.
const ProcedureStep* DueStep(Procedure procedure, int step, shell::KeyCode key) {
  for (const ProcedureStep& s : StepsOf(procedure)) {
    if (s.step == step && s.key == key) return &s;
  }
  return nullptr;
}

// These must equal the final next values of the step tables, or the completion box would not
// appear at the end.
int LastStep(Procedure procedure) {
  return procedure == Procedure::kLogicBoard ? 10 : 4;
}

shell::Topic StepHelpTopic(Procedure procedure, int step) {
  const std::span<const StepTopic> topics = procedure == Procedure::kLogicBoard
                                                ? std::span<const StepTopic>(kLogicTopics)
                                                : std::span<const StepTopic>(kAmplifierTopics);
  for (const StepTopic& t : topics) {
    if (t.step == step) return t.topic;
  }
  return shell::topic::kNone;
}

std::vector<ProcedureLine> ProcedureLines(Procedure procedure, bool low_power) {
  std::vector<ProcedureLine> lines;
  if (procedure == Procedure::kLogicBoard) {
    lines.push_back({kLogicStepRow, "Step"});
    for (std::size_t i = 0; i < kLogicLines.size(); ++i) {
      // Index 8 is the line of step 9, the only one whose wording depends on the radio.
      const std::string_view text = i == 8 && low_power ? kLogicLowPowerNine : kLogicLines[i];
      lines.push_back({kFirstLineRow + static_cast<int>(i), text});
    }
    return lines;
  }
  // The head fills rows 5 to 8, and the tail then takes rows 9 and 10 for low power or 9 to 11
  // otherwise.
  int row = kFirstLineRow;
  for (std::string_view text : kAmplifierHead) lines.push_back({row++, text});
  if (low_power) {
    for (std::string_view text : kAmplifierLowPowerTail) lines.push_back({row++, text});
  } else {
    for (std::string_view text : kAmplifierTail) lines.push_back({row++, text});
  }
  return lines;
}

std::vector<int> HighlightedRows(Procedure procedure, bool low_power, int step) {
  // The braces build a vector of one row, not a vector of that length. Step 2 gives row 6, where
  // ProcedureLines puts entry 1.
  if (procedure == Procedure::kLogicBoard) return {step + 4};
  std::vector<int> rows;
  // Low power has one row per step: 2, 3 and 4 give 8, 9 and 10. Otherwise step 3 gives both 9 and
  // 10, and step 4 gives only 11; without the test for 4, the F8 line on row 10 would light up as
  // well.
  if (low_power || step != 4) rows.push_back(step + 6);
  if (!low_power && step >= 3) rows.push_back(step + 7);
  return rows;
}

}  // namespace zn::service

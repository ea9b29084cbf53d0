/*
 * Carries one calibration visit through the radio and holds its state: the block, the points
 * formed from it, the current point and the changed and programmed marks. Open comes first, since
 * it forms the points that the keyed writes and Program work from. Edits go to the points alone,
 * and the block takes them only when Program rebases and writes it. Keying, de-keying and putting
 * the power flags back go through the visit, whose answer decides whether Program and MayLeave go
 * on.
 */
#include "service/calibration_session.h"

#include "service/adjustment_rules.h"
#include "service/alignment_transfer.h"
#include "service/calibration_point.h"
#include "service/test_point.h"
#include "shell/catalogue/boxes.h"
#include "shell/message_box.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr std::uint8_t kAdjustingFlag = 0xFF;
constexpr std::uint16_t kFlagsAddress = AlignmentAddress(kPowerAdjustFlagsOffset);
constexpr int kLastPoint = kCalibrationPoints - 1;

// The 90-watt mode leaves the connection up, because the drive-limit guide that opened it carries
// on with its own visit.
KeyedScreen ScreenOf(Calibration kind, bool ninety_watts) {
  // The power calibration stays out of a fresh service mode: it would reload the registers.
  return {.row = kCalibrationIndicatorRow,
          .after_dekey =
              kind == Calibration::kPower ? AfterDekey::kStay : AfterDekey::kEnterServiceMode,
          .ends_connection = !ninety_watts};
}

// The power is being adjusted: bytes 5 and 6 read FFh in the radio until the way out.
constexpr RadioWrite kPowerFlags[] = {Memory(kFlagsAddress, kAdjustingFlag),
                                      Memory(kFlagsAddress + 1, kAdjustingFlag)};

}  // namespace

CalibrationSession::CalibrationSession(shell::RunState& rs, ServiceRadio& radio, Calibration kind,
                                       const AlignmentBlock* ninety_watt_block)
    : rs_(rs),
      radio_(radio),
      kind_(kind),
      ninety_watts_(ninety_watt_block != nullptr),
      visit_(rs, radio, ScreenOf(kind, ninety_watt_block != nullptr), 0) {
  if (ninety_watt_block != nullptr) block_ = *ninety_watt_block;
}

bool CalibrationSession::Open() {
  if (!ninety_watts_ && ReadAlignmentBlock(radio_, block_) != BusStatus::kOk) return false;
  if (kind_ == Calibration::kPower) {
    const std::uint8_t five = block_.at(kPowerAdjustFlagsOffset);
    const std::uint8_t six = block_.at(kPowerAdjustFlagsOffset + 1);
    // The stored bytes are handed over before FFh is sent, so a send that fails partway still
    // leaves the visit knowing what to put back.
    visit_.SetRestore({{kFlagsAddress, five, five}, {kFlagsAddress + 1, six, six}});
    if (!visit_.Send(kPowerFlags)) return false;
  }
  if (SelectTestPoint(radio_, TestPointMode::kMode2, 0) != BusStatus::kOk) return false;
  points_ = FormPoints(block_, kind_);
  current_ = ninety_watts_ ? kLastPoint : 0;
  visit_.set_point(current_);
  return visit_.ShowOff();
}

void CalibrationSession::KeyedPass() {
  if (kind_ == Calibration::kPower) {
    const RadioWrite power[] = {kCommand33, Value(kTransmitPowerAddress, value()), kCommand33};
    visit_.Pass(power);
    return;
  }
  // This screen edits deviation only, so the power comes from the block's set value and not from
  // the points.
  const RadioWrite deviation[] = {kCommand33, Value(kTransmitDeviationAddress, value()),
                                  Value(kTransmitPowerAddress, block_.at(kPowerSetOffset)),
                                  kCommand33};
  visit_.Pass(deviation);
}

void CalibrationSession::ToggleTransmitter() {
  if (visit_.keyed()) {
    visit_.Dekey();
    return;
  }
  // Open selects test point 0 even in the 90-watt mode, where the current point is index 15, so
  // the point is selected again before keying.
  if (SelectCalibrationPoint(radio_, current_) != BusStatus::kOk) return;
  if (kind_ == Calibration::kPower) {
    visit_.Key();
    return;
  }
  std::vector<RadioWrite> on_keying = {Value(kTransmitDeviationAddress, value())};
  for (int i = 0; i < kDeviationClearCount; ++i) {
    on_keying.push_back(Value(static_cast<std::uint16_t>(kDeviationClearFirst + i), 0));
  }
  on_keying.push_back(kCommand33);
  visit_.Key(on_keying);
}

void CalibrationSession::SetValue(int value) {
  points_[static_cast<std::size_t>(current_)] = value;
  changed_ = true;
}

void CalibrationSession::MoveTo(int point) {
  // Adding the count first makes a step down from 0 wrap: -1 becomes 15, and 16 becomes 0.
  current_ = (point + kCalibrationPoints) % kCalibrationPoints;
  SelectCalibrationPoint(radio_, current_);
  visit_.set_point(current_);
  visit_.Redraw();
}

bool CalibrationSession::Program() {
  if (ninety_watts_) {
    shell::ErrorMessageBox(rs_, shell::box::kNinetyWattsNotStored, shell::kBoxContinue);
    return false;
  }
  if (!visit_.Dekey()) return false;
  Rebase(points_, kind_, block_);
  // True is returned even when this write fails; programmed() tells the two apart, and after a
  // failure the visit still owes the restore.
  programmed_ = WriteAlignmentBlock(radio_, block_) == BusStatus::kOk;
  // The block still holds the stored bytes 5 and 6, so the write put them back too.
  if (programmed_) visit_.RestoreNotNeeded();
  return true;
}

bool CalibrationSession::MayLeave() {
  if (!visit_.Dekey()) return false;
  if (ninety_watts_ || !changed_) return true;
  return shell::ErrorMessageBox(rs_, shell::box::kValueNotProgrammed, shell::kBoxContinueAbort) ==
         shell::KeyF10;
}

}  // namespace zn::service

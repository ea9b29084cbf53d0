/*
 * Carries one power or deviation calibration from reading the alignment block to its closing
 * writes. Open fills block_ and forms points_ from it; SetValue and MoveTo then change points_ and
 * current_ but not block_, and KeyedPass sends the current value to the radio while the
 * transmitter is keyed. Program merely de-keys and sets programmed_, so the block is rebased and
 * written in Close, which the destructor runs when the caller has not.
 */
#include "service/calibration_session.h"

#include "platform/signals.h"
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
constexpr int kLastPoint = kCalibrationPoints - 1;

std::uint8_t Byte(int v) {
  return static_cast<std::uint8_t>(v);
}

AfterDekey DekeyOf(Calibration kind) {
  // The power calibration stays out of a fresh service mode: it would reload the registers.
  return kind == Calibration::kPower ? AfterDekey::kStay : AfterDekey::kEnterServiceMode;
}

}  // namespace

CalibrationSession::CalibrationSession(shell::RunState& rs, ServiceRadio& radio, Calibration kind,
                                       const AlignmentBlock* ninety_watt_block)
    : rs_(rs),
      radio_(radio),
      kind_(kind),
      ninety_watts_(ninety_watt_block != nullptr),
      transmitter_(rs, radio, kCalibrationIndicatorRow, 0, DekeyOf(kind)) {
  if (ninety_watt_block != nullptr) {
    block_ = *ninety_watt_block;
    block_read_ = true;
  }
}

CalibrationSession::~CalibrationSession() {
  if (closed_) return;
  const platform::TerminationDeferral deferral;
  // A destructor must not let an exception out, and both the de-key and the closing writes use the
  // bus, so a failure there ends here.
  try {
    if (transmitter_.keyed()) transmitter_.Dekey();
    Close();
  } catch (...) {
  }
}

bool CalibrationSession::SendPowerFlags() {
  link::BusLink& bus = radio_.bus;
  return bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset), kAdjustingFlag) ==
             BusStatus::kOk &&
         bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset + 1), kAdjustingFlag) ==
             BusStatus::kOk;
}

bool CalibrationSession::Open() {
  if (!ninety_watts_) {
    if (ReadAlignmentBlock(radio_, block_) != BusStatus::kOk) return false;
    block_read_ = true;
  }
  // If the second flag write fails, the first may already be in the radio; block_read_ is set by
  // now, so Close still puts both bytes back.
  if (kind_ == Calibration::kPower && !SendPowerFlags()) return false;
  if (SelectTestPoint(radio_, TestPointMode::kMode2, 0) != BusStatus::kOk) return false;
  points_ = FormPoints(block_, kind_);
  current_ = ninety_watts_ ? kLastPoint : 0;
  transmitter_.set_point(current_);
  return transmitter_.ShowOff();
}

void CalibrationSession::KeyedPass() {
  if (!transmitter_.keyed()) return;
  link::BusLink& bus = radio_.bus;
  // The value is written between two ServiceCommand33 calls; the first failure skips the rest of
  // the chain and goes to AfterFailure.
  bool sent = bus.ServiceCommand33() == BusStatus::kOk;
  if (kind_ == Calibration::kPower) {
    sent = sent && bus.WriteValue(kTransmitPowerAddress, Byte(value())) == BusStatus::kOk;
  } else {
    sent = sent && bus.WriteValue(kTransmitDeviationAddress, Byte(value())) == BusStatus::kOk &&
           bus.WriteValue(kTransmitPowerAddress, block_.at(kPowerSetOffset)) == BusStatus::kOk;
  }
  sent = sent && bus.ServiceCommand33() == BusStatus::kOk;
  if (!sent) transmitter_.AfterFailure();
}

void CalibrationSession::ToggleTransmitter() {
  if (transmitter_.keyed()) {
    transmitter_.Dekey();
    return;
  }
  // Open selects test point 0 even when the 90-watt mode starts at index 15, so the current point
  // is selected before keying.
  if (SelectCalibrationPoint(radio_, current_) != BusStatus::kOk) return;
  if (!transmitter_.Key() || kind_ != Calibration::kDeviation) return;
  link::BusLink& bus = radio_.bus;
  bool sent = bus.WriteValue(kTransmitDeviationAddress, Byte(value())) == BusStatus::kOk;
  for (int i = 0; sent && i < kDeviationClearCount; ++i) {
    sent =
        bus.WriteValue(static_cast<std::uint16_t>(kDeviationClearFirst + i), 0) == BusStatus::kOk;
  }
  sent = sent && bus.ServiceCommand33() == BusStatus::kOk;
  if (!sent) transmitter_.AfterFailure();
}

void CalibrationSession::SetValue(int value) {
  points_[static_cast<std::size_t>(current_)] = value;
  changed_ = true;
}

void CalibrationSession::MoveTo(int point) {
  // Wraps at both ends: -1 becomes (-1 + 16) % 16 = 15, and 16 becomes 0.
  current_ = (point + kCalibrationPoints) % kCalibrationPoints;
  SelectCalibrationPoint(radio_, current_);
  transmitter_.set_point(current_);
  transmitter_.Redraw();
}

bool CalibrationSession::Program() {
  if (ninety_watts_) {
    shell::ErrorMessageBox(rs_, shell::box::kNinetyWattsNotStored, shell::kBoxContinue);
    return false;
  }
  transmitter_.Dekey();
  programmed_ = true;
  return true;
}

bool CalibrationSession::MayLeave() {
  // De-keying comes before the question, so it has been done even if the operator then chooses to
  // stay.
  if (transmitter_.keyed()) transmitter_.Dekey();
  if (ninety_watts_ || !changed_) return true;
  return shell::ErrorMessageBox(rs_, shell::box::kValueNotProgrammed, shell::kBoxContinueAbort) ==
         shell::KeyF10;
}

void CalibrationSession::Close() {
  // Set before any bus traffic, so that closing writes that throw are not tried again by the
  // destructor.
  closed_ = true;
  link::BusLink& bus = radio_.bus;
  // An unprogrammed deviation visit writes nothing back, and neither does a visit whose block
  // could not be read.
  if (block_read_ && programmed_) {
    Rebase(points_, kind_, block_);
    WriteAlignmentBlock(radio_, block_);  // bytes 5 and 6 go back with it
  } else if (block_read_ && kind_ == Calibration::kPower) {
    bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset), block_.at(kPowerAdjustFlagsOffset));
    bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset + 1),
                  block_.at(kPowerAdjustFlagsOffset + 1));
  }
  // The drive-limit screen goes on using the connection and ends it itself.
  if (ninety_watts_) return;
  bus.EndConnection();
  bus.NormalSpeed();
}

}  // namespace zn::service

#include "service/adjustment_session.h"

#include "platform/signals.h"
#include "service/alignment_transfer.h"
#include "service/test_point.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr std::string_view kWarpStatus = "Use UP/DOWN Arrows To Change Value.";
constexpr std::uint8_t kAdjustingFlag = 0xFF;

std::uint8_t Byte(int v) {
  return static_cast<std::uint8_t>(v);
}

}  // namespace

AdjustmentSession::AdjustmentSession(shell::RunState& rs, ServiceRadio& radio, Adjustment kind,
                                     bool warn)
    : rs_(rs),
      radio_(radio),
      rules_(RulesOf(kind)),
      warn_(warn),
      transmitter_(rs, radio, kIndicatorRow, kAdjustmentTestPoint) {}

AdjustmentSession::~AdjustmentSession() {
  if (closed_) return;
  const platform::TerminationDeferral deferral;
  try {
    if (transmitter_.keyed()) transmitter_.Dekey();
    Close();
  } catch (...) {
  }
}

bool AdjustmentSession::Open() {
  if (ReadAlignmentBlock(radio_, block_) != BusStatus::kOk) return false;
  block_read_ = true;
  stored_ = block_.at(rules_.value_offset);
  value_ = stored_;
  maximum_ = rules_.maximum(block_);
  if (!EntryWrites() || !EntryCheck() || !SelectTestPoints() || !transmitter_.ShowOff()) {
    return false;
  }
  if (rules_.kind == Adjustment::kWarp) {
    // After the entry's exchanges and the box, which would clear it.
    shell::ErrorMessageBox(rs_, shell::box::kConnectFrequencyCounter, shell::kBoxContinue);
    shell::SetStatusLines(rs_, kWarpStatus);
    shell::ShowStatus(rs_, false, false, shell::status::kKept);
  }
  return true;
}

bool AdjustmentSession::EntryWrites() {
  link::BusLink& bus = radio_.bus;
  switch (rules_.kind) {
    case Adjustment::kTxPower:
      return bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset), kAdjustingFlag) ==
                 BusStatus::kOk &&
             bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset + 1), kAdjustingFlag) ==
                 BusStatus::kOk;
    case Adjustment::kDeviation:
      return true;
    case Adjustment::kWarp:
      if (value_ <= kWarpMaximum) return true;
      value_ = kWarpReplacement;
      return bus.WriteByte(AlignmentAddress(kWarpOffset), Byte(value_)) == BusStatus::kOk;
  }
  return true;
}

bool AdjustmentSession::EntryCheck() {
  if (rules_.kind == Adjustment::kWarp || value_ <= maximum_) return true;
  shell::ErrorMessageBox(rs_, shell::box::kStoredValueAboveMaximum, shell::kBoxContinue);
  return false;
}

bool AdjustmentSession::SelectTestPoints() {
  if (rules_.kind == Adjustment::kWarp &&
      SelectTestPoint(radio_, TestPointMode::kPlain, 0) != BusStatus::kOk) {
    transfer::ShowBusError(rs_, radio_.bus.status());
    return false;
  }
  if (SelectTestPoint(radio_, TestPointMode::kPlain, kAdjustmentTestPoint) != BusStatus::kOk) {
    transfer::ShowBusError(rs_, radio_.bus.status());
    return false;
  }
  return true;
}

bool AdjustmentSession::PowerPass() {
  link::BusLink& bus = radio_.bus;
  const int power = block_.power_calibration(kAdjustmentTestPoint) + value_;
  return bus.WriteValue(kTransmitPowerAddress, Byte(power)) == BusStatus::kOk &&
         bus.ServiceCommand33() == BusStatus::kOk;
}

bool AdjustmentSession::DeviationPass() {
  link::BusLink& bus = radio_.bus;
  const int deviation = block_.deviation_calibration(kAdjustmentTestPoint) + value_;
  return bus.ServiceCommand33() == BusStatus::kOk &&
         bus.WriteValue(kTransmitPowerAddress, block_.at(kPowerSetOffset)) == BusStatus::kOk &&
         bus.WriteValue(kTransmitDeviationAddress, Byte(deviation)) == BusStatus::kOk &&
         bus.ServiceCommand33() == BusStatus::kOk;
}

void AdjustmentSession::KeyedPass() {
  if (!transmitter_.keyed()) return;
  bool sent = true;
  switch (rules_.kind) {
    case Adjustment::kTxPower:
      sent = PowerPass();
      break;
    case Adjustment::kDeviation:
      sent = DeviationPass();
      break;
    case Adjustment::kWarp:
      sent = radio_.bus.WriteByte(AlignmentAddress(kWarpOffset), Byte(value_)) == BusStatus::kOk;
      break;
  }
  if (!sent) transmitter_.AfterFailure();
}

void AdjustmentSession::ToggleTransmitter() {
  if (transmitter_.keyed()) {
    transmitter_.Dekey();
    return;
  }
  if (!transmitter_.Key() || rules_.kind != Adjustment::kDeviation) return;
  for (int i = 0; i < kDeviationClearCount; ++i) {
    const auto address = static_cast<std::uint16_t>(kDeviationClearFirst + i);
    if (radio_.bus.WriteValue(address, 0) != BusStatus::kOk) {
      transmitter_.AfterFailure();
      return;
    }
  }
}

bool AdjustmentSession::CanStep(int delta) const {
  const int next = value_ + delta;
  return next >= 0 && next <= maximum_;
}

void AdjustmentSession::SetValue(int value) {
  const bool raised = value > value_;
  value_ = value;
  changed_ = true;
  if (raised) WarnOfOverPower();
}

void AdjustmentSession::WarnOfOverPower() {
  if (!warn_ || warned_ || rules_.kind != Adjustment::kTxPower) return;
  if (value_ - stored_ <= kOverPowerSteps) return;
  warned_ = true;
  shell::ErrorMessageBox(rs_, shell::box::kPowerRaisedFar, shell::kBoxContinue);
}

void AdjustmentSession::Program() {
  if (transmitter_.keyed()) transmitter_.Dekey();
  block_.at(rules_.value_offset) = Byte(value_);
  programmed_ = WriteAlignmentBlock(radio_, block_) == BusStatus::kOk;
}

bool AdjustmentSession::MayLeave() {
  if (transmitter_.keyed()) transmitter_.Dekey();
  if (!changed_ || programmed_) return true;
  return shell::ErrorMessageBox(rs_, shell::box::kValueNotProgrammed, shell::kBoxContinueAbort) ==
         shell::KeyF10;
}

void AdjustmentSession::Close() {
  closed_ = true;
  link::BusLink& bus = radio_.bus;
  if (block_read_ && !programmed_) {
    if (rules_.kind == Adjustment::kTxPower) {
      bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset), block_.at(kPowerAdjustFlagsOffset));
      bus.WriteByte(AlignmentAddress(kPowerAdjustFlagsOffset + 1),
                    block_.at(kPowerAdjustFlagsOffset + 1));
    } else if (rules_.kind == Adjustment::kWarp) {
      bus.WriteByte(AlignmentAddress(kWarpOffset), Byte(stored_));
    }
  }
  bus.EndConnection();
  bus.NormalSpeed();
}

}  // namespace zn::service

#include "service/adjustment_session.h"

#include "service/alignment_transfer.h"
#include "service/test_point.h"
#include "shell/catalogue/boxes.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr std::string_view kWarpStatus = "Use UP/DOWN Arrows To Change Value.";

}  // namespace

AdjustmentSession::AdjustmentSession(shell::RunState& rs, ServiceRadio& radio, Adjustment kind,
                                     bool warn)
    : rs_(rs),
      radio_(radio),
      rules_(RulesOf(kind)),
      warn_(warn),
      visit_(rs, radio, {.row = kIndicatorRow}, kAdjustmentTestPoint) {}

bool AdjustmentSession::Open() {
  if (ReadAlignmentBlock(radio_, block_) != BusStatus::kOk) return false;
  stored_ = block_.at(rules_.value_offset);
  value_ = rules_.kind == Adjustment::kWarp && stored_ > kWarpMaximum ? kWarpReplacement : stored_;
  maximum_ = rules_.maximum(block_);
  visit_.SetRestore(rules_.restore(block_));
  if (!visit_.Send(rules_.entry(block_, value_)) || !EntryCheck() || !SelectTestPoints() ||
      !visit_.ShowOff()) {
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

bool AdjustmentSession::EntryCheck() {
  if (rules_.kind == Adjustment::kWarp || value_ <= maximum_) return true;
  shell::ErrorMessageBox(rs_, shell::box::kStoredValueAboveMaximum, shell::kBoxContinue);
  return false;
}

bool AdjustmentSession::SelectTestPoints() {
  // The warp goes through test point 0 before the common adjustment point; the other two select
  // only the latter.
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

void AdjustmentSession::KeyedPass() {
  visit_.Pass(rules_.pass(block_, value_));
}

void AdjustmentSession::ToggleTransmitter() {
  visit_.Toggle(rules_.on_keying());
}

bool AdjustmentSession::CanStep(int delta) const {
  const int next = value_ + delta;
  return next >= 0 && next <= maximum_;
}

void AdjustmentSession::SetValue(int value) {
  // Compared before value_ is overwritten; lowering the value never warns.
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

bool AdjustmentSession::Program() {
  if (!visit_.Dekey()) return false;
  block_.at(rules_.value_offset) = static_cast<std::uint8_t>(value_);
  programmed_ = WriteAlignmentBlock(radio_, block_) == BusStatus::kOk;
  // The block written holds the stored bytes 5 and 6 and the new value: nothing to put back.
  if (programmed_) visit_.RestoreNotNeeded();
  return true;
}

bool AdjustmentSession::MayLeave() {
  if (!visit_.Dekey()) return false;
  if (!changed_ || programmed_) return true;
  return shell::ErrorMessageBox(rs_, shell::box::kValueNotProgrammed, shell::kBoxContinueAbort) ==
         shell::KeyF10;
}

}  // namespace zn::service

#include "sim/sim_serial_device.h"

#include "platform/signals.h"
#include "platform/terminated.h"
#include "sim/line_physics.h"

namespace zn::sim {
namespace {

// A wait on the system clock can be long (the idle time-out is 5 s); end it as the real
// device's wait would when the program is told to stop.
void CheckTermination() {
  if (platform::TerminationRequested()) throw platform::Terminated("termination requested");
}

}  // namespace

bool SimSerialDevice::SetLine(unsigned rate) {
  if (rate == 0) return false;
  line_->SetPcRate(rate);
  return true;
}

bool SimSerialDevice::Write(std::uint8_t ch) {
  line_->PcSends(clock_.Now(), ch);
  return true;
}

std::optional<platform::RxChar> SimSerialDevice::Read(platform::TimePoint deadline) {
  const auto next = line_->NextArrival();
  if (next && *next <= deadline) {
    clock_.SleepUntil(*next);
    CheckTermination();
    return line_->TakeArrival(clock_.Now());
  }
  clock_.SleepUntil(deadline);
  CheckTermination();
  return std::nullopt;
}

std::optional<platform::LineEnd> SimSerialDevice::LastWritten() const {
  const auto ends = line_->pc_sent_ends();
  if (!ends) return std::nullopt;
  return platform::LineEnd{*ends, CharacterTime(line_->pc_rate())};
}

void SimSerialDevice::DiscardInput() {
  line_->DropArrived(clock_.Now());
}

}  // namespace zn::sim

// The in-process serial device of the simulated radio: the SerialDevice the link talks to, over
// a SimLine whose time is the given clock. On a VirtualClock a read that waits moves the clock
// to the moment the character ends, so a whole codeplug read costs a test no real time; on the
// system clock the line runs at its real speed.
#pragma once

#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/serial_device.h"
#include "sim/sim_line.h"

namespace zn::sim {

class SimSerialDevice final : public platform::SerialDevice {
 public:
  SimSerialDevice(std::shared_ptr<SimLine> line, platform::Clock& clock)
      : line_(std::move(line)), clock_(clock) {}

  // Any rate: the line carries what it is given, and garbles it if the radio listens at another.
  bool SetLine(unsigned rate) override;
  bool Write(std::uint8_t ch) override;
  std::optional<platform::RxChar> Read(platform::TimePoint deadline) override;
  void DiscardInput() override;
  std::optional<platform::LineEnd> LastWritten() const override;

  SimLine& line() { return *line_; }

 private:
  std::shared_ptr<SimLine> line_;
  platform::Clock& clock_;
};

}  // namespace zn::sim

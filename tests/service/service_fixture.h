// The shell's headless run state with a BusLink on the in-process simulated radio (a VHF radio
// with a known alignment block), on one virtual clock, for the service screens and their parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/bus_link.h"
#include "link/serial_port.h"
#include "link/sim_link_fixture.h"
#include "platform/keys.h"
#include "service/alignment_block.h"
#include "service/service_radio.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"
#include "sim/sim_serial_device.h"
#include "support/shell_fixture.h"
#include "transfer/shell_link_host.h"

namespace zn::testing {

inline constexpr std::uint8_t kVhfModel = 11;        // V57QRN5PB1_W, range 6
inline constexpr std::uint8_t kUhfRange2Model = 21;  // V58QRN5PB1_W, range 8

// Power calibration 10 at every point but 20 at point 3 (the largest: power 0 to 106),
// deviation calibration 5 (deviation 0 to 58), power set 60, deviation 30, warp 102.
inline service::AlignmentBlock TypicalBlock() {
  service::AlignmentBlock b;
  b.at(service::kBandByteOffset) = 0x4A;
  b.at(service::kPowerSetOffset) = 60;
  b.at(service::kPowerAdjustFlagsOffset) = 0x53;
  b.at(service::kPowerAdjustFlagsOffset + 1) = 0x54;
  b.at(service::kWarpOffset) = 102;
  b.at(service::kDeviationOffset) = 30;
  for (int k = 0; k < service::kCalibrationPoints; ++k) {
    b.at(service::kCalibrationOffset + 2 * k) = k == 3 ? 20 : 10;
    b.at(service::kCalibrationOffset + 2 * k + 1) = 5;
  }
  b.Seal();
  return b;
}

// A request as the sequence tables compare it.
struct Sent {
  std::uint8_t command = 0;
  std::uint8_t length = 0;
  std::uint16_t address = 0;
  std::uint8_t value = 0;  // the last data byte (the value of a one-byte write), 0 without data
  friend bool operator==(const Sent&, const Sent&) = default;
};

inline void PrintTo(const Sent& s, std::ostream* os) {
  *os << std::hex << "{" << int(s.command) << ", " << std::dec << int(s.length) << ", 0x"
      << std::hex << s.address << ", 0x" << int(s.value) << "}" << std::dec;
}

class ServiceTest : public ShellTest {
 protected:
  explicit ServiceTest(std::uint8_t model_code = kVhfModel)
      : radio(std::make_shared<sim::SimRadio>(RadioWith("776ABCD123", model_code))),
        line(std::make_shared<sim::SimLine>(radio)),
        port(clock, SimPortSettings()) {
    radio->SetClock(&clock);
    port.SetSimFactory(
        [this](std::string_view) { return std::make_unique<sim::SimSerialDevice>(line, clock); });
    port.Enumerate();
    EXPECT_EQ(port.DetectAndOpen(1), 1) << port.last_error();
    link.NormalSpeed();
    PutBlock(TypicalBlock());
    rs.menu_id = shell::kServiceMenuId;
    rs.model_number = model_code == kVhfModel ? "V57QRN5PB1_W" : "V58QRN5PB1_W";
    service_radio.model_number = rs.model_number;
    service_radio.range_code = model_code == kVhfModel ? 6 : 8;
  }

  void PutBlock(const service::AlignmentBlock& block) {
    for (std::size_t i = 0; i < block.bytes.size(); ++i) {
      radio->memory().Write(service::AlignmentAddress(i), block.bytes[i]);
    }
  }
  service::AlignmentBlock RadioBlock() const {
    service::AlignmentBlock block;
    for (std::size_t i = 0; i < block.bytes.size(); ++i) {
      block.bytes[i] = radio->memory().Read(service::AlignmentAddress(i));
    }
    return block;
  }

  void PressF(int n) { keys.Press(platform::FunctionKey(n)); }
  void Press(std::uint8_t scan, int times = 1) {
    for (int i = 0; i < times; ++i) keys.Press(platform::Extended(scan));
  }

  // The frames the radio took since `from`, as command, length and address.
  std::vector<SeenFrame> Frames(std::size_t from = 0) const {
    std::vector<SeenFrame> seen;
    const auto& frames = radio->frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      seen.push_back(
          {frames[i].command(), frames[i].header.length, frames[i].header.address, frames[i].rate});
    }
    return seen;
  }
  std::vector<Sent> Sends(std::size_t from = 0) const {
    std::vector<Sent> sent;
    const auto& frames = radio->frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      const auto& f = frames[i];
      sent.push_back({f.command(), f.header.length, f.header.address,
                      f.data.size() > 1 ? f.data.back() : std::uint8_t{0}});
    }
    return sent;
  }
  std::vector<sim::TransmitterChange> TransmitterChanges() const {
    std::vector<sim::TransmitterChange> changes;
    for (const auto& e : radio->transmitter_events()) changes.push_back(e.change);
    return changes;
  }

  std::shared_ptr<sim::SimRadio> radio;
  std::shared_ptr<sim::SimLine> line;
  link::SerialPort port;
  transfer::ShellLinkHost host{rs};
  link::BusLink link{port, clock, host};
  service::ServiceRadio service_radio{link, "", 0};
};

}  // namespace zn::testing

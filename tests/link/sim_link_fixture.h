// A BusLink on COM1 wired to an in-process simulated radio on a virtual clock, with a host that
// records what the link showed, so each test sees the frames the radio received, the time the
// line took and the user-visible effects in order.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "link/bus_link.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"
#include "sim/sim_serial_device.h"

namespace zn::testing {

class RecordingHost final : public link::LinkHost {
 public:
  void ShowAccessing() override { events.push_back("accessing"); }
  void ClearStatus() override { events.push_back("clear-status"); }
  void ShowRecovery() override { events.push_back("recovery"); }
  void ClearPrompt() override { events.push_back("clear-prompt"); }
  void ShowBusError(link::BusStatus s) override {
    events.push_back("bus-error " + std::to_string(link::StatusNumber(s)));
  }
  void TellWriteFailed() override { events.push_back("write-failed box"); }
  void ServiceModeEntered() override { events.push_back("service-mode"); }

  bool Saw(const std::string& event) const {
    for (const auto& e : events) {
      if (e == event) return true;
    }
    return false;
  }

  std::vector<std::string> events;
};

// A radio whose codeplug areas are blank apart from a serial number and a model code.
inline sim::RadioMemory RadioWith(std::string_view serial, std::uint8_t model_code) {
  sim::RadioMemory memory = sim::RadioMemory::Blank();
  for (std::size_t i = 0; i < serial.size(); ++i) {
    memory.Write(static_cast<std::uint16_t>(link::kSerialNumberAddress + i),
                 static_cast<std::uint8_t>(serial[i]));
  }
  memory.Write(link::kModelCodeAddress, model_code);
  return memory;
}

// The encoded default codeplug of a model, with alignment bytes 1 to 20 set from
// `alignment_seed` so that two radios carry different alignments.
inline codeplug::CodeplugImage RadioCodeplug(std::string_view model, codeplug::RangeCode range,
                                             std::string_view serial, int alignment_seed = 0) {
  codeplug::CodeplugImage image;
  EXPECT_EQ(codeplug::BuildDefaultCodeplug(image, model, range, serial), 0);
  EXPECT_EQ(codeplug::EncodeCodeplug(image), 0);  // puts in the default alignment
  for (std::size_t i = 1; i <= 20 && alignment_seed != 0; ++i) {
    image.radio_wide.alignment[i] = static_cast<std::uint8_t>(alignment_seed + 3 * i);
  }
  codeplug::BlankRawImage(image.raw);
  EXPECT_EQ(codeplug::EncodeCodeplug(image), 0);
  return image;
}

// What a clone of `fleet` into the radio holding `target` leaves there: the fleet's codeplug with
// the target's serial number and alignment bytes.
inline codeplug::CodeplugImage ClonedInto(codeplug::CodeplugImage fleet,
                                          const codeplug::RawImage& target,
                                          std::string_view target_serial) {
  fleet.personality.serial_number = target_serial;
  std::copy_n(target.begin() + codeplug::kAlignmentOffset, codeplug::kAlignmentSize,
              fleet.radio_wide.alignment.begin());
  codeplug::BlankRawImage(fleet.raw);
  EXPECT_EQ(codeplug::EncodeCodeplug(fleet), 0);
  return fleet;
}

// A radio holding the codeplug's image.
inline sim::RadioMemory MemoryOf(const codeplug::CodeplugImage& image) {
  return *sim::RadioMemory::FromImage(std::span(image.raw).first(codeplug::kImageSize));
}

// A frame as the radio took it, reduced to what the tests compare.
struct SeenFrame {
  std::uint8_t command = 0;
  std::uint8_t length = 0;
  std::uint16_t address = 0;
  unsigned rate = 0;
  friend bool operator==(const SeenFrame&, const SeenFrame&) = default;
};

inline void PrintTo(const SeenFrame& f, std::ostream* os) {
  *os << std::hex << "{cmd " << int(f.command) << " len " << std::dec << int(f.length) << " addr "
      << std::hex << f.address << std::dec << " @" << f.rate << "}";
}

// COM1 is the simulated radio; the other ports do not exist.
inline link::SerialPortSettings SimPortSettings() {
  link::SerialPortSettings settings;
  settings.lookup = [](std::string_view name) -> std::optional<std::string> {
    if (name == "ZN410_COM1") return "sim";
    return std::string("/nonexistent/zn410-test-port");
  };
  return settings;
}

class SimLinkTest : public ::testing::Test {
 protected:
  explicit SimLinkTest(sim::RadioMemory memory = RadioWith("776ABCD123", 21))
      : radio(std::make_shared<sim::SimRadio>(memory)),
        line(std::make_shared<sim::SimLine>(radio)),
        port(clock, SimPortSettings()) {
    port.SetSimFactory(
        [this](std::string_view) { return std::make_unique<sim::SimSerialDevice>(line, clock); });
    port.Enumerate();
    EXPECT_EQ(port.DetectAndOpen(1), 1) << port.last_error();
    link.NormalSpeed();
  }

  void Inject(const sim::Fault& fault) { line->Inject(fault, clock.Now()); }

  std::vector<SeenFrame> Frames(std::size_t from = 0) const {
    std::vector<SeenFrame> seen;
    const auto& frames = radio->frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      seen.push_back(
          {frames[i].command(), frames[i].header.length, frames[i].header.address, frames[i].rate});
    }
    return seen;
  }

  platform::VirtualClock clock;
  std::shared_ptr<sim::SimRadio> radio;
  std::shared_ptr<sim::SimLine> line;
  link::SerialPort port;
  RecordingHost host;
  link::BusLink link{port, clock, host};
};

}  // namespace zn::testing

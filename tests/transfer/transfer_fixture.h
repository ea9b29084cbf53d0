// Screen tests of the transfer flows: a headless run state and a bench of simulated radios, one of
// them plugged into the LCB on COM1 at a time, all on one virtual clock, with the shell's link
// host so that the status lines and error boxes are the program's own.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "link/bus_link.h"
#include "link/serial_port.h"
#include "link/sim_link_fixture.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "shell/run_state.h"
#include "sim/radio_memory.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"
#include "sim/sim_serial_device.h"
#include "support/screen_rows.h"
#include "support/shell_fixture.h"
#include "transfer/shell_link_host.h"

namespace zn::testing {

// A display that keeps what a headless one keeps and lets a test look at every present.
class WatchedDisplay final : public platform::Display {
 public:
  void Present(const platform::Screen& screen) override {
    ++presents_;
    if (on_present) on_present(screen);
  }
  void Beep() override { ++beeps_; }
  bool Monochrome() const override { return false; }

  int presents() const { return presents_; }
  int beeps() const { return beeps_; }

  std::function<void(const platform::Screen&)> on_present;

 private:
  int presents_ = 0;
  int beeps_ = 0;
};

// One simulated radio with its own stretch of line.
struct BenchRadio {
  std::shared_ptr<sim::SimRadio> radio;
  std::shared_ptr<sim::SimLine> line;
};

// The serial device of COM1: the line of whichever radio is plugged in, at the rate the program
// last set.
class BenchDevice final : public platform::SerialDevice {
 public:
  BenchDevice(std::vector<BenchRadio>& radios, std::size_t& plugged, platform::Clock& clock)
      : radios_(radios), plugged_(plugged), clock_(clock) {}

  bool SetLine(unsigned rate) override { return Device().SetLine(rate); }
  bool Write(std::uint8_t ch) override { return Device().Write(ch); }
  std::optional<platform::RxChar> Read(platform::TimePoint deadline) override {
    return Device().Read(deadline);
  }
  void DiscardInput() override { Device().DiscardInput(); }

 private:
  sim::SimSerialDevice& Device() {
    if (!device_ || device_index_ != plugged_) {
      const unsigned rate = device_ ? device_->line().pc_rate() : sim::kRadioNormalRate;
      device_index_ = plugged_;
      device_ = std::make_unique<sim::SimSerialDevice>(radios_[plugged_].line, clock_);
      device_->SetLine(rate);
    }
    return *device_;
  }

  std::vector<BenchRadio>& radios_;
  std::size_t& plugged_;
  platform::Clock& clock_;
  std::unique_ptr<sim::SimSerialDevice> device_;
  std::size_t device_index_ = 0;
};

inline constexpr std::string_view kSerialA = "776ABCD123";
inline constexpr std::string_view kSerialB = "776WXYZ987";
inline constexpr std::string_view kUhfModel = "V58QRN5PB1_W";  // code 21 with range 8

inline sim::RadioMemory MemoryOf(const codeplug::RawImage& raw) {
  return *sim::RadioMemory::FromImage(std::span(raw).first(codeplug::kImageSize));
}

inline std::vector<std::uint8_t> ImageBytes(const codeplug::RawImage& raw) {
  return {raw.begin(), raw.begin() + codeplug::kImageSize};
}

inline std::vector<std::uint8_t> ImageBytes(const sim::CodeplugBytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

class TransferTest : public ::testing::Test {
 protected:
  TransferTest() : port(clock, PortSettings()) {
    FillNumberedErrorMessages(rs.errors);
    port.SetSimFactory(
        [this](std::string_view) { return std::make_unique<BenchDevice>(radios, plugged, clock); });
    AddRadio(MemoryOf(RadioCodeplug(kUhfModel, 8, kSerialA, 11).raw));
    port.Enumerate();
    EXPECT_EQ(port.DetectAndOpen(1), 1) << port.last_error();
    bus.NormalSpeed();
    rs.tty.SelectWindow(shell::BodyWindow);
  }

  static link::SerialPortSettings PortSettings() {
    link::SerialPortSettings settings;
    settings.lookup = [](std::string_view name) -> std::optional<std::string> {
      if (name == "ZN410_COM1") return "sim";
      return std::string("/nonexistent/zn410-test-port");
    };
    return settings;
  }

  // Another radio on the bench; the first one added is plugged in.
  std::size_t AddRadio(const sim::RadioMemory& memory) {
    auto radio = std::make_shared<sim::SimRadio>(memory);
    radios.push_back({radio, std::make_shared<sim::SimLine>(radio)});
    return radios.size() - 1;
  }
  void Plug(std::size_t index) { plugged = index; }
  sim::SimRadio& Radio(std::size_t index = 0) { return *radios[index].radio; }
  void Inject(const sim::Fault& fault, std::size_t index = 0) {
    radios[index].line->Inject(fault, clock.Now());
  }

  // The codeplug the radio holds, as a raw image buffer.
  codeplug::RawImage RadioImage(std::size_t index = 0) {
    codeplug::RawImage raw{};
    const sim::CodeplugBytes bytes = Radio(index).memory().Image();
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return raw;
  }

  // The radio's frames with this command.
  int FramesOf(std::uint8_t command, std::size_t index = 0) {
    int n = 0;
    for (const auto& f : Radio(index).frames()) n += f.command() == command ? 1 : 0;
    return n;
  }

  // A codeplug in memory as a read of this image leaves it.
  void HoldCodeplug(const codeplug::RawImage& raw) {
    image.raw = raw;
    ASSERT_EQ(codeplug::DecodeCodeplug(image).code, 0);
    rs.codeplug_state = shell::CodeplugUnchanged;
    rs.radio_serial = image.personality.serial_number;
    rs.model_number = image.personality.model_number;
  }

  std::string Row(int row, int first = 1, int last = platform::kColumns) const {
    return RowTrimmed(screen, row, first, last);
  }
  std::string BodyRow(int body_row) const { return testing::BodyTrimmed(screen, body_row); }
  std::string Screen() const { return ScreenText(screen); }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  std::string PromptLine(int n) const { return testing::PromptLine(screen, n); }
  std::string StatusLine(int n) const { return testing::StatusLine(screen, n); }
  std::string TagLine() const { return testing::TagLine(screen); }

  // Answers the box on the screen with `key` after checking that it shows `text`.
  void AnswerBox(std::string_view text, platform::BiosKey key) {
    keys.Then([this, t = std::string(text)] {
      EXPECT_TRUE(Shows(t)) << "expected \"" << t << "\" on\n" << Screen();
    });
    keys.Press(key);
  }

  platform::Screen screen;
  WatchedDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  shell::RunState rs{screen, display, keys, clock};

  std::vector<BenchRadio> radios;
  std::size_t plugged = 0;
  link::SerialPort port;
  transfer::ShellLinkHost host{rs};
  link::BusLink bus{port, clock, host};
  codeplug::CodeplugImage image;
};

}  // namespace zn::testing

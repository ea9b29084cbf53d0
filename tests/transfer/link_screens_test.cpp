// What the link shows: the bus error lines, the recovery prompt, the radio error box,
// IdentifyRadio's boxes and the transmitter indicator.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "platform/serial_device.h"
#include "sim_shell_fixture.h"
#include "transfer/bus_error_display.h"
#include "transfer/identify_radio.h"
#include "transfer/radio_error.h"
#include "transfer/shell_link_host.h"
#include "transfer/transmitter.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

// Scan codes of the function keys run on from F1, so one more than F1 is F2.
constexpr std::uint8_t kF2 = platform::scan::kF1 + 1;
constexpr std::uint8_t kF10 = platform::scan::kF10;

class LinkScreensTest : public SimShellLinkTest {};

TEST_F(LinkScreensTest, BusErrorLinesForEveryStatus) {
  const std::vector<std::string> line2 = {
      "#1  Parity Error",     "#2  No Acknowledge",       "#3  Inter-Packet Delay Violation",
      "#4  Invalid Checksum", "#5  Power Failure",        "#6  Multiple Collisions",
      "#7  Invalid Opcode",   "#8  Negative Acknowledge", "BUS ERR UNDEFINED",
      "BUS ERR UNDEFINED"};
  // Status n is looked up at line2[n - 1], so status 5 expects "#5  Power Failure" from index 4.
  // Values 9 and 10 lie past the eight named errors and share the undefined text.
  for (int n = 1; n <= 10; ++n) {
    transfer::ShowBusError(rs, static_cast<BusStatus>(n));
    EXPECT_EQ(StatusLine(1), "Serial Bus Error:") << n;
    EXPECT_EQ(StatusLine(2), line2[static_cast<std::size_t>(n - 1)]) << n;
    // The blink is checked at the start of the second status line, where the error text itself
    // stands.
    EXPECT_TRUE(platform::AttrBlinks(screen.At(42, 5).attr)) << n;
  }
}

// An empty `lines` means that NoAnswerLines must return nothing for this status and port.
struct NoAnswerCase {
  std::string_view name;
  BusStatus status;
  transfer::PortLabel port;
  std::optional<std::array<std::string, 2>> lines;
};

TEST(NoAnswerLinesTest, NameThePortAndHowToChooseAnother) {
  const std::string long_device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9K2-if00-port0";
  const std::vector<NoAnswerCase> cases = {
      {"default device",
       BusStatus::kNoEcho,
       {1, "/dev/ttyS0", "ZN410_COM1", true},
       {{"COM1 /dev/ttyS0: no answer", "Set ZN410_COM1 to its device, or sim"}}},
      {"chosen device",
       BusStatus::kNoEcho,
       {2, "/dev/ttyUSB0", "ZN410_COM2", false},
       {{"COM2 /dev/ttyUSB0: no answer", "#5  Power Failure"}}},
      {"long device keeps its end",
       BusStatus::kNoEcho,
       {3, long_device, "ZN410_COM3", false},
       {{"COM3 ...ART_A9K2-if00-port0: no answer", "#5  Power Failure"}}},
      {"device gone",
       BusStatus::kNoEcho,
       {1, "/dev/ttyUSB0", "ZN410_COM1", false, true},
       {{"Serial Bus Error:", "COM1 /dev/ttyUSB0: gone; plug it in"}}},
      {"long device gone",
       BusStatus::kNoEcho,
       {3, long_device, "ZN410_COM3", false, true},
       {{"Serial Bus Error:", "COM3 ...2-if00-port0: gone; plug it in"}}},
      {"something answered", BusStatus::kNoAcknowledge, {1, "/dev/ttyS0", "ZN410_COM1", true}, {}},
      {"a corrupted answer", BusStatus::kBadChecksum, {1, "/dev/ttyS0", "ZN410_COM1", true}, {}},
      {"no open port", BusStatus::kNoEcho, {0, "", "", false}, {}},
  };
  for (const NoAnswerCase& c : cases) {
    EXPECT_EQ(transfer::NoAnswerLines(c.status, c.port), c.lines) << c.name;
    if (c.lines) {
      EXPECT_LE((*c.lines)[0].size(), 38u) << c.name;  // the status area's width
      EXPECT_LE((*c.lines)[1].size(), 38u) << c.name;
    }
  }
}

// A line on which nothing comes back: no box, no cable, or the wrong device.
class SilentDevice final : public platform::SerialDevice {
 public:
  // The clock is held by reference and must outlive the device. It has to be the clock the link
  // uses, since Read moves it forward.
  explicit SilentDevice(platform::Clock& clock) : clock_(clock) {}
  bool SetLine(unsigned) override { return true; }
  // Writing succeeds, so the link gets past sending and fails only on the echo that never arrives.
  bool Write(std::uint8_t) override { return true; }
  // Lets the whole wait pass on the clock before reporting nothing, as a timed-out read does.
  // Returning at once would leave the time standing still for a caller that counts on its
  // deadline.
  std::optional<platform::RxChar> Read(platform::TimePoint deadline) override {
    clock_.SleepUntil(deadline);
    return std::nullopt;
  }
  void DiscardInput() override {}

 private:
  platform::Clock& clock_;
};

// Builds a second port, host and link beside the fixture's own, which stay connected to a radio
// that answers.
TEST_F(LinkScreensTest, APortThatGivesNoAnswerIsNamedOnTheStatusLines) {
  link::SerialPort silent_port(clock, SimPortSettings());
  // The factory must be in place before the port is enumerated and opened, so that opening port 1
  // gives a SilentDevice.
  silent_port.SetSimFactory(
      [this](std::string_view) { return std::make_unique<SilentDevice>(clock); });
  silent_port.Enumerate();
  ASSERT_EQ(silent_port.DetectAndOpen(1), 1) << silent_port.last_error();
  // The host is handed the port here so that it can name it in the message. The fixture's host is
  // built from the run state alone.
  transfer::ShellLinkHost named_host(rs, &silent_port);
  link::BusLink silent_link(silent_port, clock, named_host);

  EXPECT_NE(silent_link.AccessRadio(), BusStatus::kOk);
  EXPECT_EQ(StatusLine(1), "COM1 sim: no answer");
  EXPECT_EQ(StatusLine(2), "#5  Power Failure");
  EXPECT_TRUE(platform::AttrBlinks(screen.At(42, 4).attr));
}

TEST_F(LinkScreensTest, NoBusErrorShowsNothing) {
  transfer::ShowBusError(rs, BusStatus::kOk);
  EXPECT_EQ(StatusLine(1), "");
}

TEST_F(LinkScreensTest, RadioErrorBoxTexts) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Serial Bus Error"},
      {9, "Serial Bus Error"},
      {12, "Serial Bus Error"},
      {13, "Operation Was Aborted"},
      {15, "Model Numbers Do Not Match"},
      {21, "Radio Not Supported"},
      {22, "Blank Board - Not Initialized"},
      {30, "Serial Number Does Not Match Radio"},
      {40, "Invalid EEPROM Size Code"},
      {51, "Error in Radio Code Plug"},
      {59, "Error in Radio Code Plug"},
      {60, "Operation Was Aborted"},
      {90, "Bad Frequency"},
      {91, "Invalid DTQ Code"},
      {100, "Operation Was Aborted"},
  };
  for (const auto& [number, text] : cases) {
    const auto code = static_cast<codeplug::RadioErrorCode>(number);
    AnswerBox(kF2);
    transfer::ShowRadioError(rs, code);
    EXPECT_NE(BoxText().find(transfer::RadioErrorHeading(code)), std::string::npos) << code;
    EXPECT_NE(BoxText().find(text), std::string::npos) << code << "\n" << BoxText();
  }
  EXPECT_EQ(transfer::RadioErrorHeading(codeplug::kModelsDoNotMatch),
            "Error Number  15 Has Occurred:");
  EXPECT_EQ(transfer::RadioErrorHeading(codeplug::kUnknownModelCode),
            "Error Number 100 Has Occurred:");
}

TEST_F(LinkScreensTest, NoBoxForZeroOrANegativeCode) {
  transfer::ShowRadioError(rs, codeplug::kNoRadioError);
  transfer::ShowRadioError(rs, static_cast<codeplug::RadioErrorCode>(-1));
  EXPECT_EQ(keys.keys_read(), 0);
}

TEST_F(LinkScreensTest, AFailedReadShowsTheBusErrorAndKeepsIt) {
  link.AccessRadio();
  // Injected after AccessRadio so that the fault falls on the read. Four missed requests make this
  // ReadByte fail and use the fault up, which is why the next ReadByte succeeds.
  Inject({FaultKind::kNoReply, 0, 0, 4});
  EXPECT_FALSE(link.ReadByte(0xB62C));
  EXPECT_EQ(StatusLine(2), "#2  No Acknowledge");
  ASSERT_TRUE(link.ReadByte(0xB62C));
  EXPECT_EQ(StatusLine(1), "");  // a good request clears the status area
}

TEST_F(LinkScreensTest, TheRecoveryPromptIsShownWithABeep) {
  host.ShowRecovery();
  EXPECT_EQ(PromptLine(1), "Attempting Serial Bus Recovery.");
  EXPECT_EQ(PromptLine(2), "");
  EXPECT_EQ(display.beeps(), 1);
}

TEST_F(LinkScreensTest, ARecoveredRequestBeepsOnceAndClearsThePrompt) {
  link.AccessRadio();
  // The count is the same as for the missed replies above, but here the link recovers and ReadByte
  // still delivers a value. The single beep is the one that comes with the recovery prompt.
  Inject({FaultKind::kBadChecksum, 0, 0, 4});
  ASSERT_TRUE(link.ReadByte(0xB62C));
  EXPECT_EQ(display.beeps(), 1);
  EXPECT_EQ(PromptLine(1), "");
  EXPECT_EQ(StatusLine(1), "");
}

TEST_F(LinkScreensTest, EnteringServiceModeDropsTheCodeplug) {
  // Starts from a changed codeplug to show that even unsaved edits are dropped when service mode
  // is entered.
  rs.codeplug_state = shell::CodeplugChanged;
  ASSERT_EQ(link.EnterServiceMode(), BusStatus::kOk);
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
}

TEST_F(LinkScreensTest, IdentifyRadioTakesTheModelAndClosesTheConnection) {
  EXPECT_TRUE(transfer::IdentifyRadio(rs, link, true));  // the caller goes on
  EXPECT_EQ(rs.model_number, "V58QRN5PB1_W");
  EXPECT_EQ(radio->frames().back().command(), link::kEndConnection);
  EXPECT_NE(Row(3).find("V58QRN5PB1_W"), std::string::npos) << Screen();
  EXPECT_EQ(link.radio_range_code(), 8);
}

// `code` is the model code byte put into the radio, and `report` is passed on as IdentifyRadio's
// last argument.
struct UnusableModel {
  const char* name;
  std::uint8_t code;
  bool report;
};

class IdentifyUnusable : public LinkScreensTest,
                         public ::testing::WithParamInterface<UnusableModel> {};

TEST_P(IdentifyUnusable, AreReportedOnlyWhenAsked) {
  radio->memory().Write(0xB62C, GetParam().code);
  rs.model_number = "V24QRN5PB1_W";
  if (GetParam().report) AnswerBox(kF2);
  const bool go_on = transfer::IdentifyRadio(rs, link, GetParam().report);
  EXPECT_EQ(rs.model_number, "V24QRN5PB1_W");
  EXPECT_EQ(radio->frames().back().command(), link::kEndConnection);
  if (GetParam().report) {
    EXPECT_NE(BoxText().find("Msg 16 line 1"), std::string::npos) << BoxText();
    EXPECT_FALSE(go_on);
  } else {
    EXPECT_EQ(keys.keys_read(), 0);
    EXPECT_TRUE(go_on);
  }
}

// The blank byte 0xFF and the code 10 must behave alike, each with and without reporting. The
// names become part of the test names, so they have to be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Models, IdentifyUnusable,
                         ::testing::Values(UnusableModel{"BlankReported", 0xFF, true},
                                           UnusableModel{"BlankSilent", 0xFF, false},
                                           UnusableModel{"InvalidReported", 10, true},
                                           UnusableModel{"InvalidSilent", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkScreensTest, IdentifyRadioAsksAgainUntilTheRadioAnswers) {
  // The radio misses the first AccessRadio's four attempts, then answers.
  Inject({FaultKind::kNoReply, 0, 0, 4});
  AnswerBox(kF2);
  EXPECT_TRUE(transfer::IdentifyRadio(rs, link, true));
  EXPECT_NE(BoxText().find("Msg 13 line 1"), std::string::npos) << BoxText();
  EXPECT_EQ(keys.keys_read(), 1);
  EXPECT_EQ(rs.model_number, "V58QRN5PB1_W");
}

TEST_F(LinkScreensTest, IdentifyRadioGivesUpOnF10) {
  Inject({FaultKind::kSilentAfter, 0, 0, 0});
  AnswerBox(kF10);
  EXPECT_FALSE(transfer::IdentifyRadio(rs, link, true));
  EXPECT_NE(BoxText().find("Msg 13 line 1"), std::string::npos) << BoxText();
  EXPECT_EQ(rs.model_number, "");
}

}  // namespace
}  // namespace zn::testing

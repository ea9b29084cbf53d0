// SetTransmitter and the keyed guard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_shell_fixture.h"
#include "transfer/transmitter.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::FaultKind;
using namespace std::chrono_literals;

constexpr std::string_view kFrequency = "148.1450 MHz";

class TransmitterTest : public SimShellLinkTest {
 protected:
  // The records are cleared after service mode is entered, so frames() begins with the first frame
  // the test itself causes.
  TransmitterTest() {
    link.EnterServiceMode();
    radio->ClearRecords();
  }

  std::vector<std::uint8_t> Commands() const {
    std::vector<std::uint8_t> out;
    for (const auto& f : radio->frames()) out.push_back(f.command());
    return out;
  }

  // Body row r, columns c..c+n-1 of the body window (screen columns 1 + c ...).
  std::string BodyText(int row, int column, int n) const {
    // The last argument is the last screen column, not a width: column 20 with n = 43 reads screen
    // columns 21 to 63.
    return BodyCells(row, 1 + column, column + n);
  }
};

// The radio starts unkeyed, so asking for off needs no PTT press, yet the OFF indicator is still
// drawn.
TEST_F(TransmitterTest, AStateAlreadyAsWantedSendsOnlyTheRead) {
  ASSERT_EQ(transfer::SetTransmitter(rs, link, false, 14, kFrequency), BusStatus::kOk);
  EXPECT_EQ(Commands(), std::vector<std::uint8_t>{link::kReadMemory});
  EXPECT_EQ(radio->frames()[0].header.address, 20);
  EXPECT_EQ(radio->frames()[0].header.length, 2);
  EXPECT_EQ(link.settings().idle, 35ms);
  EXPECT_EQ(BodyText(14, 20, 43), "             TRANSMITTER OFF               ");
}

// A PTT press toggles the transmitter, so the state is read first to decide whether to press, and
// again afterwards to confirm the result.
TEST_F(TransmitterTest, KeyingPressesPttAndShowsTheShortIndicatorWithItsNote) {
  ASSERT_EQ(transfer::SetTransmitter(rs, link, true, 14, kFrequency), BusStatus::kOk);
  EXPECT_TRUE(radio->keyed());
  EXPECT_EQ(Commands(),
            (std::vector<std::uint8_t>{link::kReadMemory, link::kPressPtt, link::kReadMemory}));
  EXPECT_EQ(BodyText(14, 27, 28), "TRANSMITTER ON  148.1450 MHz");
  EXPECT_EQ(BodyText(15, 27, 25), "   (Note: Test Frequency)");
  // Body column 27, row 14 is screen column 28, row 20. The indicator blinks, while the note one
  // row below it must not.
  const std::uint8_t attr = screen.At(1 + 27, 6 + 14).attr;
  EXPECT_TRUE(platform::AttrBlinks(attr));
  EXPECT_EQ(platform::AttrForeground(attr), 15);
  EXPECT_FALSE(platform::AttrBlinks(screen.At(1 + 27, 6 + 15).attr));
}

// On row 14 the note takes the row below; here its words stand between the indicator and the
// frequency on the same row.
TEST_F(TransmitterTest, OnRowFifteenTheIndicatorHasItsLongForm) {
  ASSERT_EQ(transfer::SetTransmitter(rs, link, true, 15, kFrequency), BusStatus::kOk);
  EXPECT_EQ(BodyText(15, 20, 42), "TRANSMITTER ON Test Frequency 148.1450 MHz");
}

TEST_F(TransmitterTest, DeKeyingClearsTheIndicatorAndItsNote) {
  ASSERT_EQ(transfer::SetTransmitter(rs, link, true, 14, kFrequency), BusStatus::kOk);
  ASSERT_EQ(transfer::SetTransmitter(rs, link, false, 14, kFrequency), BusStatus::kOk);
  EXPECT_FALSE(radio->keyed());
  // The OFF line fills body columns 20 to 62 and so covers the ON text at 27 to 54; the note on
  // the next row has to be blanked separately.
  EXPECT_EQ(BodyText(14, 20, 43), "             TRANSMITTER OFF               ");
  EXPECT_EQ(BodyText(15, 27, 27), std::string(27, ' '));
}

// With no confirmed state neither ON nor OFF may be claimed, so the indicator row stays blank and
// the failure appears on the status line instead.
TEST_F(TransmitterTest, ABusFailureDrawsNothingAndIsShown) {
  Inject({FaultKind::kNoReply, 0, 0, 4});
  EXPECT_EQ(transfer::SetTransmitter(rs, link, true, 14, kFrequency), BusStatus::kNoAcknowledge);
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(BodyText(14, 20, 43), std::string(43, ' '));
  EXPECT_EQ(StatusLine(2), "#2  No Acknowledge");
}

TEST_F(TransmitterTest, APttPressRepeatedByTheRetriesIsPressedAgain) {
  // The first PTT reply is corrupted: the radio toggled, the retry toggles it back.
  Inject({FaultKind::kBadChecksum, 1, 0, 1});
  // From off, the press and its retry switch on and off again, the read finds it off, and one more
  // press switches it on, which the last read confirms.
  ASSERT_EQ(transfer::SetTransmitter(rs, link, true, 14, kFrequency), BusStatus::kOk);
  EXPECT_TRUE(radio->keyed());
  EXPECT_EQ(Commands(),
            (std::vector<std::uint8_t>{link::kReadMemory, link::kPressPtt, link::kPressPtt,
                                       link::kReadMemory, link::kPressPtt, link::kReadMemory}));
}

TEST_F(TransmitterTest, ATransmitterThatWillNotFollowIsAFailure) {
  // Every PTT reply is corrupted once: each press reaches the radio twice.
  Inject({FaultKind::kBadChecksum, 1, 0, 1});
  // Counting frames from 0, the read is 0, the first press and its retry 1 and 2, the next read 3
  // and the second press 4, which is the one hit here. No further fault is set, so a third press
  // would succeed; the expected failure holds the number of presses asked for at two.
  Inject({FaultKind::kBadChecksum, 4, 0, 1});
  EXPECT_EQ(transfer::SetTransmitter(rs, link, true, 14, kFrequency), BusStatus::kUndefinedReply);
  EXPECT_EQ(link.status(), BusStatus::kUndefinedReply);
  EXPECT_EQ(StatusLine(2), "BUS ERR UNDEFINED");
  EXPECT_EQ(BodyText(14, 20, 43), std::string(43, ' '));
}

TEST_F(TransmitterTest, TheKeyedGuardRefusesForTwoSecondsWithABeep) {
  const auto start = clock.Now();
  EXPECT_FALSE(transfer::KeyedGuard(rs, true));
  EXPECT_EQ(display.beeps(), 1);
  // The text is looked up in rs because the screen line is already blank again when the call
  // returns.
  EXPECT_EQ(rs.status_lines[0], "Function Not Available While Keyed.");
  EXPECT_GE(clock.Now() - start, 2s);
  EXPECT_EQ(StatusLine(1), "");  // cleared after the two seconds
}

TEST_F(TransmitterTest, TheKeyedGuardLetsGoWhenNotKeyed) {
  EXPECT_TRUE(transfer::KeyedGuard(rs, false));
  EXPECT_EQ(display.beeps(), 0);
}

}  // namespace
}  // namespace zn::testing

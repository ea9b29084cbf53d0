// The three adjustment screens against the in-process simulated radio: what they show, how the
// value moves, the key-up limit, the questions on leaving, and the exact bus traffic of each.
#include "service/adjustment_screen.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "service_fixture.h"
#include "support/paths.h"

namespace zn::testing {
namespace {

using namespace std::chrono_literals;
using service::Adjustment;
using sim::TransmitterChange;

constexpr shell::KeyBarSet kAlignmentSet{3};

// Tests queue keys and checks in the key script first and then call Run, which plays them; a check
// given to keys.Then runs at the key request it stands before. Locals captured by reference must
// therefore outlive Run, and a script without a way out of the screen ends in
// platform::ScriptExhausted.
class AdjustmentScreenTest : public ServiceTest {
 protected:
  // The termination request is global to the process, so one raised by a test would otherwise
  // reach the screens of the tests after it.
  ~AdjustmentScreenTest() override { platform::ClearTerminationRequest(); }

  void Run(Adjustment kind, bool warn = false) {
    service::RunAdjustment(rs, service_radio, kind, warn, kAlignmentSet);
  }
  // The label fills columns 31 to 48 (18 characters from 1 + 30), so the three digits stand in
  // columns 49 to 51.
  std::string ValueText() const { return BodyCells(9, 1 + 30 + 18, 30 + 18 + 3); }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  // Captures at the next key request whether `text` is on the screen.
  void ExpectShownNext(std::string_view text) {
    // The text is copied into the lambda because the check runs later, inside Run, when the
    // characters behind the view may be gone.
    keys.Then([this, t = std::string(text)] { EXPECT_TRUE(Shows(t)) << t << "\n" << Screen(); });
  }
  void SetStored(std::size_t offset, std::uint8_t value) {
    service::AlignmentBlock b = TypicalBlock();
    b.at(offset) = value;
    // Resealed so that the checksum is right and the value at `offset` is the one thing out of the
    // ordinary.
    b.Seal();
    PutBlock(b);
  }
};

TEST_F(AdjustmentScreenTest, KeyedOnRangeFivePointSevenTheIndicatorShowsItsTestFrequency) {
  service_radio.range_code = 5;  // no model of the table has range 5
  keys.Then([this] {
    EXPECT_EQ(BodyCells(3, 27, 54), "TRANSMITTER POWER ADJUSTMENT");
    EXPECT_EQ(BodyCells(14, 21, 63), "             TRANSMITTER OFF               ");
    EXPECT_EQ(ValueText(), "060");
    EXPECT_EQ(BodyCells(9, 31, 48), "Relative Value =  ");
    EXPECT_EQ(BodyCells(5, 26, 56), "0" + std::string(27, ' ') + "106");
    EXPECT_NE(Row(24).find("TOGGLE"), std::string::npos);
  });
  PressF(6);
  keys.Then([this] {
    EXPECT_EQ(BodyCells(14, 28, 55), "TRANSMITTER ON  148.1450 MHz");
    EXPECT_EQ(BodyCells(15, 28, 52), "   (Note: Test Frequency)");
  });
  PressF(6);
  PressF(10);
  Run(Adjustment::kTxPower);
  EXPECT_FALSE(radio->keyed());
}

TEST_F(AdjustmentScreenTest, HelpAndPrintAreRefusedWhileKeyedAndWorkAfterDekeying) {
  rs.help_file = BinaryDir() / "data" / "ZN410.HLP";
  PressF(6);
  PressF(1);
  keys.Then([this] {
    EXPECT_EQ(StatusLine(1), "");  // shown for two seconds, then cleared
    // The row is already blank when the next key is asked for, so the wording is checked in
    // rs.status_lines, which keeps it.
    EXPECT_EQ(rs.status_lines[0], "Function Not Available While Keyed.");
    EXPECT_FALSE(Shows("TRANSMITTER POWER ADJUSTMENT\n\nConnect"));
  });
  PressF(5);
  keys.Then([this] { EXPECT_EQ(display.beeps(), 2); });
  PressF(6);
  PressF(1);
  ExpectShownNext("Connect a power meter");
  PressF(10);  // leaves help
  PressF(10);
  Run(Adjustment::kTxPower);
}

TEST_F(AdjustmentScreenTest, TheKeyUpLimitDekeysAfter180SecondsWithBox14) {
  PressF(6);
  keys.Wait(181s);
  PressF(2);  // answers box 14: the screen itself would beep at F2
  keys.Then([this] {
    EXPECT_FALSE(radio->keyed());
    // The ON line with its frequency covers columns 28 to 55, inside the columns compared here, so
    // this also proves that it was wiped.
    EXPECT_EQ(BodyCells(14, 21, 63), "             TRANSMITTER OFF               ");
  });
  PressF(10);
  Run(Adjustment::kTxPower);
  EXPECT_EQ(display.beeps(), 0);
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
  const auto& events = radio->transmitter_events();
  const auto keyed_for = events[1].at - events[0].at;
  // The bounds prove that the screen dekeyed at the limit by itself: had it waited for the key
  // after the 181 seconds, the difference would be 181 s or more.
  EXPECT_GE(keyed_for, 180s);
  EXPECT_LT(keyed_for, 181s);
}

TEST_F(AdjustmentScreenTest, TheKeyUpLimitCountsTimeSpentInBusExchanges) {
  PressF(6);
  keys.Wait(179900ms);  // the key comes just in time; its keyed writes run past the limit
  Press(platform::scan::kUp);
  ExpectShownNext("Msg 14 line 1");
  PressF(2);
  PressF(10);
  PressF(10);  // box 17: leave without programming
  Run(Adjustment::kTxPower);
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
}

// The keyings last 100 and 150 seconds: 250 together, past the limit, but each below 180. A count
// carried over from the first would end the second after 80 seconds.
TEST_F(AdjustmentScreenTest, EveryKeyingGetsTheWhole180SecondsAgain) {
  PressF(6);
  keys.Wait(100s);
  PressF(6);
  PressF(6);
  keys.Wait(150s);
  keys.Then([this] { EXPECT_TRUE(radio->keyed()); });
  PressF(6);
  PressF(10);
  Run(Adjustment::kTxPower);
  EXPECT_FALSE(Shows("Msg 14 line 1"));
  for (const auto& e : radio->transmitter_events()) {
    EXPECT_NE(e.change, TransmitterChange::kDekeyedByTimeLimit);
  }
}

TEST_F(AdjustmentScreenTest, PowerMovesFromZeroTo106WithBeepsAtTheEnds) {
  struct Case {
    std::uint8_t scan;
    int presses;
    const char* shown;
    int beeps;
  };
  // The stored power is 60, so 46 Ups reach 106 without a beep and the 47th is refused with one;
  // 60 Downs reach 0 and two more beep twice.
  for (const Case& c :
       {Case{platform::scan::kUp, 46, "106", 0}, Case{platform::scan::kUp, 47, "106", 1},
        Case{platform::scan::kDown, 60, "000", 0}, Case{platform::scan::kDown, 62, "000", 2}}) {
    display.ResetBeeps();
    Press(c.scan, c.presses);
    // `c` is captured by reference, which holds because Run plays the script within the same pass
    // of the loop.
    keys.Then([&] {
      EXPECT_EQ(ValueText(), c.shown) << c.presses;
      EXPECT_EQ(display.beeps(), c.beeps) << c.presses;
    });
    PressF(10);
    PressF(10);  // box 17
    // Leaving without programming keeps the stored 60, from which the next case counts again.
    Run(Adjustment::kTxPower);
  }
}

TEST_F(AdjustmentScreenTest, RaisingThePowerMoreThanFourStepsWarnsOnce) {
  // From the stored 60, four steps reach 64 without a warning; the fifth, to 65, brings box 25.
  Press(platform::scan::kUp, 4);
  keys.Then([this] { EXPECT_FALSE(Shows("Msg 25 line 1")); });
  Press(platform::scan::kUp);
  ExpectShownNext("Msg 25 line 1");
  PressF(2);
  Press(platform::scan::kUp, 3);
  keys.Then([this] { EXPECT_FALSE(Shows("Msg 25 line 1")); });
  PressF(8);
  Run(Adjustment::kTxPower, true);
  // 60 + 4 + 1 + 3 = 68: the step that raised the warning counts too.
  EXPECT_EQ(RadioBlock().at(service::kPowerSetOffset), 68);
}

TEST_F(AdjustmentScreenTest, AStoredWarpBeyondItsRangeIsShownAs102AndPutBackOnLeaving) {
  SetStored(service::kWarpOffset, 200);
  ExpectShownNext("Msg 50 line 1");
  PressF(2);
  keys.Then([this] {
    EXPECT_EQ(StatusLine(1), "Use UP/DOWN Arrows To Change Value.");
    EXPECT_EQ(ValueText(), "102");
    // 0xB65D is the warp byte in the radio: the block starts at 0xB63B, and 34 bytes on is 0xB65D.
    EXPECT_EQ(radio->memory().Read(0xB65D), 102);  // rewritten before any key
  });
  // One F10 leaves: the screen itself replaced 200 by 102, and that does not count as a change to
  // ask about.
  PressF(10);
  Run(Adjustment::kWarp);
  EXPECT_EQ(radio->memory().Read(0xB65D), 200);
  EXPECT_EQ(RadioBlock().bytes, [] {
    auto b = TypicalBlock();
    b.at(service::kWarpOffset) = 200;
    b.Seal();
    return b.bytes;
  }());
}

TEST_F(AdjustmentScreenTest, EveryF8LeavesABlockThatSumsToZero) {
  struct Case {
    Adjustment kind;
    int ups;
    std::size_t offset;
    int stored;
  };
  // The stored values start at 60 for power, 30 for deviation and 102 for warp, so `stored` is
  // that start plus `ups`. The first case programs an untouched value.
  for (const Case& c : {Case{Adjustment::kTxPower, 0, service::kPowerSetOffset, 60},
                        Case{Adjustment::kTxPower, 3, service::kPowerSetOffset, 63},
                        Case{Adjustment::kDeviation, 2, service::kDeviationOffset, 32},
                        Case{Adjustment::kWarp, 5, service::kWarpOffset, 107}}) {
    service::AlignmentBlock stale = TypicalBlock();
    stale.at(service::kAlignmentChecksumOffset) ^= 0x5A;  // F8 must not trust the old checksum
    PutBlock(stale);
    if (c.kind == Adjustment::kWarp) PressF(2);  // box 50
    PressF(6);
    Press(platform::scan::kUp, c.ups);
    PressF(8);
    Run(c.kind);
    EXPECT_TRUE(RadioBlock().SumsToZero()) << c.ups;
    EXPECT_EQ(RadioBlock().at(c.offset), c.stored);
    // The script has a single F6, so F8 itself must have dekeyed the radio.
    EXPECT_FALSE(radio->keyed());
  }
}

TEST_F(AdjustmentScreenTest, LeavingAChangeAsksWithBox17AndStaysUnlessF10) {
  Press(platform::scan::kUp);
  PressF(10);
  ExpectShownNext("Msg 17 line 1");
  PressF(2);  // stay
  keys.Then([this] { EXPECT_EQ(ValueText(), "061"); });
  PressF(10);
  ExpectShownNext("Msg 17 line 1");
  PressF(10);
  Run(Adjustment::kTxPower);
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

TEST_F(AdjustmentScreenTest, AStoredValueAboveTheMaximumEndsWithBox49AndTheRestore) {
  SetStored(service::kPowerSetOffset, 107);
  const service::AlignmentBlock stored = RadioBlock();
  ExpectShownNext("Msg 49 line 1");
  PressF(2);
  Run(Adjustment::kTxPower);
  EXPECT_TRUE(radio->transmitter_events().empty());
  EXPECT_EQ(RadioBlock().bytes, stored.bytes);  // bytes 5 and 6 are back
  std::vector<Sent> flags;
  for (const Sent& s : Sends()) {
    // These are bytes 5 and 6 of the block, 0xB63B + 5 and + 6. The power screen sets both to 0xFF
    // on entry, and this early way out has to put 0x53 and 0x54 back too.
    if (s.address == 0xB640 || s.address == 0xB641) flags.push_back(s);
  }
  EXPECT_EQ(flags, (std::vector<Sent>{{link::kWriteMemory, 2, 0xB640, 0xFF},
                                      {link::kWriteMemory, 2, 0xB641, 0xFF},
                                      {link::kWriteMemory, 2, 0xB640, 0x53},
                                      {link::kWriteMemory, 2, 0xB641, 0x54}}));
}

TEST_F(AdjustmentScreenTest, TerminationWhileKeyedDekeysAndRestores) {
  PressF(6);
  // Raised at the key request after F6, while the radio is keyed. Run then leaves by the
  // exception, so dekeying and the restore have to happen on the way out.
  keys.Then([] { platform::RequestTermination(); });
  Press(platform::scan::kUp);
  EXPECT_THROW(Run(Adjustment::kTxPower), platform::Terminated);
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

TEST_F(AdjustmentScreenTest, AnExceptionWhileKeyedDekeys) {
  PressF(6);  // then the key script runs out
  EXPECT_THROW(Run(Adjustment::kDeviation), platform::ScriptExhausted);
  EXPECT_EQ(TransmitterChanges().back(), TransmitterChange::kDekeyedByPtt);
}

// The bus traffic of each screen, request by request.
std::vector<Sent> BlockRead() {
  std::vector<Sent> s = {{link::kAccessRadio, 0, 0, 0},
                         {link::kSetBusSpeed, 2, 0, link::kFastSpeedCode},
                         {link::kEnterServiceMode, 0, 0, 0},
                         {link::kSelectTestPoint, 2, 0, 0x80}};
  // Eight reads of 8 bytes and one of 5 cover the 69 bytes of the block. The length is one more
  // than the bytes asked for, hence 9 and 6.
  for (int i = 0; i < 8; ++i)
    s.push_back({link::kReadMemory, 9, static_cast<std::uint16_t>(0xB63B + 8 * i), 0});
  s.push_back({link::kReadMemory, 6, 0xB63B + 64, 0});
  return s;
}
constexpr Sent kTxState{link::kReadMemory, 2, link::kTransmitterAddress, 0};
constexpr Sent kPtt{link::kPressPtt, 2, 0, link::kPttPress};
constexpr Sent kService{link::kEnterServiceMode, 0, 0, 0};
constexpr Sent k33{link::kServiceCommand33, 0, 0, 0};
constexpr Sent kEnd{link::kEndConnection, 0, 0, 0};
// The same PTT press both keys and dekeys, so the state is read before and after it to tell which
// of the two happened.
std::vector<Sent> Key() {
  return {kTxState, kPtt, kTxState};
}
std::vector<Sent> Dekey() {
  return {kTxState, kPtt, kTxState, kService};
}
std::vector<Sent> BlockWrite() {
  std::vector<Sent> s;
  // Four writes of 16 bytes and one of 5 cover the same 69 bytes as BlockRead. The value 0 matches
  // what WithoutBlockData leaves of the data.
  for (int i = 0; i < 4; ++i)
    s.push_back({link::kWriteMemory, 17, static_cast<std::uint16_t>(0xB63B + 16 * i), 0});
  s.push_back({link::kWriteMemory, 6, 0xB63B + 64, 0});
  return s;
}
Sent Memory(std::uint16_t address, std::uint8_t value) {
  return {link::kWriteMemory, 2, address, value};
}
Sent Value(std::uint16_t address, std::uint8_t value) {
  return {link::kWriteValue, 2, address, value};
}
std::vector<Sent> Join(std::initializer_list<std::vector<Sent>> parts) {
  std::vector<Sent> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Drops the data of block writes, which the tables do not spell out.
std::vector<Sent> WithoutBlockData(std::vector<Sent> sent) {
  for (Sent& s : sent) {
    // Length 2 carries a single data byte, and those values are what the tests compare, so only
    // longer writes are blanked.
    if (s.command == link::kWriteMemory && s.length > 2) s.value = 0;
  }
  return sent;
}

TEST_F(AdjustmentScreenTest, TxPowerBusSequence) {
  PressF(6);
  Press(platform::scan::kUp);
  PressF(8);
  Run(Adjustment::kTxPower);
  // After F8 no single writes put 0xB640 and 0xB641 back: they are offsets 5 and 6, which the
  // first 16 bytes of the block write already cover.
  EXPECT_EQ(WithoutBlockData(Sends()),
            Join({BlockRead(),
                  {Memory(0xB640, 0xFF),
                   Memory(0xB641, 0xFF),
                   {link::kSelectTestPoint, 2, 0, 7},
                   kTxState},
                  Key(),
                  {Value(28, 70), k33},  // keying, then the pass: point 7's 10 + 60
                  {Value(28, 71), k33},  // Up
                  Dekey(),
                  BlockWrite(),  // F8
                  {kEnd}}));
  EXPECT_EQ(RadioBlock().at(service::kPowerSetOffset), 61);
}

TEST_F(AdjustmentScreenTest, DeviationBusSequence) {
  PressF(6);
  Press(platform::scan::kUp);
  PressF(10);
  PressF(10);  // box 17: leave
  Run(Adjustment::kDeviation);
  // This screen does not touch 0xB640 and 0xB641, so leaving has nothing to put back. Address 29
  // gets the set 30 plus point 7's 5, while 28 gets the bare power set, 60.
  EXPECT_EQ(Sends(), Join({BlockRead(),
                           {{link::kSelectTestPoint, 2, 0, 7}, kTxState},
                           Key(),
                           {Value(138, 0), Value(139, 0), Value(140, 0), Value(141, 0)},
                           {k33, Value(28, 60), Value(29, 35), k33},  // the pass after keying
                           {k33, Value(28, 60), Value(29, 36), k33},  // Up
                           Dekey(),
                           {kEnd}}));
}

TEST_F(AdjustmentScreenTest, WarpBusSequence) {
  PressF(2);  // box 50
  PressF(6);
  Press(platform::scan::kUp);
  PressF(6);
  PressF(10);
  PressF(10);  // box 17: leave
  Run(Adjustment::kWarp);
  // A warp within its range is first written by the pass after keying. Up is tried out directly in
  // the stored byte, so leaving must write 102 back before the connection ends.
  EXPECT_EQ(Sends(),
            Join({BlockRead(),
                  {{link::kSelectTestPoint, 2, 0, 0}, {link::kSelectTestPoint, 2, 0, 7}, kTxState},
                  Key(),
                  {Memory(0xB65D, 102)},
                  {Memory(0xB65D, 103)},
                  Dekey(),
                  {Memory(0xB65D, 102), kEnd}}));
}

TEST_F(AdjustmentScreenTest, TheBenchFollowsTheAdjustment) {
  double keyed_watts = 0;
  PressF(6);
  keys.Then([&] { keyed_watts = radio->bench_reading().power_watts; });
  Press(platform::scan::kUp, 3);
  keys.Then([&] { EXPECT_GT(radio->bench_reading().power_watts, keyed_watts); });
  PressF(8);
  Run(Adjustment::kTxPower);
  // 70 x 100 / 126 is 55.56; the bench reading is rounded to one decimal, which is why an exact
  // comparison holds.
  EXPECT_DOUBLE_EQ(keyed_watts, 55.6);  // (60 + 10) x 100 / 126
}

}  // namespace
}  // namespace zn::testing

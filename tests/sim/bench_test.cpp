// The simulated radio as a service bench: what the transmitter model reads while keyed, and the
// radio's own key-up limit, recorded apart from a commanded de-key.
#include "sim/bench.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "link/sim_link_fixture.h"

namespace zn::testing {
namespace {

using namespace std::chrono_literals;
using sim::TransmitterChange;

// Base address of the values below; tests that write to radio memory directly add the same offsets
// to it.
constexpr std::uint16_t kBlock = 0xB63B;

// A VHF range 6 radio: power set 60, deviation 30, point 7's calibration 10 and 5, warp 102.
sim::RadioMemory BenchRadio() {
  sim::RadioMemory m = RadioWith("776ABCD123", 11);
  m.Write(kBlock + 3, 60);
  m.Write(kBlock + 34, 102);
  m.Write(kBlock + 35, 30);
  // Calibration takes two bytes a point, power first and then deviation, so point 7 is found 2 x 7
  // = 14 bytes on.
  m.Write(kBlock + 36 + 14, 10);
  m.Write(kBlock + 37 + 14, 5);
  return m;
}

class BenchTest : public SimLinkTest {
 protected:
  // The callback is registered before the link is used, so changes from the first command on are
  // collected in lines. A test starts in service mode, on point 7 and not keyed.
  BenchTest() : SimLinkTest(BenchRadio()) {
    radio->SetClock(&clock);
    radio->OnBenchChange([this](const sim::BenchReading& r) { lines.push_back(r.Line()); });
    link.EnterServiceMode();
    link.SelectTestPoint(7);
  }
  // The PTT command toggles, so a second call takes the transmitter off the air again.
  void Key() { link.PressPtt(); }
  std::vector<TransmitterChange> Changes() const {
    std::vector<TransmitterChange> c;
    for (const auto& e : radio->transmitter_events()) c.push_back(e.change);
    return c;
  }
  std::vector<std::string> lines;
};

TEST_F(BenchTest, KeyedOnAPointTheCarrierPowerAndDeviationFollowTheBlock) {
  EXPECT_FALSE(radio->bench_reading().keyed);
  Key();
  const sim::BenchReading r = radio->bench_reading();
  EXPECT_TRUE(r.keyed);
  EXPECT_EQ(r.point, 7);
  EXPECT_DOUBLE_EQ(r.test_frequency_mhz, 159.125);
  // Warp 102 is the centre, where the carrier has no error.
  EXPECT_EQ(r.error_hz, 0);
  EXPECT_DOUBLE_EQ(r.power_watts, 55.6);  // (60 + 10) x 100 / 126
  // (30 + 5) / 10: the deviation set plus the point's calibration, in tenths of a kHz.
  EXPECT_DOUBLE_EQ(r.deviation_khz, 3.5);
  EXPECT_EQ(lines.back(), "TX ON  159.125000 MHz  error +0 Hz  power 55.6 W  deviation 3.5 kHz");
}

TEST_F(BenchTest, WrittenValuesTakeEffectOnServiceCommand33) {
  Key();
  // The value written stands for set and calibration together: 100 x 100 / 126 gives 79.4 W,
  // whereas adding the calibration of 10 again would give 87.3 W.
  link.WriteValue(28, 100);
  link.WriteValue(29, 45);
  EXPECT_DOUBLE_EQ(radio->bench_reading().power_watts, 55.6);  // not taken up yet
  link.ServiceCommand33();
  EXPECT_DOUBLE_EQ(radio->bench_reading().power_watts, 79.4);
  EXPECT_DOUBLE_EQ(radio->bench_reading().deviation_khz, 4.5);
}

TEST_F(BenchTest, TheWarpMovesTheCarrierByATenthOfAPpmPerStep) {
  Key();
  // A warp written straight to memory moves the carrier at once, with no ServiceCommand33 in
  // between.
  link.WriteByte(kBlock + 34, 112);
  EXPECT_EQ(radio->bench_reading().error_hz, 159);  // 10 x 0.1 ppm of 159.125 MHz
  link.WriteByte(kBlock + 34, 92);
  EXPECT_EQ(radio->bench_reading().error_hz, -159);
}

TEST_F(BenchTest, TheSharedUhfPointValuesTunePointSeven) {
  // Point 0 is selected, so the 7 read below comes from the two tuning values and not from the
  // selection.
  link.SelectTestPoint(0);
  link.WriteValue(0x86, 0x28);
  link.WriteValue(0x87, 0xF3);
  Key();
  EXPECT_EQ(radio->bench_reading().point, 7);
}

TEST_F(BenchTest, ThePointMarksTellTheSharedUhfPointsApart) {
  const struct {
    std::uint8_t marks;
    int point;
  } cases[] = {{0x08, 8}, {0x04, 7}, {0x00, 7}};
  // Without a mark the shared values mean point 7; 0x08 is what turns them into point 8. The
  // reading gives point 0 while the transmitter is off, whatever has been selected.
  for (const auto& c : cases) {
    link.SelectTestPoint(0x80 | 10);
    link.WriteValue(0x86, 0x28);
    link.WriteValue(0x87, 0xF3);
    link.WriteValue(0x24, c.marks);
    EXPECT_EQ(radio->bench_reading().point, 0) << "not keyed";
    Key();
    EXPECT_EQ(radio->bench_reading().point, c.point) << int(c.marks);
    // De-keys, so that the next round starts with the transmitter off, as its first check expects.
    Key();
  }
  // A point selected by its own number keeps it, even with the mark for point 8 written.
  link.SelectTestPoint(3);
  link.WriteValue(0x24, 0x08);
  Key();
  EXPECT_EQ(radio->bench_reading().point, 3) << "marks name only the shared points";
}

TEST_F(BenchTest, ToneSquelchCommandsAddTheirModulationUntilTheNextLatch) {
  Key();
  link.WriteValue(29, 33);
  link.ServiceCommand33();
  link.ServiceCommand3E();
  EXPECT_EQ(lines.back(),
            "TX ON  159.125000 MHz  error +0 Hz  power 55.6 W  deviation 3.3 kHz with TQ");
  // Latching the values again drops the squelch modulation, so DTQ is then read alone and not on
  // top of TQ.
  link.ServiceCommand33();
  link.ServiceCommand40();
  EXPECT_EQ(radio->bench_reading().squelch, "DTQ");
  link.ServiceCommand33();
  EXPECT_EQ(radio->bench_reading().squelch, "");
}

TEST_F(BenchTest, TheRadioDekeysItselfAfter240SecondsAndSaysSo) {
  Key();
  // One second short of the limit the radio is still keyed; at exactly 240 it is not. The clock
  // here moves by hand, and Poll is what makes the radio look at it.
  clock.Advance(239s);
  radio->Poll();
  EXPECT_TRUE(radio->keyed());
  clock.Advance(1s);
  radio->Poll();
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(Changes(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByTimeLimit}));
  EXPECT_EQ(lines.back(), "TX OFF (radio time limit)");
}

TEST_F(BenchTest, TheLimitAlsoActsWhenTheNextRequestComes) {
  Key();
  clock.Advance(300s);
  // No Poll comes first: handling the request applies the limit before the answer is made. A
  // failed read counts as 0xFF, which has the keyed bit set and so fails the test.
  EXPECT_EQ(link.ReadByte(link::kTransmitterAddress).value_or(0xFF) & 0x80, 0);
  EXPECT_EQ(Changes().back(), TransmitterChange::kDekeyedByTimeLimit);
}

TEST_F(BenchTest, EachWayOfDekeyingIsRecordedWithItsCause) {
  Key();
  link.PressPtt();
  Key();
  link.EndConnection();
  // Ending the connection also leaves service mode, so it is entered again before the next key-up.
  link.EnterServiceMode();
  Key();
  radio->PowerCycle();
  EXPECT_EQ(Changes(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt,
                         TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByEndConnection,
                         TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPowerCycle}));
  // A power cycle gives the plain line; the reason in brackets is seen with the time limit.
  EXPECT_EQ(lines.back(), "TX OFF");
}

TEST_F(BenchTest, ATransmitterKeyedAgainGetsTheWholeLimitAgain) {
  Key();
  clock.Advance(200s);
  link.PressPtt();
  Key();
  // 400 seconds have passed in total, but only 200 since the last key-up, which is the time that
  // counts.
  clock.Advance(200s);
  radio->Poll();
  EXPECT_TRUE(radio->keyed());
}

}  // namespace
}  // namespace zn::testing

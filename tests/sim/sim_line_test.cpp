// The line in time: echoes, the radio's turnaround, garbling at the wrong rate, collisions,
// noise, and the in-process device over it.
#include "sim/sim_line.h"

#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"
#include "sim/line_physics.h"
#include "sim/sim_serial_device.h"

namespace zn::sim {
namespace {

using namespace std::chrono_literals;
using platform::RxChar;
using platform::TimePoint;

class SimLineTest : public ::testing::Test {
 protected:
  SimLineTest() : radio(std::make_shared<SimRadio>()), line(radio) {}

  // Sends a whole frame, each character as the previous one's echo arrives.
  TimePoint SendFrame(TimePoint t, const link::PacketHeader& h) {
    const link::Frame f = link::EncodeFrame(link::kStartRequest, h, {});
    for (std::uint8_t ch : f.chars()) {
      line.PcSends(t, ch);
      t = *line.NextArrival();
      EXPECT_EQ(line.TakeArrival(t)->ch, ch);
    }
    return t;
  }

  std::vector<RxChar> TakeAll(TimePoint& t) {
    std::vector<RxChar> out;
    while (auto next = line.NextArrival()) {
      t = *next;
      out.push_back(*line.TakeArrival(t));
    }
    return out;
  }

  TimePoint t0{std::chrono::hours(1)};
  std::shared_ptr<SimRadio> radio;
  SimLine line;
};

TEST_F(SimLineTest, TheEchoArrivesWhenTheCharacterEnds) {
  line.PcSends(t0, '0');
  EXPECT_EQ(line.NextArrival(), t0 + CharacterTime(952));
  EXPECT_FALSE(line.TakeArrival(t0 + CharacterTime(952) - 1us));
  EXPECT_EQ(line.TakeArrival(t0 + CharacterTime(952)), RxChar{'0'});
}

TEST_F(SimLineTest, TheReplyFollowsTheTurnaroundOneCharacterTimeApart) {
  const TimePoint end = SendFrame(t0, {link::kAccessRadio, 0, 0});
  EXPECT_EQ(line.NextArrival(), end + kDefaultTurnaround + CharacterTime(952));
  TimePoint t = end;
  const std::vector<RxChar> reply = TakeAll(t);
  ASSERT_EQ(reply.size(), 13u);
  EXPECT_EQ(reply[0].ch, link::kStartReply);
  EXPECT_EQ(t, end + kDefaultTurnaround + 13 * CharacterTime(952));
}

TEST_F(SimLineTest, TheTurnaroundIsASetting) {
  line.SetTiming({10ms});
  const TimePoint end = SendFrame(t0, {link::kAccessRadio, 0, 0});
  EXPECT_EQ(line.NextArrival(), end + 10ms + CharacterTime(952));
}

// Characters sent back to back, all at once, as a windowed sender puts them on the line.
std::vector<TimePoint> EchoTimes(SimLine& line, TimePoint t0, int count) {
  for (int i = 0; i < count; ++i) line.PcSends(t0, '0');
  std::vector<TimePoint> times;
  while (auto next = line.NextArrival()) {
    EXPECT_TRUE(line.TakeArrival(*next));
    times.push_back(*next);
  }
  return times;
}

TEST_F(SimLineTest, AnAdapterHoldsWhatItReceivesUntilItsLatencyTimerRunsOut) {
  const auto ch = CharacterTime(952);  // 10.5 ms
  line.SetTiming({kDefaultTurnaround, {kDefaultAdapter}});
  const std::vector<TimePoint> times = EchoTimes(line, t0, 4);
  // The first echo starts the 16 ms timer; the second ends before it runs out and comes with
  // it; the third opens the next batch, which the fourth joins.
  const TimePoint first = t0 + ch + kDefaultAdapter;
  const TimePoint second = t0 + 3 * ch + kDefaultAdapter;
  EXPECT_EQ(times, (std::vector<TimePoint>{first, first, second, second}));
}

TEST_F(SimLineTest, AFullAdapterBufferIsHandedOverAtOnce) {
  line.SetPcRate(7680);
  const auto ch = CharacterTime(7680);
  line.SetTiming({kDefaultTurnaround, {kDefaultAdapter, 3}});
  const std::vector<TimePoint> times = EchoTimes(line, t0, 4);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_EQ(times[0], t0 + 3 * ch);  // the third character fills the buffer
  EXPECT_EQ(times[2], t0 + 3 * ch);
  EXPECT_EQ(times[3], t0 + 4 * ch + kDefaultAdapter);
}

TEST_F(SimLineTest, WithoutLatencyEachCharacterComesAsItEnds) {
  line.SetTiming({kDefaultTurnaround, {kUartLatency}});
  const auto ch = CharacterTime(952);
  EXPECT_EQ(EchoTimes(line, t0, 2), (std::vector<TimePoint>{t0 + ch, t0 + 2 * ch}));
}

TEST_F(SimLineTest, TheLowLatencyAdapterDelaysAReplyByItsMillisecond) {
  line.SetTiming({kDefaultTurnaround, {kLowLatencyAdapter}});
  TimePoint t = t0;
  // The frame is held here: a span of a temporary one would outlive it in the loop.
  const link::Frame frame = link::EncodeFrame(link::kStartRequest, {link::kAccessRadio, 0, 0}, {});
  for (std::uint8_t c : frame.chars()) {
    line.PcSends(t, c);
    t = *line.NextArrival();
    EXPECT_EQ(line.TakeArrival(t)->ch, c);
  }
  const TimePoint wire_end = t - kLowLatencyAdapter;  // the last echo ended a latency earlier
  const std::vector<RxChar> reply = TakeAll(t);
  ASSERT_EQ(reply.size(), 13u);
  EXPECT_EQ(t, wire_end + kDefaultTurnaround + 13 * CharacterTime(952) + kLowLatencyAdapter);
}

TEST_F(SimLineTest, AReplyAtAnotherRateArrivesGarbled) {
  const TimePoint end = SendFrame(t0, {link::kAccessRadio, 0, 0});
  line.SetPcRate(7680);
  const auto rx = line.TakeArrival(end + 1s);
  ASSERT_TRUE(rx);
  EXPECT_TRUE(rx->framing_error);  // a slow character into a fast receiver
  EXPECT_EQ(CharacterAsHeard('0', 7680, 952), RxChar{0x7F});
  EXPECT_EQ(CharacterAsHeard('0', 952, 952), RxChar{'0'});
  // Within 2% two UARTs still agree.
  EXPECT_EQ(CharacterAsHeard('0', 970, 952), RxChar{'0'});
  EXPECT_EQ(CharacterAsHeard('0', 980, 952), RxChar{0x7F});
}

TEST_F(SimLineTest, SendingDuringTheReplyCollides) {
  const TimePoint end = SendFrame(t0, {link::kAccessRadio, 0, 0});
  // Into the middle of the reply's third character.
  const TimePoint during = end + kDefaultTurnaround + 2 * CharacterTime(952) + 1ms;
  while (line.NextArrival() && *line.NextArrival() < during) line.TakeArrival(during);
  line.PcSends(during, 0x04);
  TimePoint t = during;
  const std::vector<RxChar> rest = TakeAll(t);
  ASSERT_FALSE(rest.empty());
  // The radio's '0' (30h) and the PC's 04h merge: the PC does not see its own character.
  EXPECT_EQ(rest[0].ch, 0x00);
  EXPECT_TRUE(rest[0].framing_error);
}

TEST_F(SimLineTest, ABusyLineCarriesNoiseUntilItEnds) {
  line.Inject({FaultKind::kBusyLine, 0, 0, 1, 1, 1, 100ms}, t0);
  TimePoint t = t0;
  const std::vector<RxChar> noise = TakeAll(t);
  EXPECT_EQ(noise.size(), 10u);                  // one every 10 ms
  EXPECT_LE(t, t0 + 90ms + CharacterTime(952));  // the last begins before the end
  for (const RxChar& c : noise) EXPECT_NE(c.ch, link::kStartReply);
}

TEST_F(SimLineTest, EchoFaultsStrikeTheCharacterTheyName) {
  line.Inject({FaultKind::kLostEcho, 1}, t0);
  line.Inject({FaultKind::kChangedEcho, 2, 0, 1, 0x04}, t0);
  line.PcSends(t0, '0');
  line.PcSends(t0, '1');
  line.PcSends(t0, '2');
  TimePoint t = t0;
  const std::vector<RxChar> echoes = TakeAll(t);
  EXPECT_EQ(echoes, (std::vector<RxChar>{RxChar{'0'}, RxChar{'6'}}));
}

TEST_F(SimLineTest, TheDeviceWaitsOnItsClockForTheNextCharacter) {
  platform::VirtualClock clock;
  auto shared = std::make_shared<SimLine>(std::make_shared<SimRadio>());
  SimSerialDevice device(shared, clock);
  ASSERT_TRUE(device.SetLine(952));
  const TimePoint start = clock.Now();
  ASSERT_TRUE(device.Write('5'));
  EXPECT_FALSE(device.Read(start + 5ms));  // not yet: a character takes 10.5 ms
  EXPECT_EQ(clock.Now(), start + 5ms);
  EXPECT_EQ(device.Read(start + 1s), RxChar{'5'});
  EXPECT_EQ(clock.Now(), start + CharacterTime(952));
  EXPECT_FALSE(device.Read(start + 2s));
  EXPECT_EQ(clock.Now(), start + 2s);
}

}  // namespace
}  // namespace zn::sim

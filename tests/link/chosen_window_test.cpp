// The window the link chooses with none set, over the simulated line on the virtual clock: each
// adapter case gets the window that keeps the line busy (and a port that hands echoes over at
// once never leaves 1), a latency that changes mid-connection is followed, a collision puts the
// window back to 1 at its first wrong echo, and the trace says each change and why.
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/bus_trace.h"
#include "link/window_chooser.h"
#include "sim/line_physics.h"
#include "sim_link_fixture.h"
#include "support/paths.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::AdapterTiming;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr int kBlock = 8;
constexpr int kBlocks = 2560 / kBlock;
// An 8-byte read: 13 request characters and 31 reply characters; a write the other way round.
constexpr int kExchangeChars = 44;

sim::RadioMemory PatternedRadio() {
  std::vector<std::uint8_t> image(2560);
  std::mt19937 rng(31);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());
  return *sim::RadioMemory::FromImage(image);
}

std::vector<std::string> TraceLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// What follows the time stamp of a trace line.
std::string Record(const std::string& line) {
  const auto space = line.find(' ', line.find_first_not_of(' '));
  return space == std::string::npos ? std::string() : line.substr(space + 1);
}

std::vector<std::string> WindowNotes(const std::vector<std::string>& lines) {
  std::vector<std::string> notes;
  for (const auto& l : lines) {
    if (Record(l).starts_with("NOTE window")) notes.push_back(Record(l).substr(5));
  }
  return notes;
}

class ChosenWindowTest : public SimLinkTest {
 protected:
  ChosenWindowTest() : SimLinkTest(PatternedRadio()) {}

  void TearDown() override { EndTrace(); }

  void UseAdapter(const AdapterTiming& adapter) {
    line->SetTiming({sim::kDefaultTurnaround, adapter});
  }

  // A connection at the fast rate, as a read or a program opens it.
  void Connect() { ASSERT_EQ(bus.OpenConnection(), BusStatus::kOk); }

  // Reads `count` blocks from `first` with the radio's bytes checked; the line time they took.
  platform::Duration ReadBlocks(int first, int count) {
    const auto image = radio->memory().Image();
    const auto start = clock.Now();
    for (int b = first; b < first + count; ++b) {
      std::array<std::uint8_t, kBlock> got{};
      EXPECT_EQ(bus.ReadCodeplugBlock(b * kBlock, got), BusStatus::kOk) << "block " << b;
      EXPECT_TRUE(std::equal(got.begin(), got.end(), image.begin() + b * kBlock)) << "block " << b;
    }
    return clock.Now() - start;
  }

  platform::Duration WriteBlocks(int count) {
    const auto start = clock.Now();
    std::array<std::uint8_t, kBlock> bytes{};
    for (int b = 0; b < count; ++b) {
      bytes.fill(static_cast<std::uint8_t>(b));
      EXPECT_EQ(bus.WriteCodeplugBlock(b * kBlock, bytes), BusStatus::kOk) << "block " << b;
    }
    return clock.Now() - start;
  }

  // The protocol's floor for `count` exchanges: characters, quiet time and turnaround.
  static double Floor(int count, std::chrono::milliseconds idle) {
    const double chars = kExchangeChars * Seconds(sim::CharacterTime(link::kFastRate)).count();
    return count * (chars + Seconds(idle).count() + Seconds(sim::kDefaultTurnaround).count());
  }

  std::vector<std::string> EndTrace() {
    if (!trace) return TraceLines(path);
    bus_ptr.reset();
    trace.reset();
    return TraceLines(path);
  }

  TempDir dir;
  std::filesystem::path path = dir / "bus.trace";
  std::unique_ptr<link::BusTrace> trace = link::BusTrace::Open(path, clock);
  std::unique_ptr<link::BusLink> bus_ptr =
      std::make_unique<link::BusLink>(port, clock, host, trace.get());
  link::BusLink& bus = *bus_ptr;
};

struct AdapterCase {
  const char* name;
  AdapterTiming adapter;
  int window;         // chosen by the end of the read
  double read_limit;  // of the line time to the floor
  double write_limit;
};

void PrintTo(const AdapterCase& c, std::ostream* os) {
  *os << c.name;
}

class EachAdapter : public ChosenWindowTest, public ::testing::WithParamInterface<AdapterCase> {};

// A whole codeplug read and program per adapter, with nothing set.
TEST_P(EachAdapter, GetsAWindowThatKeepsTheLineBusy) {
  const AdapterCase& c = GetParam();
  UseAdapter(c.adapter);
  Connect();
  const double read = Seconds(ReadBlocks(0, kBlocks)).count() / Floor(kBlocks, link::kDefaultIdle);
  EXPECT_EQ(bus.window(), c.window);
  bus.CloseConnection(link::CloseForm::kRead);
  EXPECT_EQ(bus.window(), 1) << "a new connection starts at 1";
  Connect();
  const double write = Seconds(WriteBlocks(kBlocks)).count() / Floor(kBlocks, link::kFastIdle);
  EXPECT_EQ(bus.window(), c.window);
  std::printf("%s: window %d, read %.4f, program %.4f of the floor\n", c.name, bus.window(), read,
              write);
  EXPECT_LE(read, c.read_limit);
  EXPECT_LE(write, c.write_limit);

  // The trace says where each connection started and why the window grew.
  const std::vector<std::string> notes = WindowNotes(EndTrace());
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front(), "window 1 chosen: a connection starts with one character in flight");
  const std::string grew = "window " + std::to_string(c.window) + " chosen at window ";
  const auto grown = std::count_if(notes.begin(), notes.end(),
                                   [&](const std::string& n) { return n.starts_with(grew); });
  EXPECT_EQ(grown, c.window == 1 ? 0 : 2) << "once in each connection";
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, EachAdapter,
    ::testing::Values(
        // Echoes as their characters end: never anything to gain.
        AdapterCase{"Uart", {sim::kUartLatency}, 1, 1.001, 1.001},
        // 1 ms is most of a character at 7680 bit/s: two more in flight cover it.
        AdapterCase{"LowLatency", {sim::kLowLatencyAdapter}, 3, 1.03, 1.03},
        // 16 ms is twelve characters and a bit; the end of each reply still comes 16 ms late.
        AdapterCase{"DefaultTimer", {sim::kDefaultAdapter}, 15, 1.25, 1.25},
        // As the 16 ms timer, but what the window keeps coming back comes in eights.
        AdapterCase{"Bursts", sim::kBurstAdapter, 15, 1.25, 1.25}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
  std::chrono::milliseconds from, to;
  int before, after;  // the window chosen at each latency
};

// Mid-connection the adapter's timer changes: a longer hold grows the window again, a shorter
// one leaves it as it is for the rest of the connection; the bytes stay right throughout.
TEST_F(ChosenWindowTest, FollowsAnAdapterWhoseLatencyChangesMidConnection) {
  const ChangeCase cases[] = {
      {sim::kUartLatency, sim::kDefaultAdapter, 1, 15},
      {sim::kLowLatencyAdapter, sim::kDefaultAdapter, 3, 15},
      {sim::kDefaultAdapter, sim::kUartLatency, 15, 15},
  };
  for (const ChangeCase& c : cases) {
    UseAdapter({c.from});
    Connect();
    ReadBlocks(0, 20);
    EXPECT_EQ(bus.window(), c.before) << c.from.count() << " ms";
    UseAdapter({c.to});
    ReadBlocks(20, 3);  // two held sends, and the next one at the new window
    const double rest = Seconds(ReadBlocks(23, 40)).count() / Floor(40, link::kDefaultIdle);
    EXPECT_EQ(bus.window(), c.after) << c.from.count() << " to " << c.to.count() << " ms";
    EXPECT_LE(rest, 1.25) << c.from.count() << " to " << c.to.count() << " ms";
    bus.CloseConnection(link::CloseForm::kRead);
  }
}

// An adapter that holds echoes is still checked echo by echo: a collision at the chosen window
// ends the send at its first wrong echo, the window goes back to 1, and the request is sent
// again once the line has been quiet for the quiet time, one character in flight.
TEST_F(ChosenWindowTest, ACollisionAtTheChosenWindowStopsAtItsFirstWrongEchoAndIsSentAgain) {
  UseAdapter({sim::kDefaultAdapter});
  Connect();
  WriteBlocks(4);
  ASSERT_EQ(bus.window(), 15);
  constexpr int kWrong = 10;  // the echo of the eleventh character of the write request
  Inject(Fault{FaultKind::kChangedEcho, kWrong, 0, 1, 0x02});
  std::array<std::uint8_t, kBlock> bytes{1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(bus.WriteCodeplugBlock(64, bytes), BusStatus::kOk);
  EXPECT_EQ(radio->memory().Read(codeplug::RadioAddressOfOffset(64 + 7)), 8);
  const auto quiet = Seconds(bus.settings().idle).count();
  const std::vector<std::string> lines = EndTrace();

  // The faulted attempt ends with its status, then the note of the window.
  std::size_t at = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Record(lines[i]).starts_with("NOTE window 1 chosen: the echo of character 11 of 31 was "
                                     "wrong (status 6)")) {
      at = i;
    }
  }
  ASSERT_LT(at, lines.size()) << "the trace says why the window went back to 1";
  ASSERT_EQ(Record(lines[at - 1]), "ATTEMPT 1 status 6");
  // Back to the request: the characters of the first attempt and their echoes, in order.
  std::size_t request = at;
  while (request > 0 && !Record(lines[request]).starts_with("REQUEST")) --request;
  std::vector<std::string> sent, echoed;
  for (std::size_t i = request + 1; i + 1 < at; ++i) {
    const std::string r = Record(lines[i]);
    if (r.starts_with("TX")) sent.push_back(r.substr(3));
    if (r.starts_with("RX")) echoed.push_back(r.substr(3));
  }
  ASSERT_EQ(echoed.size(), kWrong + 1u) << "the send ends at the first wrong echo";
  for (int i = 0; i < kWrong; ++i) EXPECT_EQ(echoed[i], sent[i]) << "echo " << i;
  EXPECT_NE(echoed[kWrong], sent[kWrong]);
  EXPECT_GT(sent.size(), kWrong + 1u) << "characters were ahead of their echoes";
  EXPECT_LE(sent.size(), kWrong + 15u) << "no more than the window";

  // The late echoes of what was already sent come in and are dropped; the repeat starts when
  // the line has been quiet for the quiet time, and goes one character at a time.
  double last_heard = std::stod(lines[at]);
  std::size_t i = at + 1;
  for (; i < lines.size() && !Record(lines[i]).starts_with("TX"); ++i) {
    if (Record(lines[i]).starts_with("RX")) last_heard = std::stod(lines[i]);
  }
  ASSERT_LT(i, lines.size());
  EXPECT_GE(std::stod(lines[i]) + 1e-6, last_heard + quiet);
  int pairs = 0;
  for (; i + 1 < lines.size() && Record(lines[i]).starts_with("TX"); i += 2, ++pairs) {
    EXPECT_EQ(Record(lines[i + 1]).substr(0, 2), "RX") << lines[i + 1];
    EXPECT_EQ(Record(lines[i + 1]).substr(3), Record(lines[i]).substr(3));
  }
  EXPECT_EQ(pairs, 31);
  // Then the radio's 13-character reply, and the attempt is good.
  for (int reply = 0; reply < 13 && i < lines.size(); ++reply, ++i) {
    EXPECT_EQ(Record(lines[i]).substr(0, 2), "RX") << lines[i];
  }
  ASSERT_LT(i, lines.size());
  EXPECT_EQ(Record(lines[i]), "ATTEMPT 2 status 0");
}

// ZN410_BUS_WINDOW set: that window in every connection, whatever the line does.
TEST_F(ChosenWindowTest, AWindowSetIsKeptThroughLatencyAndCollisions) {
  UseAdapter({sim::kDefaultAdapter});
  for (int set : {1, 8}) {
    bus.settings().window = set;
    Connect();
    const double one = Seconds(ReadBlocks(0, 8)).count() / Floor(8, link::kDefaultIdle);
    Inject(Fault{FaultKind::kChangedEcho, 3});
    ReadBlocks(8, 4);
    EXPECT_EQ(bus.window(), set);
    if (set == 1) {
      EXPECT_GT(one, 3.0) << "every echo waits for the adapter's timer, as before";
    }
    bus.CloseConnection(link::CloseForm::kRead);
  }
  const std::vector<std::string> notes = WindowNotes(EndTrace());
  EXPECT_EQ(notes, (std::vector<std::string>{"window 1 as ZN410_BUS_WINDOW sets it",
                                             "window 8 as ZN410_BUS_WINDOW sets it"}));
}

// The chooser's rules, fed the waits of one send at a time: `idle` is how long each of the
// send's 12 waits left the line idle, at 7680 bit/s (1.3 ms a character).
struct RuleCase {
  const char* what;
  std::vector<std::vector<int>> sends;  // idle per wait in microseconds, per send
  int window;
};

TEST(WindowChooser, GrowsOnlyForAPortThatHoldsEveryEchoTwoSendsInARow) {
  const auto ch = sim::CharacterTime(link::kFastRate);
  const std::vector<int> held(12, 1000);  // each echo 1 ms late
  const std::vector<int> prompt(12, 40);  // handed over as they end
  std::vector<int> one_late = prompt;     // a busy moment of the machine
  one_late[5] = 20000;
  std::vector<int> few_late = prompt;  // half of them late: not the port
  for (int i = 0; i < 6; ++i) few_late[i] = 1000;
  const std::vector<int> barely(12, 600);  // under half a character
  const RuleCase cases[] = {
      {"a prompt port", {prompt, prompt, prompt}, 1},
      {"a busy machine", {one_late, one_late, one_late, one_late}, 1},
      {"half the echoes late", {few_late, few_late, few_late}, 1},
      {"late by less than half a character", {barely, barely, barely}, 1},
      {"one late wait a send, short against the frame", {{1000}, {1000}, {1000}}, 1},
      {"one held send", {held}, 1},
      {"two held sends", {held, held}, 3},
      {"interrupted by a prompt send", {held, prompt, held}, 1},
      {"still held at the grown window: grows again", {held, held, held, held}, 5},
  };
  for (const RuleCase& c : cases) {
    link::WindowChooser chooser;
    for (const auto& send : c.sends) {
      for (int idle : send) {
        chooser.Waited({std::chrono::microseconds(idle), std::chrono::microseconds(idle), ch});
      }
      chooser.SendEnded(BusStatus::kOk, 13, 0);
    }
    EXPECT_EQ(chooser.window(), c.window) << c.what;
  }
}

TEST(WindowChooser, AFailedEchoPutsItBackToOneAndAConnectionStartsAtOne) {
  const auto ch = sim::CharacterTime(link::kFastRate);
  const auto held_send = [&](link::WindowChooser& chooser) {
    for (int i = 0; i < 12; ++i) chooser.Waited({16ms, 16ms, ch});
    return chooser.SendEnded(BusStatus::kOk, 13, 0);
  };
  link::WindowChooser chooser;
  EXPECT_FALSE(held_send(chooser));
  const auto grew = held_send(chooser);
  ASSERT_TRUE(grew);
  EXPECT_EQ(chooser.window(), 15);
  EXPECT_EQ(
      *grew,
      "window 15 chosen at window 1: 24 of 24 waits in two sends left the line idle 16.00 ms, "
      "echoes 16.00 ms after their characters ended (a character lasts 1.30 ms)");
  // A line that never went quiet sent nothing: no news.
  EXPECT_FALSE(chooser.SendEnded(BusStatus::kLineBusy, 13, 0));
  EXPECT_EQ(chooser.window(), 15);
  EXPECT_EQ(chooser.SendEnded(BusStatus::kNoEcho, 31, 4),
            "window 1 chosen: the echo of character 5 of 31 did not come (status 5)");
  EXPECT_EQ(chooser.window(), 1);
  EXPECT_FALSE(chooser.SendEnded(BusStatus::kCollision, 31, 4)) << "already at 1";
  held_send(chooser);
  held_send(chooser);
  EXPECT_EQ(chooser.window(), 15);
  chooser.Restart();
  EXPECT_EQ(chooser.window(), 1);
  // However long the hold, no more than 32 in flight.
  for (int i = 0; i < 2; ++i) {
    for (int w = 0; w < 12; ++w) chooser.Waited({200ms, 200ms, ch});
    chooser.SendEnded(BusStatus::kOk, 13, 0);
  }
  EXPECT_EQ(chooser.window(), link::kMaxBusWindow);
}

}  // namespace
}  // namespace zn::testing

// zn410-radiosim end to end: the real serial device on its pseudo-terminal, the link it makes,
// the image it dumps, the faults it is told to make, and its command line.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "support/eventually.h"
#include "support/paths.h"
#include "support/processes.h"
#include "tools/radiosim/pty_bus.h"
#include "tools/radiosim/radiosim_options.h"
#include "tools/radiosim/radiosim_process.h"

namespace zn::radiosim {
namespace {

using namespace std::chrono_literals;

// The build tree: ZN_BINARY_DIR, or two folders up from tests/sim, where ctest runs us.
std::filesystem::path BuildDir() {
  const char* dir = std::getenv("ZN_BINARY_DIR");
  // An empty variable counts as unset; otherwise the program would be looked for relative to the
  // working directory.
  if (dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::current_path().parent_path().parent_path();
}

std::string Radiosim() {
  return (BuildDir() / "tools/radiosim/zn410-radiosim").string();
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  // The limit lies above the 2560 bytes of an image, so one that is too long shows by its size
  // instead of being cut to fit.
  return platform::FileIo().ReadPrefix(path, 4096).bytes;
}

// Whether `path` comes to hold an image satisfying `ok`.
bool EventuallyHolds(const std::filesystem::path& path,
                     const std::function<bool(const std::vector<std::uint8_t>&)>& ok) {
  return testing::Eventually([&] {
    const auto bytes = ReadFile(path);
    return bytes.size() == 2560 && ok(bytes);
  });
}

class RadiosimTest : public ::testing::Test {
 protected:
  // A radio image of a known model whose bytes tell their offsets apart.
  std::filesystem::path WriteImage() {
    std::vector<std::uint8_t> image(2560);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i);
    image[0x2C] = 21;
    const auto path = dir / "radio.img";
    EXPECT_EQ(platform::FileIo().WriteWhole(path, image), 0);
    return path;
  }

  std::optional<RadiosimProcess> Start(std::vector<std::string> args) {
    std::string error;
    auto sim = RadiosimProcess::Start(Radiosim(), args, 5s, error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so this records the failure
    // and the caller has to test the result before using it.
    EXPECT_TRUE(sim) << error;
    return sim;
  }

  // The real serial port on the radiosim's device, as zn410 opens it.
  bool OpenPort(const std::string& device) {
    link::SerialPortSettings settings;
    // Only COM1 resolves, to the simulator's device, so the test does not depend on the port
    // settings of the machine. The lock files go to the temporary folder for the same reason.
    settings.lookup = [device](std::string_view name) -> std::optional<std::string> {
      if (name == "ZN410_COM1") return device;
      return std::nullopt;
    };
    settings.lock_dirs = {dir.path().string()};
    port = std::make_unique<link::SerialPort>(clock, settings);
    port->Enumerate();
    // DetectAndOpen returns the number of the port it opened, so anything but 1 is a failure.
    // Enumerate has to run first, to find the port.
    if (port->DetectAndOpen(1) != 1) {
      ADD_FAILURE() << port->last_error();
      return false;
    }
    bus = std::make_unique<link::BusLink>(*port, clock, host);
    return true;
  }

  testing::TempDir dir;
  platform::SystemClock clock;
  link::LinkHost host;
  // The link works on this port, so it is declared after it: members are destroyed in reverse
  // order, which takes the link down first.
  std::unique_ptr<link::SerialPort> port;
  std::unique_ptr<link::BusLink> bus;
};

TEST_F(RadiosimTest, ProgrammingReachesTheDumpOnSignalAndAtTheEnd) {
  const auto dump = dir / "dump.img";
  const auto link_path = dir / "COM1";
  auto sim = Start({"--blank", "--dump", dump.string(), "--link", link_path.string()});
  ASSERT_TRUE(sim);
  EXPECT_TRUE(std::filesystem::is_symlink(link_path));
  // The first line the simulator prints is the name of its device, and the link points there.
  EXPECT_EQ(std::filesystem::read_symlink(link_path), sim->first_line());
  ASSERT_TRUE(OpenPort(link_path.string()));

  ASSERT_EQ(bus->OpenConnection(), link::BusStatus::kOk);
  const std::vector<std::uint8_t> block = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(bus->WriteCodeplugBlock(0x200, block), link::BusStatus::kOk);
  ASSERT_TRUE(sim->Signal(SIGUSR1));
  // The signal returns before the dump is written, so the file is polled. The first byte is still
  // 0xFF, which shows that the rest of the blank image was left alone.
  EXPECT_TRUE(EventuallyHolds(dump, [&](const auto& bytes) {
    return std::equal(block.begin(), block.end(), bytes.begin() + 0x200) && bytes[0] == 0xFF;
  }));

  // Written after the signal, so only the dump made at the end can contain this block.
  ASSERT_EQ(bus->WriteCodeplugBlock(0x013, block), link::BusStatus::kOk);
  bus->CloseConnection(link::CloseForm::kProgram);
  EXPECT_EQ(sim->Stop(), 0);
  // One read is enough here, as Stop has already given the exit status and nothing is still
  // writing.
  const auto bytes = ReadFile(dump);
  ASSERT_EQ(bytes.size(), 2560u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.begin() + 0x013));
  // The simulator removes its link when it ends.
  EXPECT_FALSE(std::filesystem::exists(link_path));
}

TEST_F(RadiosimTest, AnImageIsWhatTheRadioHolds) {
  std::vector<std::uint8_t> image(2560, 0x00);
  // One byte in an otherwise zero image is enough to give the model name expected below.
  image[0x2C] = 21;
  ASSERT_EQ(platform::FileIo().WriteWhole(dir / "radio.img", image), 0);
  auto sim = Start({"--image", (dir / "radio.img").string()});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(sim->first_line()));
  const auto model = bus->ReadRadioModel();
  ASSERT_TRUE(model) << link::StatusNumber(bus->status());
  EXPECT_EQ(*model, "V58QRN5PB1_W");
}

// Busy polling hands characters over as they end, and only while the line is in use: an idle
// radio sleeps.
TEST_F(RadiosimTest, ABusyPollingRadioAnswersAndSleepsWhenTheLineIsQuiet) {
  auto sim = Start({"--blank", "--busy-poll"});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(sim->first_line()));
  ASSERT_EQ(bus->OpenConnection(), link::BusStatus::kOk);
  std::vector<std::uint8_t> block(8);
  ASSERT_EQ(bus->ReadCodeplugBlock(0x20, block), link::BusStatus::kOk);
  // A poller that never stops is never seen asleep.
  const std::string pid = std::to_string(sim->pid());
  EXPECT_TRUE(testing::Eventually([&] { return testing::ProcessState(pid) == 'S'; }))
      << "the radio kept polling a quiet line";
}

// When the bus looks again at once and when it sleeps, and until when.
TEST(PtyBusWait, ABusyPollerLooksOnlyWhileTheLineIsInUse) {
  const radiosim::TimePoint t0{std::chrono::hours(1)};
  const struct {
    const char* what;
    bool busy_poll;
    std::chrono::milliseconds since_heard;
    std::optional<std::chrono::milliseconds> next_in;
    bool look;
    std::chrono::milliseconds sleep_for;  // when not looking
  } cases[] = {
      {"sleeping: to the next character", false, 0ms, 5ms, false, 5ms},
      {"sleeping, nothing to deliver", false, 0ms, std::nullopt, false, radiosim::kQuietWake},
      {"busy, the program is talking", true, 1ms, std::nullopt, true, {}},
      {"busy, a character is about to be delivered", true, 50ms, 2ms, true, {}},
      {"busy, quiet and nothing to deliver", true, 3ms, std::nullopt, false, radiosim::kQuietWake},
      {"busy, quiet until just before the next character", true, 50ms, 8ms, false, 5ms},
  };
  for (const auto& c : cases) {
    const std::optional<radiosim::TimePoint> next =
        c.next_in ? std::optional(t0 + *c.next_in) : std::nullopt;
    const radiosim::PtyBusWait wait =
        radiosim::PlanPtyBusWait({.busy_poll = c.busy_poll}, t0, t0 - c.since_heard, next);
    EXPECT_EQ(wait.look, c.look) << c.what;
    if (!c.look) {
      EXPECT_EQ(wait.deadline, t0 + c.sleep_for) << c.what;
    }
  }
}

// What `path` holds once it starts with `prefix`, or what it holds when patience runs out.
std::string EventuallyReads(const std::filesystem::path& path, std::string_view prefix) {
  std::string text;
  testing::Eventually([&] {
    const auto bytes = ReadFile(path);
    text.assign(bytes.begin(), bytes.end());
    return text.starts_with(prefix);
  });
  return text;
}

TEST_F(RadiosimTest, TheBenchReadingFollowsTheTransmitter) {
  const auto bench = dir / "bench.txt";
  auto sim = Start({"--blank", "--bench", bench.string()});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(sim->first_line()));
  bus->NormalSpeed();
  ASSERT_EQ(bus->EnterServiceMode(), link::BusStatus::kOk);
  ASSERT_EQ(bus->PressPtt(), link::BusStatus::kOk);
  // Eleven characters reach just past the first decimal of the frequency; the rest of the line is
  // not compared.
  EXPECT_EQ(EventuallyReads(bench, "TX ON").substr(0, 11),
            "TX ON  22.5");  // a blank radio: range 1
  ASSERT_EQ(bus->PressPtt(), link::BusStatus::kOk);
  // Comparing the whole text shows that the file holds just the present reading, with the earlier
  // TX ON line replaced.
  EXPECT_EQ(EventuallyReads(bench, "TX OFF"), "TX OFF\n");
}

// Counts how often the link tells its host that it has begun a recovery.
class RecoveryCounter final : public link::LinkHost {
 public:
  void ShowRecovery() override { ++recoveries; }
  int recoveries = 0;
};

TEST_F(RadiosimTest, ToldFaultsReachTheProgram) {
  auto sim = Start({"--blank", "--fault", "nak,count=4"});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(sim->first_line()));
  RecoveryCounter counter;
  // A second link on the same port, since the fixture's own link reports to a host that does not
  // count. The fixture's link is not used in this test.
  link::BusLink counted(*port, clock, counter);
  counted.NormalSpeed();
  // Four refusals, then the recovery's repeat gets through.
  EXPECT_EQ(counted.AccessRadio(), link::BusStatus::kOk);
  EXPECT_EQ(counter.recoveries, 1);
}

// This process's open descriptors.
long OpenDescriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                       std::filesystem::directory_iterator());
}

// Whether the link at `path` comes to be there, or to be gone.
bool EventuallyLinked(const std::filesystem::path& path, bool there) {
  return testing::Eventually(
      [&] { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)) == there; });
}

// The bus trace of `trace_path` so far.
std::string TraceText(const std::filesystem::path& trace_path) {
  const auto bytes = platform::FileIo().ReadPrefix(trace_path, 1 << 20).bytes;
  return std::string(bytes.begin(), bytes.end());
}

// Ten times the radio's line is unplugged and plugged in again at the same link, as a USB
// adapter pulled out and put back. While it is out every request fails without a character
// sent, naming the device; once it is back the next exchange is good at its first attempt; and
// no descriptor is left behind.
TEST_F(RadiosimTest, AnUnpluggedLineIsOpenedAgainByItsNameWhenItComesBack) {
  const auto link_path = dir / "COM1";
  auto sim = Start({"--blank", "--link", link_path.string()});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(link_path.string()));
  RecoveryCounter counter;
  link::BusLink counted(*port, clock, counter);
  counted.settings().attempts = 1;
  counted.NormalSpeed();
  ASSERT_EQ(counted.AccessRadio(), link::BusStatus::kOk);
  counted.NormalSpeedEndConnection();
  const long descriptors = OpenDescriptors();

  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(sim->Signal(SIGUSR2));
    ASSERT_TRUE(EventuallyLinked(link_path, false)) << i;
    const auto trace_path = dir / ("out" + std::to_string(i) + ".trace");
    {
      auto trace = link::BusTrace::Open(trace_path, clock);
      link::BusLink traced(*port, clock, counter, trace.get());
      EXPECT_EQ(traced.AccessRadio(), link::BusStatus::kNoEcho) << i;
      EXPECT_TRUE(port->device_missing());
      EXPECT_EQ(port->last_error(),
                "COM1 " + link_path.string() + ": device gone; plug it in again");
    }
    const std::string text = TraceText(trace_path);
    EXPECT_NE(text.find("NOTE COM1 " + link_path.string() + ": device gone"), std::string::npos)
        << text;
    EXPECT_EQ(text.find(" TX "), std::string::npos) << "nothing is sent to a device not there";

    ASSERT_TRUE(sim->Signal(SIGUSR2));
    ASSERT_TRUE(EventuallyLinked(link_path, true)) << i;
    const int recoveries = counter.recoveries;
    EXPECT_EQ(counted.AccessRadio(), link::BusStatus::kOk) << i << ": " << port->last_error();
    EXPECT_EQ(counter.recoveries, recoveries) << i;
    EXPECT_FALSE(port->device_missing());
    counted.NormalSpeedEndConnection();
    EXPECT_EQ(OpenDescriptors(), descriptors) << "after unplug " << i + 1;
  }
}

// A transfer whose line goes mid-way fails as any transfer does; the next one works as soon as
// the line is back (here by itself, after --unplug-for: long enough that the failing request is
// sent while it is out, however busy the machine), with no reopening asked for.
TEST_F(RadiosimTest, ATransferThatLosesItsLineFailsAndTheNextWorksOnceItIsBack) {
  const auto link_path = dir / "COM1";
  auto sim = Start(
      {"--image", WriteImage().string(), "--link", link_path.string(), "--unplug-for", "5000"});
  ASSERT_TRUE(sim);
  ASSERT_TRUE(OpenPort(link_path.string()));
  ASSERT_TRUE(bus->ReadRadioModel());
  ASSERT_EQ(bus->OpenConnection(), link::BusStatus::kOk);
  std::vector<std::uint8_t> block(8);
  ASSERT_EQ(bus->ReadCodeplugBlock(0x20, block), link::BusStatus::kOk);

  ASSERT_TRUE(sim->Signal(SIGUSR2));
  ASSERT_TRUE(EventuallyLinked(link_path, false));
  EXPECT_NE(bus->ReadCodeplugBlock(0x28, block), link::BusStatus::kOk);
  bus->CloseConnection(link::CloseForm::kRead);

  ASSERT_TRUE(EventuallyLinked(link_path, true));
  const auto model = bus->ReadRadioModel();
  ASSERT_TRUE(model) << link::StatusNumber(bus->status());
  EXPECT_EQ(*model, "V58QRN5PB1_W");
  ASSERT_EQ(bus->OpenConnection(), link::BusStatus::kOk);
  ASSERT_EQ(bus->ReadCodeplugBlock(0x28, block), link::BusStatus::kOk);
  EXPECT_EQ(block[0], 0x28);
  bus->CloseConnection(link::CloseForm::kRead);
}

TEST(RadiosimOptions, ParseTheCommandLine) {
  std::string error;
  const auto o =
      ParseOptions({"--image", "r.img", "--dump", "d.img", "--bench", "b.txt", "--turnaround", "5",
                    "--fault", "stall,index=7,ms=200", "--fault", "silent-after,count=3",
                    "--adapter-latency", "16", "--busy-poll", "--unplug-for", "250"},
                   error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->image, "r.img");
  EXPECT_EQ(o->dump, "d.img");
  EXPECT_EQ(o->bench, "b.txt");
  EXPECT_EQ(o->turnaround, 5ms);
  EXPECT_EQ(o->adapter_latency, 16ms);
  EXPECT_TRUE(o->busy_poll);
  EXPECT_EQ(o->unplug_for, 250ms);
  ASSERT_EQ(o->faults.size(), 2u);
  EXPECT_EQ(o->faults[0].kind, sim::FaultKind::kReplyStall);
  EXPECT_EQ(o->faults[0].index, 7);
  EXPECT_EQ(o->faults[0].duration, 200ms);
  EXPECT_EQ(o->faults[1].kind, sim::FaultKind::kSilentAfter);
  EXPECT_EQ(o->faults[1].count, 3);
}

TEST(RadiosimOptions, RefuseWhatTheyCannotDo) {
  const std::vector<std::vector<std::string_view>> bad = {
      {},
      {"--blank", "--image", "r.img"},
      {"--image"},
      {"--blank", "--bench"},
      {"--blank", "--fault", "parity"},  // a pty carries no parity errors
      {"--blank", "--fault", "nak,count=x"},
      {"--blank", "--fault", "nak,colour=3"},
      {"--blank", "--fault", "meltdown"},
      {"--blank", "--turnaround", "5000"},
      {"--blank", "--adapter-latency", "256"},
      {"--blank", "--adapter-latency", "-1"},
      {"--blank", "--adapter-latency"},
      {"--blank", "--unplug-for", "600001"},
      {"--blank", "--unplug-for"},
      {"--blank", "--verbose"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error)) << (args.empty() ? "" : args.back());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace zn::radiosim

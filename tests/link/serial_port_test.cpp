// The COM port table over pseudo-terminals and the simulated-radio seam, and the bus time base
// on the virtual clock.
#include "link/serial_port.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/posix_serial_device.h"
#include "platform/posix_serial_termios2.h"
#include "platform/unique_fd.h"
#include "support/paths.h"

namespace zn::link {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A pseudo-terminal pair: the port under test opens `path`, and the test plays the far end through
// `master`. Both descriptors belong to this object. Assigning a new Pty over an old one closes the
// old master, which hangs up whoever still has the old device open; the tests use that to unplug
// an adapter.
struct Pty {
  Pty() {
    int m = -1, s = -1;
    char name[256];
    if (openpty(&m, &s, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    master = platform::UniqueFd(m);
    slave = platform::UniqueFd(s);
    path = name;
  }
  platform::UniqueFd master;
  // Kept open so that a test can read the line settings. They belong to the terminal and not to
  // one descriptor, so what the port sets through its own descriptor is visible here.
  platform::UniqueFd slave;
  std::string path;
};

// Stands in for the simulated radio: remembers what the port asked of it.
class FakeSimDevice final : public platform::SerialDevice {
 public:
  explicit FakeSimDevice(std::string arg) : arg_(std::move(arg)) {}
  bool SetLine(unsigned rate) override {
    rate_ = rate;
    return true;
  }
  bool Write(std::uint8_t) override { return true; }
  // Returns at once without waiting for the deadline, as if the line were silent.
  std::optional<platform::RxChar> Read(platform::TimePoint) override { return std::nullopt; }
  void DiscardInput() override {}

  const std::string& arg() const { return arg_; }
  unsigned rate() const { return rate_; }

 private:
  std::string arg_;
  unsigned rate_ = 0;
};

class SerialPortTest : public ::testing::Test {
 protected:
  // Four kinds of port for the tests to start from: COM1 a working terminal, COM2 a path that does
  // not exist, COM3 a working terminal behind a padded name, COM4 a simulated radio.
  SerialPortTest() {
    env_["ZN410_COM1"] = com1_.path;
    env_["ZN410_COM2"] = (missing_dir_ / "ttyUSB9").string();
    env_["ZN410_COM3"] = "  " + com3_.path + "   ";  // padded, as a fixed-width field gives it
    env_["ZN410_COM4"] = "sim:radio.img";
  }

  SerialPortSettings Settings() {
    SerialPortSettings settings;
    // Reads env_ at the time of the call, so a test can change a variable after building its
    // SerialPort and the next Enumerate sees the new value. The lambda holds `this`, so a port
    // must not outlive the fixture.
    settings.lookup = [this](std::string_view name) -> std::optional<std::string> {
      const auto it = env_.find(std::string(name));
      if (it == env_.end()) return std::nullopt;
      return it->second;
    };
    // Locks go into a temporary directory of the test. Ports built from these settings share it,
    // and so notice each other as separate programs would.
    settings.lock_dirs = {locks_.path().string()};
    return settings;
  }

  // COM1 opened by a link at `name` to com1_'s pty, as /dev/serial/by-id names an adapter.
  std::unique_ptr<SerialPort> OpenThroughLink(const std::filesystem::path& name) {
    std::filesystem::create_symlink(com1_.path, name);
    env_["ZN410_COM1"] = name.string();
    auto port = std::make_unique<SerialPort>(clock_, Settings());
    port->Enumerate();
    // ASSERT_ macros cannot be used in a function that returns a value, so a failure is added by
    // hand and null is returned. Callers check for null before using the port.
    if (port->DetectAndOpen(1) != 1) {
      ADD_FAILURE() << port->last_error();
      return nullptr;
    }
    return port;
  }

  SimDeviceFactory Factory() {
    return [this](std::string_view arg) -> std::unique_ptr<platform::SerialDevice> {
      // Recording the argument lets a test see what followed "sim:" and also how often a device
      // was built.
      sim_args_.emplace_back(arg);
      return std::make_unique<FakeSimDevice>(std::string(arg));
    };
  }

  Pty com1_, com3_;
  testing::TempDir missing_dir_, locks_;
  std::map<std::string, std::string> env_;
  std::vector<std::string> sim_args_;
  platform::VirtualClock clock_;
};

// The same port object is counted three times: 2, then 3 once COM4 has a factory, then 2 again
// when COM3 becomes /dev/null. Enumerate thus looks up the names afresh and keeps no old count.
TEST_F(SerialPortTest, EnumerateCountsDevicesThatAreTerminals) {
  SerialPort port(clock_, Settings());
  EXPECT_EQ(port.Enumerate(), 2) << "COM1 and COM3; COM2 is missing, COM4 has no simulator";
  port.SetSimFactory(Factory());
  EXPECT_EQ(port.Enumerate(), 3);
  env_["ZN410_COM3"] = "/dev/null";
  EXPECT_EQ(port.Enumerate(), 2) << "a device that is no terminal is not a port";
}

TEST_F(SerialPortTest, NoPortAtAllSaysSo) {
  for (int n = 1; n <= 4; ++n) env_["ZN410_COM" + std::to_string(n)] = "/nonexistent/tty";
  SerialPort port(clock_, Settings());
  EXPECT_EQ(port.Enumerate(), 0);
  EXPECT_NE(port.last_error().find("ZN410_COM1"), std::string::npos) << port.last_error();
}

// A blank value counts as unset and gives the default, which is numbered one lower than the port:
// COM2 is /dev/ttyS1, COM4 is /dev/ttyS3. A number outside the table gives an empty name.
TEST_F(SerialPortTest, DeviceNamesComeFromTheSettingsTrimmedOrDefault) {
  env_.erase("ZN410_COM2");
  env_["ZN410_COM4"] = "   ";
  SerialPort port(clock_, Settings());
  EXPECT_EQ(port.DeviceName(1), com1_.path);
  EXPECT_EQ(port.DeviceName(2), "/dev/ttyS1");
  EXPECT_EQ(port.DeviceName(3), com3_.path);
  EXPECT_EQ(port.DeviceName(4), "/dev/ttyS3");
  EXPECT_EQ(port.DeviceName(5), "");
}

// An unset or blank variable leaves the port on its default device, which the user never chose.
TEST_F(SerialPortTest, APortOnItsDefaultDeviceKnowsIt) {
  env_.erase("ZN410_COM2");
  env_["ZN410_COM4"] = "   ";
  SerialPort port(clock_, Settings());
  EXPECT_FALSE(port.UsesDefaultDevice(1));
  EXPECT_TRUE(port.UsesDefaultDevice(2));
  EXPECT_FALSE(port.UsesDefaultDevice(3));
  EXPECT_TRUE(port.UsesDefaultDevice(4));
  // Port 5 has no device, so it is not on a default one either.
  EXPECT_FALSE(port.UsesDefaultDevice(5));
  EXPECT_EQ(port.VariableName(3), "ZN410_COM3");
}

TEST_F(SerialPortTest, StartUpCheckOpensAndSetsTheLine) {
  SerialPort port(clock_, Settings());
  // As the start-up check does it: close, enumerate, detect and open, set line.
  EXPECT_EQ(port.Close(), 0);
  ASSERT_GE(port.Enumerate(), 1);
  ASSERT_EQ(port.DetectAndOpen(3), 3) << port.last_error();
  // On success SetLine returns the number of the open port, as DetectAndOpen does, so callers
  // compare with the port and not with zero.
  ASSERT_EQ(port.SetLine(kNormalRate, kLineControl7E1), 3) << port.last_error();
  EXPECT_EQ(port.open_port(), 3);
  ASSERT_NE(port.device(), nullptr);
  const auto line = platform::ReadLineSettings(com3_.slave.get());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->output_rate, kNormalRate);
  EXPECT_EQ(port.SetLine(kFastRate, kLineControl7E1), 3);
  EXPECT_EQ(platform::ReadLineSettings(com3_.slave.get())->output_rate, kFastRate);
  EXPECT_TRUE(port.last_error().empty());
}

TEST_F(SerialPortTest, ByteWrittenComesOutTheOtherSide) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  ASSERT_EQ(port.DetectAndOpen(1), 1);
  ASSERT_EQ(port.SetLine(kNormalRate, kLineControl7E1), 1);
  ASSERT_TRUE(port.device()->Write(0x04));
  std::uint8_t c = 0;
  // This read blocks until a byte arrives. A pseudo-terminal carries whole bytes and adds no
  // parity bit, so 0x04 comes out unchanged despite the 7E1 setting.
  ASSERT_EQ(read(com1_.master.get(), &c, 1), 1);
  EXPECT_EQ(c, 0x04);
}

// The two calls refuse differently: Open gives kPortUnusable, DetectAndOpen gives 0. Neither
// leaves a port open.
TEST_F(SerialPortTest, PortNumbersOutsideOneToFourAreRefused) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  for (int n : {0, 5, -1, 99}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(port.Open(n), kPortUnusable);
    EXPECT_FALSE(port.last_error().empty());
    EXPECT_EQ(port.DetectAndOpen(n), 0);
  }
  EXPECT_EQ(port.open_port(), 0);
}

TEST_F(SerialPortTest, OpeningTheOpenPortLeavesItUntouched) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  ASSERT_EQ(port.DetectAndOpen(1), 1);
  ASSERT_EQ(port.SetLine(kFastRate, kLineControl7E1), 1);
  platform::SerialDevice* const device = port.device();
  // Something waiting in the receiver would be lost if the port were reopened.
  const std::uint8_t pending = 0x31;
  ASSERT_EQ(write(com1_.master.get(), &pending, 1), 1);
  EXPECT_EQ(port.Open(1), 1);
  EXPECT_EQ(port.DetectAndOpen(1), 1);
  // The same pointer, the kept fast rate and the byte still waiting together show that neither
  // call closed the device in between.
  EXPECT_EQ(port.device(), device);
  EXPECT_EQ(platform::ReadLineSettings(com1_.slave.get())->output_rate, kFastRate);
  // The deadline is real time from the steady clock, not the fixture's virtual clock_.
  const auto c = port.device()->Read(std::chrono::steady_clock::now() + milliseconds(500));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ch, 0x31);
}

// Enumerate alone is not enough for Open; DetectAndOpen must have succeeded once for that port.
// Closing keeps the detection, so Open then works by itself. Close returns the number of the port
// it closed, or 0 if none was open.
TEST_F(SerialPortTest, OpenNeedsADetectedPort) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  EXPECT_EQ(port.Open(1), kPortUnusable) << "not detected yet";
  ASSERT_EQ(port.DetectAndOpen(1), 1);
  EXPECT_EQ(port.Close(), 1);
  EXPECT_EQ(port.Close(), 0);
  EXPECT_EQ(port.device(), nullptr);
  EXPECT_EQ(port.Open(1), 1) << "detected once, it opens again";
  // Another detected port replaces the open one.
  ASSERT_EQ(port.DetectAndOpen(3), 3);
  EXPECT_EQ(port.open_port(), 3);
  EXPECT_EQ(port.Open(1), 1);
  EXPECT_EQ(port.open_port(), 1);
}

// A device that is missing gives 0, unlike one that is held by another program, which gives
// kPortUnusable. The message has to carry both the path and the variable, so the user knows what
// to change.
TEST_F(SerialPortTest, MissingDeviceGivesZeroAndNamesTheSetting) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  EXPECT_EQ(port.DetectAndOpen(2), 0);
  EXPECT_NE(port.last_error().find(env_["ZN410_COM2"]), std::string::npos) << port.last_error();
  EXPECT_NE(port.last_error().find("ZN410_COM2"), std::string::npos) << port.last_error();
  EXPECT_EQ(port.Open(2), kPortUnusable);
}

// Another program holding COM1: a child process with its own port table, until released.
class OtherProgram {
 public:
  // Forks a child that opens COM1 and then waits. One pipe reports whether the open worked, the
  // other keeps the child alive until its write end is closed. The constructor returns only after
  // the child has reported or ended, so opened() is settled by then.
  OtherProgram(platform::Clock& clock, SerialPortSettings settings) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      // The child must drop its own copy of this write end. Otherwise its read below would never
      // see end of file, and Release would hang in waitpid.
      close(release[1]);
      SerialPort holder(clock, std::move(settings));
      holder.Enumerate();
      const char ok = holder.DetectAndOpen(1) == 1 ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
      char c;
      n = read(release[0], &c, 1);
      // Leaves without running destructors or the test framework's exit code, which belong to the
      // parent. The kernel closes the child's device, but `holder` does no cleaning up of its own,
      // so the port opened after Release has to cope with a holder that simply vanished.
      _exit(0);
    }
    // With the parent's copy closed, the read below returns 0 if the child dies or fork fails, and
    // opened_ becomes false instead of the test hanging.
    close(ready[1]);
    close(release[0]);
    release_ = platform::UniqueFd(release[1]);
    char ok = 'n';
    opened_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
  }
  ~OtherProgram() { Release(); }
  void Release() {
    if (pid_ <= 0) return;
    // Closing the write end is the signal: the child's read returns 0 and it exits. waitpid then
    // makes sure that the process is really gone before the caller tries the port. Setting pid_ to
    // -1 makes the call from the destructor harmless after an explicit Release.
    release_.Reset();
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid() const { return pid_; }
  bool opened() const { return opened_; }

 private:
  pid_t pid_ = -1;
  bool opened_ = false;
  platform::UniqueFd release_;
};

TEST_F(SerialPortTest, DeviceHeldByAnotherProgramGives99AndNamesIt) {
  OtherProgram other(clock_, Settings());
  ASSERT_TRUE(other.opened());

  SerialPort port(clock_, Settings());
  port.Enumerate();
  EXPECT_EQ(port.DetectAndOpen(1), kPortUnusable);
  EXPECT_EQ(port.open_port(), 0);
  EXPECT_NE(port.last_error().find("COM1"), std::string::npos) << port.last_error();
  // The message must name the process that holds the device, here the forked child and not the
  // test itself.
  EXPECT_NE(port.last_error().find("PID " + std::to_string(other.pid())), std::string::npos)
      << port.last_error();
  // A failed detection clears the entry, as a UART that fails its tests does.
  EXPECT_EQ(port.DetectAndOpen(1), 0);

  other.Release();
  // Once the holder is gone, a fresh enumeration finds the port usable.
  port.Enumerate();
  EXPECT_EQ(port.DetectAndOpen(1), 1) << port.last_error();
}

// SetLine refuses a closed port, any format tried here other than 7E1, and a rate of 0. The last
// call shows that refusals leave the port open and usable. The rejected format appears in the
// message in hexadecimal, 0x03 as "03h".
TEST_F(SerialPortTest, SetLineNeedsAnOpenPortAndTheBusFormat) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  EXPECT_EQ(port.SetLine(kNormalRate, kLineControl7E1), kPortUnusable);
  ASSERT_EQ(port.DetectAndOpen(1), 1);
  EXPECT_EQ(port.SetLine(kNormalRate, 0x03), kPortUnusable) << "8N1 is not the bus format";
  EXPECT_NE(port.last_error().find("03h"), std::string::npos) << port.last_error();
  EXPECT_EQ(port.SetLine(0, kLineControl7E1), kPortUnusable);
  EXPECT_EQ(port.SetLine(kNormalRate, kLineControl7E1), 1);
}

TEST_F(SerialPortTest, SimulatedRadioPortExistsOnceRegistered) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  EXPECT_EQ(port.DetectAndOpen(4), 0);
  port.SetSimFactory(Factory());
  // Registering the factory is not enough by itself; the ports must be enumerated again before
  // COM4 can be detected.
  port.Enumerate();
  ASSERT_EQ(port.DetectAndOpen(4), 4) << port.last_error();
  // One entry means the device was built once: Enumerate counted the port without starting the
  // simulator.
  EXPECT_EQ(sim_args_, (std::vector<std::string>{"radio.img"}));
  EXPECT_EQ(port.SetLine(kFastRate, kLineControl7E1), 4);
  EXPECT_EQ(static_cast<FakeSimDevice*>(port.device())->rate(), kFastRate);

  env_["ZN410_COM4"] = "sim";
  // Enumerate closes the open port, so the detection that follows builds a new device from the
  // changed name. Without it, DetectAndOpen would find COM4 open and leave the old one in place. A
  // plain "sim" passes an empty argument.
  port.Enumerate();
  ASSERT_EQ(port.DetectAndOpen(4), 4);
  EXPECT_EQ(static_cast<FakeSimDevice*>(port.device())->arg(), "");
}

// A factory that returns null is a port that exists but cannot be used, hence kPortUnusable.
// Without a factory the same call gives 0.
TEST_F(SerialPortTest, SimulatorThatCannotStartGives99) {
  SerialPort port(clock_, Settings());
  port.SetSimFactory([](std::string_view) { return nullptr; });
  port.Enumerate();
  EXPECT_EQ(port.DetectAndOpen(4), kPortUnusable);
  EXPECT_NE(port.last_error().find("simulated radio"), std::string::npos);
}

TEST_F(SerialPortTest, EnumerateClosesTheOpenPort) {
  SerialPort port(clock_, Settings());
  port.Enumerate();
  ASSERT_EQ(port.DetectAndOpen(1), 1);
  port.Enumerate();
  EXPECT_EQ(port.open_port(), 0);
  EXPECT_EQ(port.device(), nullptr);
  // The device is free again for another program.
  platform::PosixSerialOptions options;
  // The same lock directory as the port's, so this open would fail if Enumerate had left its lock
  // behind.
  options.lock_dirs = {locks_.path().string()};
  EXPECT_TRUE(platform::PosixSerialDevice::Open(com1_.path, options).device);
}

// A USB adapter pulled out and plugged in again, as COM1's name sees it: a link to a pty that
// goes, and comes back pointing at another one.
TEST_F(SerialPortTest, ADeviceThatWentAwayIsOpenedAgainByNameWithItsLine) {
  const auto name = locks_ / "ttyUSB0";
  const auto opened_port = OpenThroughLink(name);
  ASSERT_TRUE(opened_port);
  SerialPort& port = *opened_port;
  ASSERT_EQ(port.SetLine(kFastRate, kLineControl7E1), 1);
  platform::SerialDevice* const first = port.Ready();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Gone());
  const unsigned opened = port.opened_count();

  // Pulled out: the other end closes and the name goes.
  com1_ = Pty();
  std::filesystem::remove(name);
  EXPECT_EQ(port.Ready(), nullptr);
  EXPECT_TRUE(port.device_missing());
  EXPECT_EQ(port.open_port(), 1) << "still the port in use";
  EXPECT_EQ(port.last_error(), "COM1 " + name.string() + ": device gone; plug it in again");
  EXPECT_EQ(port.SetLine(kNormalRate, kLineControl7E1), kPortUnusable);
  // While the device is gone no rate is accepted, not even the one already set. The fast rate is
  // asked for last and is the one expected after the device returns.
  EXPECT_EQ(port.SetLine(kFastRate, kLineControl7E1), kPortUnusable);
  // Its lock went with it, so the device is free when it comes back.
  for (const auto& entry : std::filesystem::directory_iterator(locks_.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("LCK..")) << entry.path();
  }

  // Plugged in again under the same name: opened with the line as last set.
  std::filesystem::create_symlink(com3_.path, name);
  platform::SerialDevice* const again = port.Ready();
  ASSERT_NE(again, nullptr) << port.last_error();
  EXPECT_FALSE(port.device_missing());
  // opened_count grows by one for the reopening, which lets a user of the port notice that the
  // device behind it has changed.
  EXPECT_EQ(port.opened_count(), opened + 1);
  EXPECT_EQ(static_cast<platform::PosixSerialDevice*>(again)->rate(), kFastRate);
  EXPECT_EQ(port.Ready(), again) << "a device that stays is not opened again";
}

// Out and in again before the line is next set (as a recovery's first step sets it): the old
// descriptor is hung up, the name is there, so the device is opened again at once.
TEST_F(SerialPortTest, ADeviceBackBeforeTheLineIsSetAgainIsOpenedAgainAtOnce) {
  const auto name = locks_ / "ttyUSB0";
  const auto opened_port = OpenThroughLink(name);
  ASSERT_TRUE(opened_port);
  SerialPort& port = *opened_port;
  const unsigned opened = port.opened_count();
  com1_ = Pty();
  std::filesystem::remove(name);
  std::filesystem::create_symlink(com1_.path, name);
  // No call to Ready comes first: SetLine itself has to notice the hang-up, reopen the name and
  // then set the rate.
  ASSERT_EQ(port.SetLine(kNormalRate, kLineControl7E1), 1) << port.last_error();
  EXPECT_FALSE(port.device_missing());
  EXPECT_EQ(port.opened_count(), opened + 1);
  EXPECT_FALSE(port.Ready()->Gone());
}

class SerialPortTimeTest : public ::testing::Test {
 protected:
  platform::VirtualClock clock_;
  // Declared after clock_ because it is constructed from it. No device is opened; only the time
  // functions are used.
  SerialPort port_{clock_, SerialPortSettings{}};
};

TEST_F(SerialPortTimeTest, TicksCountWholePeriodsFromStart) {
  // Moves the clock away from its start, so a count taken from the clock's own zero instead of
  // from StartTicks would show.
  clock_.Advance(std::chrono::seconds(7));
  port_.StartTicks();
  EXPECT_EQ(port_.Ticks(), 0);
  const auto tick = std::chrono::duration_cast<platform::Duration>(platform::Tick(1));
  clock_.Advance(tick - microseconds(1));
  EXPECT_EQ(port_.Ticks(), 0);
  clock_.Advance(microseconds(1));
  EXPECT_EQ(port_.Ticks(), 1);
  clock_.Advance(std::chrono::seconds(1));
  // One tick has already passed, and a second adds about 18.2 more: 19.2, of which the whole part
  // counts.
  EXPECT_EQ(port_.Ticks(), 19) << "18.2 ticks a second";
  port_.StartTicks();
  EXPECT_EQ(port_.Ticks(), 0);
}

// The count is kept to sixteen bits: 65537 ticks are 65536 + 1, so it reads 1. Intervals of 65536
// ticks or more cannot be told from shorter ones.
TEST_F(SerialPortTimeTest, TicksWrapAtSixteenBits) {
  port_.StartTicks();
  clock_.Advance(std::chrono::duration_cast<platform::Duration>(platform::Tick(65537)));
  EXPECT_EQ(port_.Ticks(), 1);
}

TEST_F(SerialPortTimeTest, DelayWaitsTheMillisecondsOnTheClock) {
  struct Case {
    int n;
    platform::Duration waited;
  };
  // Zero and negative delays still wait half a millisecond; they neither return at once nor turn
  // into a huge wait.
  for (const Case& c : {Case{1, milliseconds(1)}, Case{25, milliseconds(25)},
                        Case{0, microseconds(500)}, Case{-3, microseconds(500)}}) {
    SCOPED_TRACE(c.n);
    const auto before = clock_.Now();
    port_.DelayMs(c.n);
    EXPECT_EQ(clock_.Now() - before, c.waited);
  }
}

TEST(SerialPortRealClockTest, DelaySleepsRatherThanSpins) {
  platform::SystemClock clock;
  SerialPort port(clock, SerialPortSettings{});
  const auto wall = std::chrono::steady_clock::now();
  // std::clock counts processor time, not elapsed time. A loop that spun for 20 ms would use about
  // 20 ms of it, well above the limit of 10, while a sleeping thread uses next to none. The upper
  // limit of 200 ms on elapsed time leaves room for a busy machine.
  const std::clock_t cpu = std::clock();
  port.DelayMs(20);
  const auto elapsed = std::chrono::steady_clock::now() - wall;
  const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_GE(elapsed, milliseconds(20));
  EXPECT_LT(elapsed, milliseconds(200));
  EXPECT_LT(cpu_ms, 10.0);
}

}  // namespace
}  // namespace zn::link

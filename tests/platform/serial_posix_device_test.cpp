// The POSIX serial device on pseudo-terminal pairs: the test holds the master side, the device
// under test opens the slave by name as it would open /dev/ttyS0.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix_serial_device.h"
#include "platform/posix_serial_driver.h"
#include "platform/posix_serial_probe.h"
#include "platform/posix_serial_termios2.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "platform/unique_fd.h"
#include "support/paths.h"

namespace zn::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

// One pseudo-terminal pair; the slave stays open so the pair lives as long as the test.
struct PtyPair {
  // openpty() fills in both descriptors and the slave's name; the null arguments keep the default
  // terminal settings and window size. Failure throws, because a fatal gtest assertion returns
  // from its function and so cannot stand in a constructor.
  PtyPair() {
    int m = -1, s = -1;
    char name[256];
    if (openpty(&m, &s, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    master = UniqueFd(m);
    slave = UniqueFd(s);
    path = name;
  }
  // What the device sent, waiting up to `wait` for the first byte.
  std::vector<std::uint8_t> ReadMaster(milliseconds wait = milliseconds(500)) {
    pollfd p{master.get(), POLLIN, 0};
    std::vector<std::uint8_t> out;
    // A timeout and a failed poll look the same to the caller: an empty vector.
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return out;
    std::uint8_t buf[256];
    const ssize_t n = read(master.get(), buf, sizeof buf);
    // One read takes what is there, up to 256 bytes, so a caller that needs a certain number of
    // bytes has to loop. A failed read gives an empty vector too.
    if (n > 0) out.assign(buf, buf + n);
    return out;
  }
  // The fatal assertion leaves only this helper; the calling test runs on after a short write,
  // with the failure recorded.
  void WriteMaster(std::vector<std::uint8_t> bytes) {
    ASSERT_EQ(write(master.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  UniqueFd master;
  UniqueFd slave;
  std::string path;
};

// Every test gets a terminal pair and a lock folder of its own, so no lock file or pending input
// carries over from one test to the next.
class PosixSerialTest : public ::testing::Test {
 protected:
  // Lock files go to the test's temporary folder instead of a system one. Two openers compete for
  // the same lock file only when both are given these options.
  PosixSerialOptions Options() const {
    PosixSerialOptions options;
    options.lock_dirs = {locks_.path().string()};
    return options;
  }
  // The check here is not fatal, so a failed open still returns, with a null pointer. Callers have
  // to assert the device before they use it.
  std::unique_ptr<PosixSerialDevice> OpenPty() {
    auto result = PosixSerialDevice::Open(pty_.path, Options());
    EXPECT_FALSE(result.error) << DescribeOpenError(result.error, pty_.path, "");
    return std::move(result.device);
  }
  // The name is built from the resolved path, so that a link and its target lead to the same lock.
  // fs::canonical() throws when the path does not exist, so the pair must still be open when this
  // is called.
  fs::path LockFile() const { return locks_ / UucpLockName(fs::canonical(pty_.path).string()); }

  PtyPair pty_;
  testing::TempDir locks_;
};

TEST_F(PosixSerialTest, SetLineProgramsTheBusRatesRaw) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  // Neither rate has a B constant in termios, so both have to be set as custom rates.
  for (unsigned rate : {952u, 7680u}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(device->SetLine(rate)) << device->FailureReason();
    // Read back through the test's own descriptor of the same terminal.
    const auto line = ReadLineSettings(pty_.slave.get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->output_rate, rate);
    EXPECT_EQ(line->input_rate, rate);
    EXPECT_TRUE(line->custom_rate);
    EXPECT_EQ(device->rate(), rate);
    // Everything but the character format, which a pseudo-terminal always reports as 8N1.
    LineSettings expected = BusLineSettings(rate);
    // Only these two fields are taken from what was read. Odd parity, stop bits and the raw-mode
    // settings still have to match the bus line.
    expected.data_bits = line->data_bits;
    expected.parity = line->parity;
    EXPECT_EQ(*line, expected);
  }
}

TEST_F(PosixSerialTest, BusLineEncodingTurnsACookedTerminalInto7E1Raw) {
  // Make the terminal as unlike the bus line as the C library lets us: cooked, echoing, with
  // flow control, hang-up on close, odd parity, two stop bits, 8 bits and CR translation.
  termios t{};
  ASSERT_EQ(tcgetattr(pty_.slave.get(), &t), 0);
  // Starting from flags that the bus line must not have shows whether the encoder clears old bits;
  // from an already raw record, a forgotten bit would go unnoticed.
  t.c_iflag |= ICRNL | IXON | IXOFF | ISTRIP | IGNPAR | BRKINT;
  t.c_oflag |= OPOST;
  t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
  // On Linux the CS8 bits include those of CS7, so adding CS7 to this record would leave it at 8
  // bits. The encoder has to clear the whole size field first.
  t.c_cflag |= HUPCL | CRTSCTS | PARENB | PARODD | CSTOPB | CS8;
  // VTIME counts tenths of a second: with these two values a read waits for one byte and then
  // allows half a second between bytes.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 5;
  cfsetspeed(&t, B9600);
  ASSERT_EQ(tcsetattr(pty_.slave.get(), TCSANOW, &t), 0);
  // The record is read back instead of using `t`, because the encoder works on the raw kernel form
  // of the settings.
  const auto cooked = ReadRawTermios(pty_.slave.get());
  ASSERT_TRUE(cooked);
  // Encoding works on the record alone, so the bits a pseudo-terminal would not keep (the
  // character format) are checked here.
  const LineSettings before = DecodeLine(*cooked);
  // Without this check the test could pass for nothing: had the terminal not kept the cooked
  // settings, there would be nothing for the encoder to undo.
  ASSERT_TRUE(before.canonical && before.echo && before.hang_up_on_close && before.xon_xoff);
  for (unsigned rate : {952u, 7680u}) {
    SCOPED_TRACE(rate);
    const LineSettings after = DecodeLine(EncodeLine(BusLineSettings(rate), *cooked));
    EXPECT_EQ(after, BusLineSettings(rate));
    // The comparison above would also hold if BusLineSettings() itself were wrong. The literal
    // values from here on pin down 7 data bits, even parity and one stop bit.
    EXPECT_EQ(after.output_rate, rate);
    EXPECT_EQ(after.data_bits, 7);
    EXPECT_TRUE(after.parity);
    EXPECT_FALSE(after.odd_parity);
    EXPECT_FALSE(after.two_stop_bits);
    EXPECT_FALSE(after.hang_up_on_close);
    EXPECT_FALSE(after.rts_cts);
    EXPECT_FALSE(after.xon_xoff);
    EXPECT_FALSE(after.canonical || after.echo || after.signals);
  }
}

// In termios a zero rate (B0) asks for a hang-up and is no speed at all. SetLine() has to report
// failure and leave a reason that can be shown.
TEST_F(PosixSerialTest, RateOfZeroIsRefused) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->SetLine(0));
  EXPECT_FALSE(device->FailureReason().empty());
}

TEST(RateToleranceTest, TwoPercentEitherWay) {
  struct Case {
    unsigned wanted, actual;
    bool ok;
  };
  // Two percent of 952 is 19.04, so 933 (19 off) passes while 932 and 972 (20 off) fail. Two
  // percent of 7680 is 153.6, so 7833 passes and 7834 fails. An actual rate of 0 is refused like
  // any other rate that is too far off.
  for (const Case& c : {Case{952, 952, true}, Case{952, 970, true}, Case{952, 972, false},
                        Case{952, 933, true}, Case{952, 932, false}, Case{7680, 7833, true},
                        Case{7680, 7834, false}, Case{952, 1200, false}, Case{7680, 0, false}}) {
    EXPECT_EQ(RateWithinTolerance(c.wanted, c.actual), c.ok) << c.wanted << " " << c.actual;
  }
}

TEST_F(PosixSerialTest, BytesTravelBothWays) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->SetLine(952));
  ASSERT_TRUE(device->Write(0x04));
  ASSERT_TRUE(device->Write(0x30));
  std::vector<std::uint8_t> sent;
  // The two bytes may arrive in one read or in two, so they are gathered until both are there. An
  // empty result means that nothing came for half a second, and ends the loop as a failure.
  while (sent.size() < 2) {
    const auto got = pty_.ReadMaster();
    ASSERT_FALSE(got.empty());
    sent.insert(sent.end(), got.begin(), got.end());
  }
  EXPECT_EQ(sent, (std::vector<std::uint8_t>{0x04, 0x30}));

  // In: 8-bit bytes come masked to the 7 bits of the line; 0xFF arrives doubled from the driver
  // and comes out once.
  pty_.WriteMaster({0x1C, 0xB0, 0xFF, 0x3F});
  std::vector<std::uint8_t> received;
  // All four reads share one deadline, so the whole exchange has half a second, not each byte.
  const auto deadline = Steady::now() + milliseconds(500);
  while (received.size() < 4) {
    const auto c = device->Read(deadline);
    ASSERT_TRUE(c) << "got " << received.size();
    EXPECT_FALSE(c->AnyError());
    received.push_back(c->ch);
  }
  // 0xB0 loses its top bit and becomes 0x30, and 0xFF becomes 0x7F. If the doubled 0xFF were
  // passed on as two characters, the fourth one would be a second 0x7F in place of 0x3F.
  EXPECT_EQ(received, (std::vector<std::uint8_t>{0x1C, 0x30, 0x7F, 0x3F}));
}

// The other end of the line closes, as when a USB adapter is pulled out: whichever the device
// meets first (a hang-up seen by asking, a write, a read), it is gone from then on, writes fail
// and it says why.
TEST_F(PosixSerialTest, ADeviceWhoseOtherEndClosesIsGone) {
  // A way for the device to meet the closed line, with a name for the failure messages.
  struct Notice {
    const char* how;
    std::function<void(PosixSerialDevice&)> meet;
  };
  // The first case does nothing on purpose: Gone() has to find the hang-up by itself, without a
  // failed read or write before it.
  const Notice notices[] = {
      {"asked", [](PosixSerialDevice&) {}},
      {"writing", [](PosixSerialDevice& d) { EXPECT_FALSE(d.Write(0x04)); }},
      {"reading", [](PosixSerialDevice& d) { EXPECT_FALSE(d.Read(Steady::now())); }},
  };
  for (const Notice& n : notices) {
    // The round before closed its pair, so each round needs a new one. Its device was destroyed at
    // the end of that round, before this assignment.
    pty_ = PtyPair();
    auto device = OpenPty();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->SetLine(7680));
    EXPECT_FALSE(device->Gone()) << n.how;
    // Assigning an empty UniqueFd closes the descriptor. Closing the master hangs up the line;
    // closing the test's slave too leaves the device holding the last descriptor of the terminal.
    pty_.master = UniqueFd();
    pty_.slave = UniqueFd();
    n.meet(*device);
    EXPECT_TRUE(device->Gone()) << n.how;
    // The state has to last: a later write fails as well, whichever way the loss was first met.
    EXPECT_FALSE(device->Write(0x30)) << n.how;
    // The path is a plain string that outlives the closed descriptors, so it can still be looked
    // for in the message.
    EXPECT_NE(device->FailureReason().find(pty_.path), std::string::npos)
        << n.how << ": " << device->FailureReason();
  }
}

TEST_F(PosixSerialTest, ReadWaitsUntilTheDeadlineAndNoLonger) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  const auto start = Steady::now();
  EXPECT_FALSE(device->Read(start + milliseconds(30)));
  const auto waited = Steady::now() - start;
  EXPECT_GE(waited, milliseconds(30));
  // The upper bound is loose so that a busy machine does not fail the test; the lower bound is
  // exact, since a read must not give up early.
  EXPECT_LT(waited, milliseconds(300));
  // A deadline already passed is a look without waiting.
  const auto look = Steady::now();
  EXPECT_FALSE(device->Read(look - milliseconds(1)));
  EXPECT_LT(Steady::now() - look, milliseconds(20));
}

// The wait for an echo polls only around its due time: one that never comes is waited for to the
// deadline, asleep for most of it.
TEST_F(PosixSerialTest, AnEchoThatNeverComesIsWaitedForToTheDeadlineMostlyAsleep) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->SetLine(7680));
  // The write comes first because it is what makes the read a wait for an echo. The master never
  // answers, so no echo arrives.
  ASSERT_TRUE(device->Write(0x04));
  const auto start = Steady::now();
  // std::clock() counts processor time, which stands still while the process sleeps. Polling
  // through the whole 100 ms would use about 0.1 s, twice the limit checked below.
  const std::clock_t cpu0 = std::clock();
  EXPECT_FALSE(device->Read(start + milliseconds(100)));
  const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  const auto waited = Steady::now() - start;
  EXPECT_GE(waited, milliseconds(100));
  EXPECT_LT(waited, milliseconds(400));
  EXPECT_LT(cpu, 0.05) << "the read polled for much of its wait";
}

TEST_F(PosixSerialTest, ReadReturnsAsSoonAsACharacterArrives) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  std::thread sender([&] {
    // The delay is there to let the read start waiting first, so that the character arrives in the
    // middle of the wait.
    std::this_thread::sleep_for(milliseconds(10));
    const std::uint8_t c = 0x41;
    [[maybe_unused]] ssize_t n = write(pty_.master.get(), &c, 1);
  });
  const auto start = Steady::now();
  const auto c = device->Read(start + std::chrono::seconds(2));
  const auto waited = Steady::now() - start;
  // The thread is joined before any fatal assertion. Returning from the test with a joinable
  // thread would call std::terminate().
  sender.join();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ch, 0x41);
  // Well below the two-second deadline, so the read must have ended on the character and not on
  // the timeout.
  EXPECT_LT(waited, milliseconds(500));
}

TEST_F(PosixSerialTest, DiscardInputDropsWhatCameIn) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  pty_.WriteMaster({0x31, 0x32, 0x33});
  // Let the first one into the device's own queue, the rest stay with the driver.
  ASSERT_TRUE(device->Read(Steady::now() + milliseconds(500)));
  // Input waits in two places by now, the device's own queue and the driver, and both have to be
  // emptied. Clearing only one could leave 0x32 or 0x33 for the next read.
  device->DiscardInput();
  EXPECT_FALSE(device->Read(Steady::now()));
  // Discarding applies to what has already come in; a character that arrives afterwards is
  // delivered as usual.
  pty_.WriteMaster({0x34});
  const auto c = device->Read(Steady::now() + milliseconds(500));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ch, 0x34);
}

TEST_F(PosixSerialTest, TerminationEndsAWait) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  // Asked for before the wait: at once.
  RequestTermination();
  // The deadline is five seconds away, but a request already pending ends the read with an
  // exception instead of an empty result.
  EXPECT_THROW(device->Read(Steady::now() + std::chrono::seconds(5)), Terminated);
  // The request belongs to the whole process, not to the device. Left set, it would also end the
  // reads of later tests.
  ClearTerminationRequest();

  // Asked for during the wait: the wait watches the termination pipe (which the request above
  // made, as InstallTerminationHandlers does in the program).
  ASSERT_GE(TerminationFd(), 0);
  std::thread requester([] {
    std::this_thread::sleep_for(milliseconds(20));
    RequestTermination();
  });
  const auto start = Steady::now();
  EXPECT_THROW(device->Read(start + std::chrono::seconds(5)), Terminated);
  // EXPECT_THROW does not leave the test on failure, so the join is reached either way.
  requester.join();
  EXPECT_LT(Steady::now() - start, std::chrono::seconds(2));
  ClearTerminationRequest();
  // Once the request is cleared, a read with nothing to deliver comes back empty again instead of
  // throwing.
  EXPECT_FALSE(device->Read(Steady::now()));
}

TEST_F(PosixSerialTest, HoldsALockFileWhileOpen) {
  {
    // The inner block ends the device's life, so its destructor has to remove the lock file before
    // the last check.
    auto device = OpenPty();
    ASSERT_TRUE(device);
    std::ifstream in(LockFile());
    // Zero is no process's PID here, so a missing or unreadable lock file fails the comparison.
    int pid = 0;
    in >> pid;
    EXPECT_EQ(pid, getpid());
  }
  EXPECT_FALSE(fs::exists(LockFile()));
}

TEST_F(PosixSerialTest, StaleLockOfADeadProcessIsTakenOver) {
  // A child that exits at once supplies a PID that was real and is now unused.
  const pid_t dead = fork();
  // _exit() skips the exit handlers and the flushing of output buffers that the child inherited
  // from the test program.
  if (dead == 0) _exit(0);
  // The child has to be reaped first. Until then it remains as a zombie, and its PID still counts
  // as an existing process.
  waitpid(dead, nullptr, 0);
  // The PID is padded with blanks to ten columns and followed by a newline: 4242 gets six blanks
  // in front. The temporary stream closes at the end of the statement, so the file is complete
  // before the device is opened.
  std::ofstream(LockFile()) << std::string(10 - std::to_string(dead).size(), ' ') << dead << "\n";
  auto device = OpenPty();
  ASSERT_TRUE(device);
  std::ifstream in(LockFile());
  int pid = 0;
  in >> pid;
  EXPECT_EQ(pid, getpid());
}

// Opens the device in a child process named `name` and keeps it until the parent says so.
class Holder {
 public:
  // Two pipes tie the processes together: the child reports the result of its open on `ready`,
  // then blocks on `release`. The constructor returns only after that report, so the caller can
  // compete for the device at once.
  Holder(const std::string& path, const PosixSerialOptions& options, const char* name) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // The kernel keeps at most 15 characters of this name, so a longer one would not compare
      // equal in the tests.
      prctl(PR_SET_NAME, name);
      close(ready[0]);
      // The child must give up its copy of the write end. While it held one, its own read below
      // would never see the end of the pipe.
      close(release[1]);
      auto opened = PosixSerialDevice::Open(path, options);
      const char ok = opened.device ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
      char c;
      // No byte is ever sent: the read returns when the parent closes its end, whether in the
      // destructor or by dying.
      n = read(release[0], &c, 1);
      // No destructor runs in the child, so it neither closes the device through its class nor
      // goes on with the tests. The kernel closes its descriptors, which also drops the device
      // lock.
      _exit(0);
    }
    // With the parent's write end closed, a child that dies before reporting gives end of file
    // here instead of blocking the test; the result is then 'n'.
    close(ready[1]);
    close(release[0]);
    release_ = UniqueFd(release[1]);
    char ok = 'n';
    if (read(ready[0], &ok, 1) != 1) ok = 'n';
    close(ready[0]);
    opened_ = ok == 'y';
  }
  ~Holder() {
    // The order matters: closing the pipe is what lets the child exit, and waiting for it first
    // would never return.
    release_.Reset();
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  bool opened() const { return opened_; }

 private:
  pid_t pid_ = -1;
  bool opened_ = false;
  UniqueFd release_;
};

TEST_F(PosixSerialTest, SecondProgramIsToldWhoHoldsTheDevice) {
  Holder holder(pty_.path, Options(), "lcb-holder");
  // If the child had failed to open the device, the second open would have no one to compete with.
  ASSERT_TRUE(holder.opened());
  auto second = PosixSerialDevice::Open(pty_.path, Options());
  EXPECT_FALSE(second.device);
  EXPECT_EQ(second.error.kind, SerialOpenFailure::kBusy);
  ASSERT_TRUE(second.error.holder);
  EXPECT_EQ(second.error.holder->pid, holder.pid());
  EXPECT_EQ(second.error.holder->program, "lcb-holder");
  // The message has to carry both the name and the PID, so that a user can find the program that
  // is in the way.
  const std::string text = DescribeOpenError(second.error, pty_.path, "ZN410_COM1");
  EXPECT_NE(text.find("lcb-holder"), std::string::npos) << text;
  EXPECT_NE(text.find(std::to_string(holder.pid())), std::string::npos) << text;
}

TEST_F(PosixSerialTest, WithoutLockFilesTheDeviceLockStillRefusesAndNamesTheHolder) {
  PosixSerialOptions no_lock_files;
  // An empty list means no lock file on either side. The child and the second open both use it, so
  // only the lock on the device itself can refuse.
  no_lock_files.lock_dirs = {};
  Holder holder(pty_.path, no_lock_files, "lcb-holder2");
  ASSERT_TRUE(holder.opened());
  auto second = PosixSerialDevice::Open(pty_.path, no_lock_files);
  EXPECT_FALSE(second.device);
  EXPECT_EQ(second.error.kind, SerialOpenFailure::kBusy);
  // From /proc/locks, where the kernel lists who holds the flock().
  ASSERT_TRUE(second.error.holder);
  EXPECT_EQ(second.error.holder->pid, holder.pid());
}

TEST_F(PosixSerialTest, DeviceIsFreeAgainAfterClose) {
  // The temporary device is destroyed before the next line, so a lock left behind would make the
  // second open fail.
  OpenPty().reset();
  EXPECT_TRUE(OpenPty());
}

TEST_F(PosixSerialTest, PathIsTrimmedOfPadding) {
  auto result = PosixSerialDevice::Open("  " + pty_.path + "    ", Options());
  ASSERT_TRUE(result.device) << DescribeOpenError(result.error, pty_.path, "");
  // The device keeps the trimmed path, which is also the one that its messages name.
  EXPECT_EQ(result.device->path(), pty_.path);
}

TEST_F(PosixSerialTest, PseudoTerminalHasNoLowLatencyModeAndThatIsFine) {
  auto device = OpenPty();
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->pseudo_terminal());
  EXPECT_FALSE(device->low_latency());
  // There is no UART behind a pseudo-terminal. Both calls answer with a value for that case, which
  // the device accepts without failing the open.
  EXPECT_EQ(EnableLowLatency(pty_.slave.get()), LowLatency::kNotAvailable);
  EXPECT_EQ(ProbeUart(pty_.slave.get()), UartPresence::kUnknown);
}

TEST(PosixSerialOpenErrorTest, OpenFailuresSayWhatIsWrong) {
  testing::TempDir dir;
  const std::string file = (dir / "plain-file").string();
  std::ofstream(file) << "x";
  PosixSerialOptions options;
  options.lock_dirs = {dir.path().string()};
  struct Case {
    std::string path;
    SerialOpenFailure kind;
  };
  // Empty and all-blank paths count as not found. A plain file and /dev/null can be opened, but
  // are refused because they are not terminals.
  for (const Case& c :
       {Case{(dir / "ttyUSB7").string(), SerialOpenFailure::kNotFound},
        Case{"", SerialOpenFailure::kNotFound}, Case{"   ", SerialOpenFailure::kNotFound},
        Case{file, SerialOpenFailure::kNotTerminal},
        Case{"/dev/null", SerialOpenFailure::kNotTerminal}}) {
    SCOPED_TRACE(c.path);
    auto result = PosixSerialDevice::Open(c.path, options);
    EXPECT_FALSE(result.device);
    EXPECT_EQ(result.error.kind, c.kind);
  }
}

TEST(PosixSerialOpenErrorTest, MessagesNameTheFix) {
  // The errors are built by hand, so the exact wording can be checked without bringing about each
  // failure.
  SerialOpenError missing{SerialOpenFailure::kNotFound, ENOENT, std::nullopt, {}};
  EXPECT_EQ(DescribeOpenError(missing, "/dev/ttyUSB7", "ZN410_COM2"),
            "/dev/ttyUSB7 does not exist; set ZN410_COM2 to the serial device of the LCB");
  SerialOpenError denied{SerialOpenFailure::kPermission, EACCES, std::nullopt, {}};
  const std::string denied_text = DescribeOpenError(denied, "/dev/ttyS0", "ZN410_COM1");
  EXPECT_NE(denied_text.find("/dev/ttyS0"), std::string::npos);
  EXPECT_NE(denied_text.find("dialout"), std::string::npos);
  // The busy message falls back step by step: name and PID, then the PID alone once the name is
  // cleared, then neither once the holder is gone.
  SerialOpenError busy{SerialOpenFailure::kBusy, 0, LockHolder{4242, "minicom"}, {}};
  EXPECT_EQ(DescribeOpenError(busy, "/dev/ttyS0", ""),
            "/dev/ttyS0 is in use by minicom (PID 4242)");
  busy.holder->program.clear();
  EXPECT_EQ(DescribeOpenError(busy, "/dev/ttyS0", ""),
            "/dev/ttyS0 is in use by the program with PID 4242");
  busy.holder.reset();
  EXPECT_EQ(DescribeOpenError(busy, "/dev/ttyS0", ""), "/dev/ttyS0 is in use by another program");
  EXPECT_EQ(OpenFailureFromErrno(EACCES), SerialOpenFailure::kPermission);
  EXPECT_EQ(OpenFailureFromErrno(EBUSY), SerialOpenFailure::kBusy);
  // Linux gives EIO for a serial port node that has no UART behind it, hence the separate kind for
  // missing hardware.
  EXPECT_EQ(OpenFailureFromErrno(EIO), SerialOpenFailure::kNoHardware);
}

TEST(SerialProbeTest, TellsTerminalsFromTheRest) {
  PtyPair pty;
  testing::TempDir dir;
  const std::string file = (dir / "plain-file").string();
  std::ofstream(file) << "x";
  // The pair stays open throughout the test, since the slave's name exists only as long as its
  // master.
  EXPECT_EQ(ProbeSerialDevice(pty.path), SerialProbe::kTerminal);
  EXPECT_EQ(ProbeSerialDevice(" " + pty.path + "  "), SerialProbe::kTerminal);
  EXPECT_EQ(ProbeSerialDevice((dir / "ttyUSB7").string()), SerialProbe::kMissing);
  EXPECT_EQ(ProbeSerialDevice(""), SerialProbe::kMissing);
  EXPECT_EQ(ProbeSerialDevice(file), SerialProbe::kNotTerminal);
  // A directory exists, so it is reported as not a terminal and not as missing.
  EXPECT_EQ(ProbeSerialDevice(dir.path().string()), SerialProbe::kNotTerminal);
  EXPECT_EQ(ProbeSerialDevice("/dev/null"), SerialProbe::kNotTerminal);
}

TEST(TrimBlanksTest, StripsBlanksAndTabsAtBothEnds) {
  EXPECT_EQ(TrimBlanks("  /dev/ttyS0 \t "), "/dev/ttyS0");
  // Blanks inside the path belong to the name and stay.
  EXPECT_EQ(TrimBlanks("/dev/my port"), "/dev/my port");
  EXPECT_EQ(TrimBlanks("    "), "");
}

// A real port, when one is named: ZN410_TEST_SERIAL=/dev/ttyUSB0 (nothing needs to be attached).
TEST(RealSerialPortTest, HoldsModemLinesOffAndTakes7E1) {
  const char* path = std::getenv("ZN410_TEST_SERIAL");
  // An empty variable counts as unset, so the test is skipped and does not try to open an empty
  // path.
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "set ZN410_TEST_SERIAL to a real port";
  testing::TempDir locks;
  PosixSerialOptions options;
  options.lock_dirs = {locks.path().string()};
  auto result = PosixSerialDevice::Open(path, options);
  ASSERT_TRUE(result.device) << DescribeOpenError(result.error, path, "ZN410_TEST_SERIAL");
  ASSERT_TRUE(result.device->SetLine(952)) << result.device->FailureReason();
  const auto line = ReadLineSettings(result.device->fd());
  ASSERT_TRUE(line);
  // A real port keeps the character format, so 7E1 can be read back here, which a pseudo-terminal
  // does not allow.
  EXPECT_EQ(line->data_bits, 7);
  EXPECT_TRUE(line->parity);
  EXPECT_FALSE(line->odd_parity);
  const auto lines = ReadModemLines(result.device->fd());
  ASSERT_TRUE(lines) << "a real port has modem lines";
  // Linux raises DTR and RTS when it opens a serial port, so finding both off shows that the
  // device lowered them.
  EXPECT_FALSE(lines->dtr);
  EXPECT_FALSE(lines->rts);
}

}  // namespace
}  // namespace zn::platform

// zn410-codeplug read, program and clone on an in-process simulated radio and a virtual clock:
// what reaches the radio and the image file, and what the command says on its two streams.
#include "tools/codeplug/radio_transfer_command.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "link/frame/radio_command.h"
#include "link/sim_link_fixture.h"
#include "sim/radio_memory.h"
#include "support/paths.h"
#include "tools/codeplug/transfer_report.h"

namespace zn::codeplug_tool {
namespace {

// Runs the read, program and clone commands against a simulated radio and checks four things: the
// return value, the radio's memory, the image file and the text on each stream. Run joins the
// fixture's link, clock, port label and streams into a TransferRun and calls one command with it.
// Tests set signal_after, signal, port_label or a fault before Run, since the command has finished
// when Run returns. What the radio held before must also be copied before Run.
constexpr std::string_view kSerial = "776ABCD123";
constexpr std::string_view kOtherSerial = "776WXYZ987";
constexpr std::string_view kModel = "V58QRN5PB1_W";

// Takes just the first kImageSize bytes of the raw array, the part that image files and
// comparisons with the radio use.
std::string Bytes(const codeplug::RawImage& raw) {
  return {raw.begin(), raw.begin() + codeplug::kImageSize};
}

// A file that cannot be opened gives an empty string, so a missing image shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RadioTransferCommandTest : public testing::SimLinkTest {
 protected:
  // The radio starts as kModel, range 8, with kSerial; images made with kOtherSerial therefore
  // belong to another radio.
  RadioTransferCommandTest()
      : SimLinkTest(testing::MemoryOf(testing::RadioCodeplug(kModel, 8, kSerial, 11))) {}

  // Runs a command with a report whose signal arrives after `signal_after` questions.
  int Run(int (*command)(TransferRun&, const std::filesystem::path&),
          const std::filesystem::path& file, bool other_head = false, bool terminal = false) {
    // Local to Run, so the count of questions starts from zero with each command.
    int asked = 0;
    TransferReport report(
        err, terminal,
        [&]() -> std::optional<int> {
          // A negative signal_after ends the test at the && and no signal comes. Otherwise the
          // first signal_after questions get nothing and each later one gets the signal: with 0
          // the very first question does, with 50 the fifty-first.
          return signal_after >= 0 && asked++ >= signal_after ? std::optional(signal)
                                                              : std::nullopt;
        },
        other_head);
    // The label goes in as a function, so the command sees port_label as it stands at the moment
    // it asks.
    TransferRun run{link, clock, report, [this] { return port_label; }, out, err};
    return command(run, file);
  }

  // Writes the raw bytes as they are and does not encode: a caller that changed decoded fields
  // must call EncodeCodeplug first. The stream is a temporary, so the file is flushed and closed
  // before the path is returned and a command opens it.
  std::filesystem::path WriteImage(const std::string& name, const codeplug::CodeplugImage& image) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary) << Bytes(image.raw);
    return path;
  }

  std::string RadioBytes() const {
    const sim::CodeplugBytes bytes = radio->memory().Image();
    return {bytes.begin(), bytes.end()};
  }
  // Counts over the whole frame log of the radio, so it suits tests that run one command or expect
  // no write at all.
  int WriteFrames() const {
    int n = 0;
    for (const auto& f : radio->frames()) n += f.command() == link::kWriteMemory ? 1 : 0;
    return n;
  }

  zn::testing::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // Number of questions answered with no signal; -1 means that no signal arrives.
  int signal_after = -1;
  int signal = SIGINT;
  transfer::PortLabel port_label{1, "/dev/ttyUSB7", "ZN410_COM1", false};
};

TEST_F(RadioTransferCommandTest, AReadWritesTheRadiosImageByteForByte) {
  const std::string radio_bytes = RadioBytes();
  EXPECT_EQ(Run(ReadRadioCommand, dir / "read.img"), 0) << err.str();
  EXPECT_EQ(ReadFile(dir / "read.img"), radio_bytes);
  // rfind from position 0 can match only at the start of the text. The expected part stops after
  // "in ", and what follows it is left unchecked.
  EXPECT_EQ(out.str().rfind("Read V58QRN5PB1_W serial 776ABCD123 into " +
                                (dir / "read.img").string() + ": 320 blocks in ",
                            0),
            0u)
      << out.str();
  // One line for every tenth, and nothing else.
  std::string expected;
  // A tenth of 320 blocks is 32, so the third line reads 30% (96 of 320 blocks). Comparing the
  // whole stream also catches a repeated or extra line.
  for (int tenth = 1; tenth <= 10; ++tenth) {
    expected += "reading: " + std::to_string(tenth * 10) + "% (" + std::to_string(tenth * 32) +
                " of 320 blocks)\n";
  }
  EXPECT_EQ(err.str(), expected);
}

TEST_F(RadioTransferCommandTest, OnATerminalTheBarIsRedrawnInPlaceAndEndsItsLine) {
  EXPECT_EQ(Run(ReadRadioCommand, dir / "read.img", false, true), 0) << err.str();
  const std::string shown = err.str();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\r'), 321);  // empty, then each block
  EXPECT_NE(shown.find("reading [" + std::string(40, '#') + "] 100%  320 of 320 blocks\n"),
            std::string::npos)
      << shown;
}

// A read never leaves a part of an image: a failure, a stop or an image that does not decode
// write nothing.
TEST_F(RadioTransferCommandTest, AReadThatDoesNotEndWholeWritesNothing) {
  enum class Arrange { kSilentRadio, kSignalAtBlock50, kNoFolder };
  struct Case {
    Arrange arrange;
    std::string said;
  };
  const Case cases[] = {
      {Arrange::kNoFolder, "zn410-codeplug: cannot write " + (dir / "none" / "read.img").string()},
      {Arrange::kSignalAtBlock50,
       "zn410-codeplug: stopped by SIGINT after 50 of 320 blocks were read: nothing written\n"},
      {Arrange::kSilentRadio,
       "zn410-codeplug: Error Number   2 Has Occurred: Serial Bus Error (#2  No Acknowledge): "
       "nothing written\n"},
  };
  for (const Case& c : cases) {  // the silent radio last: it stays silent
    err.str("");
    // Question 1 comes before block 1, so question n + 1 follows block n. With 50, question 51 is
    // the first to get the signal, and 50 blocks have been read by then.
    signal_after = c.arrange == Arrange::kSignalAtBlock50 ? 50 : -1;  // one question is asked first
    if (c.arrange == Arrange::kSilentRadio) {
      // Forty requests cannot cover 320 blocks, so the read has to meet the silence before it is
      // whole.
      Inject(sim::Fault{.kind = sim::FaultKind::kSilentAfter, .count = 40});
    }
    const std::filesystem::path file =
        c.arrange == Arrange::kNoFolder ? dir / "none" / "read.img" : dir / "read.img";
    EXPECT_EQ(Run(ReadRadioCommand, file), 1) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(file)) << c.said;
    // out is not cleared between the cases as err is: every case has to leave it empty.
    EXPECT_EQ(out.str(), "") << c.said;
  }
}

// A line on which nothing answers names its device, or says that the device went away.
TEST_F(RadioTransferCommandTest, ALineThatGivesNoAnswerNamesItsDevice) {
  struct Case {
    bool missing;
    std::string said;
  };
  const Case cases[] = {
      {false,
       "Error Number   5 Has Occurred: Serial Bus Error (COM1 /dev/ttyUSB7: no answer): "
       "nothing written\n"},
      {true,
       "Error Number   5 Has Occurred: Serial Bus Error (COM1 /dev/ttyUSB7: gone; plug it "
       "in): nothing written\n"},
  };
  for (const Case& c : cases) {
    err.str("");
    // The faults are the same in both cases, so the label alone decides between "no answer" and
    // "gone; plug it in".
    port_label.missing = c.missing;
    // One fault for each index from 0 to 199, so that repeated attempts lose their echo as well as
    // the first.
    for (int i = 0; i < 200; ++i) Inject(sim::Fault{.kind = sim::FaultKind::kLostEcho, .index = i});
    EXPECT_EQ(Run(ReadRadioCommand, dir / "read.img"), 1);
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
}

TEST_F(RadioTransferCommandTest, AProgramOfAChangedImageLeavesTheRadioHoldingIt) {
  codeplug::CodeplugImage changed = testing::RadioCodeplug(kModel, 8, kSerial, 11);
  changed.personality.mode(1).transmit_frequency = 451000.0f;
  // The new frequency is only in the decoded fields until the raw image is blanked and encoded
  // again. Without these two steps WriteImage would save the old bytes.
  codeplug::BlankRawImage(changed.raw);
  ASSERT_EQ(codeplug::EncodeCodeplug(changed), 0);
  // Guards the test itself: if the changed image equalled the radio's, the comparison after the
  // program would pass even with nothing written.
  ASSERT_NE(Bytes(changed.raw), RadioBytes());
  EXPECT_EQ(Run(ProgramRadioCommand, WriteImage("changed.img", changed)), 0) << err.str();
  EXPECT_EQ(RadioBytes(), Bytes(changed.raw));
  EXPECT_NE(out.str().find("Programmed V58QRN5PB1_W serial 776ABCD123 from "), std::string::npos)
      << out.str();
}

TEST_F(RadioTransferCommandTest, AProgramIntoAnotherRadioIsRefusedAndTheRadioUnchanged) {
  const std::string before = RadioBytes();
  EXPECT_EQ(Run(ProgramRadioCommand,
                WriteImage("other.img", testing::RadioCodeplug(kModel, 8, kOtherSerial))),
            1);
  EXPECT_EQ(err.str(),
            "zn410-codeplug: Error Number  30 Has Occurred: Serial Number Does Not Match Radio: "
            "nothing written into the radio\n");
  // Equal memory alone would not show a block written with the bytes already there; the frame
  // count does.
  EXPECT_EQ(WriteFrames(), 0);
  EXPECT_EQ(RadioBytes(), before);
}

TEST_F(RadioTransferCommandTest, AStoppedProgramSaysHowManyBlocksWereWritten) {
  signal = SIGTERM;
  signal_after = 57;  // the first question is asked before anything is sent
  EXPECT_EQ(Run(ProgramRadioCommand,
                WriteImage("same.img", testing::RadioCodeplug(kModel, 8, kSerial, 3))),
            1);
  // Question 58 follows block 57 and gets the signal. The frames the radio took must agree with
  // the number in the message.
  EXPECT_EQ(WriteFrames(), 57);
  EXPECT_NE(err.str().find("zn410-codeplug: stopped by SIGTERM after 57 of 320 blocks were "
                           "written: the radio holds a part-written codeplug; program it again"),
            std::string::npos)
      << err.str();
}

TEST_F(RadioTransferCommandTest, ASignalBeforeTheTransferSendsNothing) {
  signal_after = 0;
  EXPECT_EQ(
      Run(ProgramRadioCommand, WriteImage("same.img", testing::RadioCodeplug(kModel, 8, kSerial))),
      1);
  // The log holds frames of every command, so an empty one shows that not even a read request went
  // out.
  EXPECT_TRUE(radio->frames().empty());
  EXPECT_NE(err.str().find("stopped by SIGINT before the radio was used"), std::string::npos);
}

TEST_F(RadioTransferCommandTest, ACloneKeepsTheTargetsSerialNumberAndAlignment) {
  // A copy of the radio's bytes from before the clone; the expected image is built from it, and
  // afterwards the radio no longer holds them.
  const codeplug::RawImage target = [this] {
    codeplug::RawImage raw{};
    const std::string bytes = RadioBytes();
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return raw;
  }();
  codeplug::CodeplugImage fleet = testing::RadioCodeplug(kModel, 8, kOtherSerial, 40);
  const codeplug::CodeplugImage expected = testing::ClonedInto(fleet, target, kSerial);
  const auto fleet_file = WriteImage("fleet.img", fleet);
  const std::string fleet_bytes = ReadFile(fleet_file);

  EXPECT_EQ(Run(CloneRadioCommand, fleet_file), 0) << err.str();
  EXPECT_EQ(RadioBytes(), Bytes(expected.raw));
  EXPECT_EQ(ReadFile(fleet_file), fleet_bytes);  // the fleet image stays the fleet's
  EXPECT_NE(out.str().find("into V58QRN5PB1_W serial 776ABCD123 (its own serial number and "
                           "alignment kept): 320 blocks"),
            std::string::npos)
      << out.str();
}

TEST_F(RadioTransferCommandTest, AnotherControlHeadIsClonedIntoOnlyWhenTheCommandLineSaysSo) {
  const auto fleet =
      WriteImage("fleet.img", testing::RadioCodeplug("V58QRN5PB4_W", 8, kOtherSerial, 40));
  const std::string before = RadioBytes();
  // The same file is run twice. The refusal leaves the radio unchanged, so the second run differs
  // from the first only in other_head.
  EXPECT_EQ(Run(CloneRadioCommand, fleet), 1);
  EXPECT_NE(err.str().find("another control head than the codeplug (V58QRN5PB4_W): nothing "
                           "written; give --other-head"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(RadioBytes(), before);
  EXPECT_EQ(Run(CloneRadioCommand, fleet, true), 0) << err.str();
  EXPECT_NE(RadioBytes(), before);
}

}  // namespace
}  // namespace zn::codeplug_tool

/*
 * Sends print jobs to commands, devices and files and checks the printer status that comes back. A
 * destination text is parsed into a kind and a target; PrinterReady then asks about that target
 * without sending, and SendPrintJob delivers the bytes and reduces whatever happened to one
 * status. The command tests run real shell commands, many with jobs larger than a pipe holds, so
 * the send has to feed input, collect standard error, watch the time limit and ask the stop
 * question without blocking on any one of them.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/paths.h"

namespace zn::platform {
namespace {

std::vector<std::uint8_t> Job(std::string_view text) {
  return {text.begin(), text.end()};
}

// A file that cannot be opened reads as an empty string, so a comparison with real content also
// proves that the file exists.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrinterDestination, NamesACommandADeviceOrAFile) {
  testing::TempDir dir;
  const auto fifo = dir / "fifo";
  // The FIFO must exist before the cases are parsed: only the file system tells a device from a
  // file, as the path text looks the same.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A bar after optional blanks makes a command, and the blanks around the command are dropped.
  // Without a bar, an existing FIFO or character device is a device, and everything else counts as
  // a file, even a path that does not exist yet. A folder is also parsed as a file; the error
  // comes when it is used.
  const struct {
    std::string text;
    PrinterDestination expected;
  } cases[] = {
      {"|lp -d PDF", {PrinterKind::kCommand, "lp -d PDF"}},
      {"  |  lp  ", {PrinterKind::kCommand, "lp"}},
      {"|", {PrinterKind::kCommand, ""}},
      {"", {PrinterKind::kFile, "LPT1.TXT"}},
      {"/dev/null", {PrinterKind::kDevice, "/dev/null"}},
      {fifo.string(), {PrinterKind::kDevice, fifo.string()}},
      {(dir / "LPT1.TXT").string(), {PrinterKind::kFile, (dir / "LPT1.TXT").string()}},
      {dir.path().string(), {PrinterKind::kFile, dir.path().string()}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePrinterDestination(c.text), c.expected) << c.text;
}

TEST(PrinterDestination, ComesFromTheEnvironmentWithLpt1TxtAsDefault) {
  ::unsetenv("ZN410_PRINTER");
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "LPT1.TXT");
  ::setenv("ZN410_PRINTER", "", 1);
  // A variable that is set but empty counts as unset, so the default applies in both cases.
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "LPT1.TXT");
  ::setenv("ZN410_PRINTER", "|lp", 1);
  // The text comes back unparsed, with its bar, ready for ParsePrinterDestination.
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "|lp");
  ::unsetenv("ZN410_PRINTER");
}

TEST(PrinterStatus, KeepsThePrinterPortsMeaning) {
  // The errors fall into three groups: a printer that is absent, busy or slow is a time-out, a
  // lack of room is out of paper, and the rest are I/O errors. EFBIG belongs with the lack of
  // room, since a file at its size limit takes no more output.
  const struct {
    int error;
    int status;
  } cases[] = {
      {0, kPrinterReady},           {ENXIO, kPrinterTimeOut},     {EBUSY, kPrinterTimeOut},
      {EAGAIN, kPrinterTimeOut},    {ETIMEDOUT, kPrinterTimeOut}, {ENOSPC, kPrinterOutOfPaper},
      {EDQUOT, kPrinterOutOfPaper}, {EFBIG, kPrinterOutOfPaper},  {EIO, kPrinterIoError},
      {EACCES, kPrinterIoError},    {EROFS, kPrinterIoError},     {ENOENT, kPrinterIoError},
      {EISDIR, kPrinterIoError},    {EPIPE, kPrinterIoError},
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterStatusOfErrno(c.error), c.status) << c.error;
}

TEST(PrinterFile, TakesEachJobAppendedWhole) {
  testing::TempDir dir;
  const PrinterDestination file{PrinterKind::kFile, (dir / "LPT1.TXT").string()};
  // The file does not exist yet, but its folder does, and that is enough to be ready.
  EXPECT_EQ(PrinterReady(file), kPrinterReady);
  EXPECT_FALSE(std::filesystem::exists(dir / "LPT1.TXT"));  // asking does not make the file
  EXPECT_EQ(SendPrintJob(file, Job(" ONE\r\n")), kPrinterReady);
  EXPECT_EQ(SendPrintJob(file, Job(" TWO\r\n\f")), kPrinterReady);
  // The jobs follow each other with nothing added between them, and the line ends and the form
  // feed arrive byte for byte.
  EXPECT_EQ(Contents(dir / "LPT1.TXT"), " ONE\r\n TWO\r\n\f");
}

TEST(PrinterFile, InAMissingFolderOrOnAFolderIsAnIoError) {
  testing::TempDir dir;
  const PrinterDestination missing{PrinterKind::kFile, (dir / "no" / "LPT1.TXT").string()};
  // Asking and sending must agree here, so that a destination which cannot take a job is already
  // reported before one is sent.
  EXPECT_EQ(PrinterReady(missing), kPrinterIoError);
  EXPECT_EQ(SendPrintJob(missing, Job("X")), kPrinterIoError);
  const PrinterDestination folder{PrinterKind::kFile, dir.path().string()};
  EXPECT_EQ(PrinterReady(folder), kPrinterIoError);
  EXPECT_EQ(SendPrintJob(folder, Job("X")), kPrinterIoError);
}

TEST(PrinterDevice, AFullDeviceIsOutOfPaperAndAnUnreadFifoIsNotReady) {
  EXPECT_EQ(PrinterReady({PrinterKind::kDevice, "/dev/null"}), kPrinterReady);
  EXPECT_EQ(SendPrintJob({PrinterKind::kDevice, "/dev/null"}, Job("X")), kPrinterReady);
  // /dev/full opens normally and fails each write with ENOSPC, so this status can come only from
  // the write itself.
  EXPECT_EQ(SendPrintJob({PrinterKind::kDevice, "/dev/full"}, Job("X")), kPrinterOutOfPaper);
  testing::TempDir dir;
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing normally waits for a reader. Without waiting it fails with ENXIO
  // when there is none, which the status table above counts as a time-out.
  EXPECT_EQ(PrinterReady({PrinterKind::kDevice, fifo.string()}), kPrinterTimeOut);
  EXPECT_EQ(SendPrintJob({PrinterKind::kDevice, fifo.string()}, Job("X")), kPrinterTimeOut);
}

TEST(PrinterCommand, GetsTheJobOnItsInputAndItsExitStatusDecides) {
  testing::TempDir dir;
  const auto out = dir / "out.txt";
  // This is 1,048,576 bytes, against the 65,536 a Linux pipe holds by default. The END mark shows
  // that the last part arrived too.
  std::string big(1 << 20, 'x');  // more than a pipe holds: the write waits for the reader
  big += "END";
  // The path is quoted for the shell, so a space in the temporary folder's name does not split it.
  const PrinterDestination cat{PrinterKind::kCommand, "cat > '" + out.string() + "'"};
  EXPECT_EQ(PrinterReady(cat), kPrinterReady);
  EXPECT_EQ(SendPrintJob(cat, Job(big)), kPrinterReady);
  EXPECT_EQ(Contents(out), big);

  // The exit status outranks the write. "true" leaves the job unread, so the write can meet a
  // closed pipe, yet the result is ready. "kill -9 $$" ends the shell by a signal and leaves no
  // exit status, which counts as failure. An empty command is an error too, though a shell given
  // nothing to run would exit with 0.
  const struct {
    std::string command;
    int status;
  } cases[] = {
      {"false", kPrinterIoError},
      {"exit 3", kPrinterIoError},
      {"kill -9 $$", kPrinterIoError},
      {"no-such-printer-command-zn410", kPrinterIoError},
      {"", kPrinterIoError},
      {"true", kPrinterReady},  // read none of it, but says it printed
      {"echo NOISE; echo MORE >&2; cat > /dev/null", kPrinterReady},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendPrintJob({PrinterKind::kCommand, c.command}, Job(big)), c.status) << c.command;
  }
}

// A print command's first line on standard error is its reason, kept whatever it exits with; what
// it writes there is read as it comes, so a command that writes much of it never waits on it.
TEST(PrinterCommand, ItsFirstLineOnStandardErrorIsKeptAsTheReason) {
  const struct {
    const char* command;
    int status;
    // Null marks the row whose single line is too long to be kept whole; its expected text is
    // built below.
    const char* reason;
  } cases[] = {
      {"cat > /dev/null; echo 'lp: Error - No default destination.' >&2; exit 1", kPrinterIoError,
       "lp: Error - No default destination."},
      {"echo first >&2; echo second >&2; cat > /dev/null; exit 2", kPrinterIoError, "first"},
      {"printf 'no line end' >&2; exit 1", kPrinterIoError, "no line end"},
      {"head -c 300000 /dev/zero | tr '\\0' x >&2; cat > /dev/null; exit 1", kPrinterIoError,
       nullptr},  // 300,000 x's on one line, more than a pipe holds
      {"cat > /dev/null; echo 'request id is PDF-1' >&2", kPrinterReady, "request id is PDF-1"},
      {"cat > /dev/null", kPrinterReady, ""},
  };
  for (const auto& c : cases) {
    // The string starts with text in it to show that a send clears the reason even when the
    // command writes nothing to standard error.
    std::string reason = "left over";
    // The job is 131,072 bytes, also more than a default pipe holds. In the row with 300,000 x's
    // the command fills standard error before it reads any of the job, so both pipes are full at
    // once. A send that finished writing before it read the errors would wait on the command while
    // the command waits on it.
    const int status =
        SendPrintJob({PrinterKind::kCommand, c.command}, Job(std::string(1 << 17, 'j')),
                     std::chrono::milliseconds(20000), {}, &reason);
    EXPECT_EQ(status, c.status) << c.command;
    if (c.reason != nullptr) {
      EXPECT_EQ(reason, c.reason) << c.command;
    } else {
      EXPECT_EQ(reason, std::string(160, 'x')) << "cut to 160 characters";
    }
  }
  // A device has no standard error, but the reason must still be emptied, or the caller would show
  // one from an earlier job.
  std::string reason = "left over";
  EXPECT_EQ(
      SendPrintJob({PrinterKind::kDevice, "/dev/null"}, Job("X"), kPrinterTimeLimit, {}, &reason),
      kPrinterReady);
  EXPECT_EQ(reason, "");
}

TEST(PrinterCommand, ThatOverstaysIsStoppedAndNotReady) {
  const auto start = std::chrono::steady_clock::now();
  // The two sends overstay at different points: here one byte fits into the pipe and the wait is
  // for the command's end, while the 1 MiB job below is never read and the write itself has to
  // give up.
  EXPECT_EQ(
      SendPrintJob({PrinterKind::kCommand, "sleep 30"}, Job("X"), std::chrono::milliseconds(100)),
      kPrinterTimeOut);
  EXPECT_EQ(SendPrintJob({PrinterKind::kCommand, "exec sleep 30"}, Job(std::string(1 << 20, 'x')),
                         std::chrono::milliseconds(100)),
            kPrinterTimeOut);
  // Two limits of 100 ms make about 0.2 seconds. The bound leaves room for a slow machine, yet
  // stays far below the 30 seconds of a sleep that was waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// The stop question ends a send at once, whether the command does not read the job or does not
// end: the send is aborted, not timed out, long before the limit.
TEST(PrinterCommand, TheStopQuestionEndsTheSend) {
  const struct {
    const char* command;
    std::size_t job_size;
  } cases[] = {
      {"exec sleep 30", 1 << 20},  // the write waits for a reader that never reads
      {"sleep 30", 1},             // the job is taken, the command never ends
  };
  for (const auto& c : cases) {
    // The question is asked repeatedly during a send and answers yes the third time. Expecting
    // exactly 3 also shows that it is not asked again once it has said yes, so a caller may use up
    // a key press in it.
    int questions = 0;
    const auto start = std::chrono::steady_clock::now();
    const int status =
        SendPrintJob({PrinterKind::kCommand, c.command}, Job(std::string(c.job_size, 'x')),
                     kPrinterTimeLimit, [&] { return ++questions >= 3; });
    EXPECT_EQ(status, kPrinterAborted) << c.command;
    EXPECT_EQ(questions, 3) << c.command;
    // With the full time limit in force, a quick return can come only from the stop answer and not
    // from a time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.command;
  }
}

}  // namespace
}  // namespace zn::platform

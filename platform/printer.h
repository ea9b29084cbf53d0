// The printer: plain text to the destination named by ZN410_PRINTER, which is a file (LPT1.TXT in
// the working folder when the variable is unset), a device, or "|command" (the text goes to
// /bin/sh -c command on its standard input, e.g. "|lp -d PDF").
//
// Results keep the meaning of the PC printer's status bits, so the screens above can tell the
// user what the printer port would have told them. The system's results map to them like this:
//   kPrinterTimeOut (not ready): a device that cannot be opened (ENXIO, EBUSY, EAGAIN, ENODEV,
//     ETIMEDOUT), that takes no output for the time allowed, a command that cannot be started, or
//     a command that does not finish in the time allowed;
//   kPrinterOutOfPaper: the destination is full (ENOSPC, EDQUOT, EFBIG);
//   kPrinterIoError: every other failure: EIO, a file or folder that cannot be written (EACCES,
//     EROFS, ENOENT, EISDIR...), a command that exits with a non-zero status or is killed.
//   kPrinterAborted: the user ended the send (the stop question said so); a command is stopped
//     with its whole process group.
// A command that exits 0 has printed the job, even if it read none of it. What a command writes on
// its standard error is read as it comes (so it never waits on it) and its first line kept: the
// reason a print command gives for a refusal ("lp: Error - No default destination.").
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zn::platform {

inline constexpr int kPrinterReady = 0;
inline constexpr int kPrinterTimeOut = 0x01;
inline constexpr int kPrinterIoError = 0x08;
inline constexpr int kPrinterOutOfPaper = 0x20;
// A bit the PC's printer port never sets: the job was ended by the user while it was being sent.
inline constexpr int kPrinterAborted = 0x02;

inline constexpr std::string_view kPrinterVariable = "ZN410_PRINTER";
inline constexpr std::string_view kDefaultPrinterFile = "LPT1.TXT";

enum class PrinterKind { kFile, kDevice, kCommand };

struct PrinterDestination {
  PrinterKind kind = PrinterKind::kFile;
  std::string target;  // the path, or the command line
  friend bool operator==(const PrinterDestination&, const PrinterDestination&) = default;
};

// "|command" is a command; a path naming a character device, a FIFO or a socket is a device;
// anything else is a file, appended to.
PrinterDestination ParsePrinterDestination(std::string_view text);
// ZN410_PRINTER, or LPT1.TXT when it is unset or empty.
std::string PrinterDestinationFromEnvironment();

// The printer status of an errno from opening or writing a destination.
int PrinterStatusOfErrno(int error);

// How long a device or a command may take to accept the job and finish with it.
inline constexpr std::chrono::milliseconds kPrinterTimeLimit{30000};

// Whether the destination can take a job now: a file or device can be opened for writing; a
// command is always ready (its failure shows when the job is sent).
int PrinterReady(const PrinterDestination& destination);
// Asked again and again while a job waits for a device or a command (at least every
// kPrinterStopPoll): true ends the send.
using PrinterStop = std::function<bool()>;
inline constexpr std::chrono::milliseconds kPrinterStopPoll{50};

// Sends one whole job. A file gets it appended whole or not at all; a device or command gets it
// within `limit`, unless `stop` ends it first. Returns kPrinterReady or the status of the failure.
// With `reason`, it is given the first line a command wrote on its standard error (empty for
// none, and for the other destinations).
int SendPrintJob(const PrinterDestination& destination, std::span<const std::uint8_t> job,
                 std::chrono::milliseconds limit = kPrinterTimeLimit, const PrinterStop& stop = {},
                 std::string* reason = nullptr);

}  // namespace zn::platform

/*
 * Turns the printer setting into a destination and routes readiness checks and jobs to the
 * matching backend. The kind is settled once, at parsing, and both later calls switch on it. File
 * and device backends answer with an errno, translated here into a printer status; the command
 * backend already answers with a status.
 */
#include "platform/printer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/printer_backends.h"

namespace zn::platform {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// stat() follows symbolic links, so a link to a device counts as one; a path that does not exist
// yet is treated as a file.
bool IsDevice(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

PrinterDestination ParsePrinterDestination(std::string_view text) {
  text = Trimmed(text);
  // Blanks go on both sides of the bar: " | lp -d PDF " gives "lp -d PDF". A lone "|" gives an
  // empty command, which is refused later with kPrinterIoError.
  if (!text.empty() && text.front() == '|') {
    return {PrinterKind::kCommand, std::string(Trimmed(text.substr(1)))};
  }
  std::string path(text.empty() ? kDefaultPrinterFile : text);
  // Braced initializers run left to right, so the path is examined before it is moved from.
  return {IsDevice(path) ? PrinterKind::kDevice : PrinterKind::kFile, std::move(path)};
}

std::string PrinterDestinationFromEnvironment() {
  const char* value = std::getenv(std::string(kPrinterVariable).c_str());
  if (value == nullptr || *value == '\0') return std::string(kDefaultPrinterFile);
  return value;
}

int PrinterStatusOfErrno(int error) {
  switch (error) {
    case 0:
      return kPrinterReady;
    // WriteBefore gives ECANCELED when the stop question ends a send.
    case ECANCELED:
      return kPrinterAborted;
    case ENXIO:
    case EBUSY:
    case EAGAIN:
    case ENODEV:
    case ETIMEDOUT:
      return kPrinterTimeOut;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kPrinterOutOfPaper;
    default:
      return kPrinterIoError;
  }
}

int PrinterReady(const PrinterDestination& destination) {
  switch (destination.kind) {
    case PrinterKind::kFile:
      return PrinterStatusOfErrno(FileReady(destination.target));
    case PrinterKind::kDevice:
      return PrinterStatusOfErrno(DeviceReady(destination.target));
    case PrinterKind::kCommand:
      return destination.target.empty() ? kPrinterIoError : kPrinterReady;
  }
  return kPrinterIoError;
}

int SendPrintJob(const PrinterDestination& destination, std::span<const std::uint8_t> job,
                 std::chrono::milliseconds limit, const PrinterStop& stop, std::string* reason) {
  std::string ignored;
  std::string& said = reason != nullptr ? *reason : ignored;
  // Cleared up front so that no text from an earlier job survives on paths that write no reason.
  said.clear();
  switch (destination.kind) {
    case PrinterKind::kFile:
      return PrinterStatusOfErrno(AppendToFile(destination.target, job));
    case PrinterKind::kDevice:
      return PrinterStatusOfErrno(SendToDevice(destination.target, job, limit, stop));
    case PrinterKind::kCommand:
      if (destination.target.empty()) return kPrinterIoError;
      // Not passed through PrinterStatusOfErrno, which would misread a status such as 0x20 as an
      // errno.
      return SendToCommand(destination.target, job, limit, stop, said);
  }
  return kPrinterIoError;
}

}  // namespace zn::platform

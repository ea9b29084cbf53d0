/*
 * Classifies the errno of a failed open into a failure kind, and turns a filled-in error into one
 * sentence for the user. The two public functions do not call each other: the kind, errno, lock
 * holder and detail travel between them in a SerialOpenError.
 */
#include "platform/serial_open_error.h"

#include <cerrno>
#include <cstring>

namespace zn::platform {
namespace {

// An errno of 0 means no system error was recorded; strerror(0) would put "Success" into a failure
// message.
std::string SystemText(int err) {
  return err == 0 ? std::string("unknown error") : std::strerror(err);
}

// Says as much as is known: "another program" without a holder, "the program with PID 4242" when
// the name is empty, otherwise "name (PID 4242)".
std::string DescribeHolder(const SerialOpenError& error) {
  if (!error.holder) return "another program";
  const std::string pid = "PID " + std::to_string(error.holder->pid);
  if (error.holder->program.empty()) return "the program with " + pid;
  return error.holder->program + " (" + pid + ")";
}

std::string DescribeNotFound(std::string_view path, std::string_view setting) {
  std::string text = std::string(path) + " does not exist";
  if (!setting.empty())
    text += "; set " + std::string(setting) + " to the serial device of the LCB";
  return text;
}

}  // namespace

SerialOpenFailure OpenFailureFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return SerialOpenFailure::kNotFound;
    case EACCES:
    case EPERM:
      return SerialOpenFailure::kPermission;
    case EBUSY:
    // EWOULDBLOCK is what a non-blocking flock() gives when another open holds the lock, so it
    // counts as busy like EBUSY.
    case EWOULDBLOCK:
      return SerialOpenFailure::kBusy;
    case EIO:    // a PC port without a UART
    case ENXIO:  // a device node whose hardware has gone
    case ENODEV:
      return SerialOpenFailure::kNoHardware;
    default:
      return SerialOpenFailure::kOther;
  }
}

std::string DescribeOpenError(const SerialOpenError& error, std::string_view path,
                              std::string_view setting) {
  const std::string p(path);
  switch (error.kind) {
    case SerialOpenFailure::kNone:
      return {};
    case SerialOpenFailure::kNotFound:
      return DescribeNotFound(path, setting);
    case SerialOpenFailure::kPermission:
      return "No permission to use " + p +
             ": add the user to the dialout group (usermod -aG dialout USER) and log in again";
    case SerialOpenFailure::kBusy:
      return p + " is in use by " + DescribeHolder(error);
    case SerialOpenFailure::kNotTerminal:
      return p + " is not a serial device";
    case SerialOpenFailure::kNoHardware:
      return "No serial port hardware answers at " + p;
    case SerialOpenFailure::kSetupFailed:
      // The specific detail wins; the errno text is used only when no detail was given.
      return p + " refused the serial settings: " +
             (error.detail.empty() ? SystemText(error.sys_errno) : error.detail);
    // Leaves the switch for the general sentence below, which needs only the path and the errno.
    case SerialOpenFailure::kOther:
      break;
  }
  return "Cannot open " + p + ": " + SystemText(error.sys_errno);
}

}  // namespace zn::platform

#include "platform/dos_error.h"

#include <array>
#include <cerrno>

namespace zn::platform {
namespace {

// DOS error classes, suggested actions and loci.
constexpr int kOutOfResource = 1;
constexpr int kTemporary = 2;
constexpr int kHardware = 5;
constexpr int kMedia = 11;
constexpr int kUnknownClass = 13;
constexpr int kRetry = 1;
constexpr int kAbort = 5;
constexpr int kUserRetry = 7;  // retry after the user has done something
constexpr int kBlockDevice = 2;
constexpr int kCharacterDevice = 4;

struct CriticalRow {
  DeviceKind device;
  int error;  // errno
  int code;
  int error_class;
  int action;
};

// errno -> DOS extended error. Disk rows: a read-only mount is the write-protect tab; a missing
// medium or device is a drive not ready; an I/O error is the seek error, whose text asks only to
// retry or give up; a full disk or quota is code 39 (DOS 4's "disk full"), which gets its own
// retry/fail text; a file system that needs repair is the general failure, which ends the program.
// Printer rows follow the parallel-port driver: ENOSPC is its out-of-paper report, EIO an off-line
// or failing printer; a vanished device or print command is off line too.
constexpr std::array kCriticalErrors = {
    CriticalRow{DeviceKind::kDisk, EROFS, kDosWriteProtected, kMedia, kUserRetry},
    CriticalRow{DeviceKind::kDisk, ENOMEDIUM, kDosDriveNotReady, kMedia, kUserRetry},
    CriticalRow{DeviceKind::kDisk, ENODEV, kDosDriveNotReady, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kDisk, ENXIO, kDosDriveNotReady, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kDisk, EMEDIUMTYPE, kDosUnknownMedia, kMedia, kUserRetry},
    CriticalRow{DeviceKind::kDisk, EIO, kDosSeekError, kHardware, kRetry},
    CriticalRow{DeviceKind::kDisk, ENOSPC, kDosDiskFull, kOutOfResource, kUserRetry},
    CriticalRow{DeviceKind::kDisk, EDQUOT, kDosDiskFull, kOutOfResource, kUserRetry},
    CriticalRow{DeviceKind::kDisk, EUCLEAN, kDosGeneralFailure, kUnknownClass, kAbort},
    CriticalRow{DeviceKind::kPrinter, ENOSPC, kDosOutOfPaper, kTemporary, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, EIO, kDosWriteFault, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, ENXIO, kDosWriteFault, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, ENODEV, kDosWriteFault, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, ETIMEDOUT, kDosWriteFault, kTemporary, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, EPIPE, kDosWriteFault, kHardware, kUserRetry},
    CriticalRow{DeviceKind::kPrinter, EROFS, kDosWriteProtected, kMedia, kUserRetry},
};

}  // namespace

std::optional<DosExtendedError> CriticalErrorFor(int error, DeviceKind device) {
  for (const auto& row : kCriticalErrors) {
    if (row.device == device && row.error == error) {
      const int locus = device == DeviceKind::kDisk ? kBlockDevice : kCharacterDevice;
      return DosExtendedError{row.code, row.error_class, row.action, locus};
    }
  }
  return std::nullopt;
}

}  // namespace zn::platform

// The PC's critical errors on this platform: which failures of a disk or printer operation are the
// hardware conditions the PC's critical-error handler was called for (a write-protected or full
// disk, a missing medium, an I/O error, a printer out of paper or off line), and the DOS extended
// error that names each. Every other failure (a file not found, access denied...) is an ordinary
// one, which the operation reports itself.
#pragma once

#include <optional>

namespace zn::platform {

// What the failing operation was talking to. A printer whose destination is a file is a disk.
enum class DeviceKind { kDisk, kPrinter };

// DOS extended error information: code, class, suggested action, locus.
struct DosExtendedError {
  int code = 0;
  int error_class = 0;
  int action = 0;
  int locus = 0;
  friend bool operator==(const DosExtendedError&, const DosExtendedError&) = default;
};

// DOS extended error codes the critical-error box knows.
inline constexpr int kDosWriteProtected = 19;
inline constexpr int kDosDriveNotReady = 21;
inline constexpr int kDosSeekError = 25;
inline constexpr int kDosUnknownMedia = 26;
inline constexpr int kDosSectorNotFound = 27;
inline constexpr int kDosOutOfPaper = 28;
inline constexpr int kDosWriteFault = 29;
inline constexpr int kDosGeneralFailure = 31;
inline constexpr int kDosDiskFull = 39;

// The critical error an errno stands for on `device`; nothing for an ordinary failure.
std::optional<DosExtendedError> CriticalErrorFor(int error, DeviceKind device);

}  // namespace zn::platform

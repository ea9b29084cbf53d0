// EncodeCodeplug rebuilds the raw image from the decoded records; DecodeCodeplug fills the
// records from the raw image. Neither draws: the decode hands back what it found to inform the
// user of, in the order the calling screen shows it.
#pragma once

#include <array>

#include <string>
#include <string_view>
#include <vector>

#include "codeplug/codeplug_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {

// Written at the start of both areas and compared on decode.
inline constexpr std::string_view kImageMarker = "ZN410 CODEPLUG V01";
static_assert(kImageMarker.size() == 18);

struct DecodeFinding {
  enum class Kind {
    kErrorMessage,  // error-message box `number` (40 to 45) of the error-message file
    kModeChecksum,  // "Checksum error in personality" for mode `number`
    // A tone of 1000 Hz or more in mode `number` (an image made elsewhere): four digits of
    // tenths cannot hold it, so the encoder programs that direction as carrier squelch.
    kReceiveToneTooHigh,
    kTransmitToneTooHigh,
  };
  Kind kind = Kind::kErrorMessage;
  int number = 0;

  bool operator==(const DecodeFinding&) const = default;
};

inline constexpr int kPersonalityMarkerMessage = 40;
inline constexpr int kRadioMarkerMessage = 41;
inline constexpr int kModelClassMessage = 42;
inline constexpr int kHeaderChecksumMessage = 43;
inline constexpr int kBandByteMessage = 44;
inline constexpr int kBandConstantsMessage = 45;

inline constexpr std::string_view kModeChecksumText = "Checksum error in personality";
// The second line of that box: the mode number as two digits ("07").
std::string ModeChecksumLine(int mode_number);

// The two status lines that tell of a tone of 1000 Hz or more (a kind above).
std::array<std::string, 2> ToneFindingLines(const DecodeFinding& finding);
// Whether a decoded tone code is one the encoder cannot take (five digits: 1000 Hz or more).
bool IsToneTooHigh(std::string_view code);

struct DecodeResult {
  RadioErrorCode code = kNoRadioError;  // 0, 51 or 100
  std::vector<DecodeFinding> findings;
};

// 0, or 21, 51, 90, 93 or 94; an image with a nonzero result must not be sent or saved. Callers
// blank the raw image first (BlankRawImage): bytes the encoder does not write keep their value.
RadioErrorCode EncodeCodeplug(CodeplugImage& image);

// The records and the signalling type are replaced only when the result is 0; otherwise the
// codeplug in memory stays as it was.
DecodeResult DecodeCodeplug(CodeplugImage& image);

}  // namespace zn::codeplug

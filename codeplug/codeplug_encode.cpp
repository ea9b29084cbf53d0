/*
 * Writes the records of a codeplug into its raw image, area by area. EncodeCodeplug fixes the
 * order: the header step clears the whole radio area, so alignment, MTQ entries and signalling
 * block must follow it, and a checksum is taken only once the bytes it covers are in place. The
 * first error is carried along and reported; it skips the remaining MTQ entries and the
 * personality area, while the rest of the radio area is still written. Encoding also changes the
 * records: alignment, rebuild flag and, without a signalling system, the signalling block of each
 * defined mode.
 */
#include <algorithm>
#include <cstring>

#include "codeplug/codeplug_codec.h"
#include "codeplug/mode_block.h"
#include "codeplug/number_text.h"
#include "codeplug/radio_wide_options.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

// Takes one byte more than the marker itself, for the closing zero.
void WriteMarker(RawImage& raw, int at) {
  std::memcpy(raw.data() + at, kImageMarker.data(), kImageMarker.size());
  raw[static_cast<std::size_t>(at) + kImageMarker.size()] = 0x00;
}

bool IsSignallingSystem(SignallingType type) {
  const auto value = static_cast<int>(type);
  return value >= 1 && value <= 4;
}

// The larger count wins: 2 defined modes on a radio with 8 slots give 8 blocks.
int ModeBlockCount(const CodeplugImage& image) {
  return std::max(image.personality.defined_modes, int{image.radio_wide.mode_slots});
}

// Offsets 0x000 to 0x03A; the result is 21 when the model is not in the table.
RadioErrorCode EncodeHeader(const CodeplugImage& image, RawImage& raw) {
  const PersonalityRecord& p = image.personality;
  const RadioWideRecord& r = image.radio_wide;
  // Bytes that no later step writes stay 0, and anything put into this area before this call is
  // lost.
  std::fill(raw.begin(), raw.begin() + kRadioAreaSize, std::uint8_t{0x00});
  WriteMarker(raw, kRadioAreaOffset);
  // A longer serial number is cut to 10 characters; a shorter one leaves zeros behind it.
  const std::size_t serial_length = std::min<std::size_t>(p.serial_number.size(), 10);
  std::memcpy(raw.data() + kSerialNumberOffset, p.serial_number.data(), serial_length);
  // Only digits are written, whatever the number holds.
  raw[0x01D] = static_cast<std::uint8_t>('0' + p.two_digit_number / 10 % 10);
  // For 147 the two bytes are '4' and '7'; the hundreds are dropped.
  raw[0x01E] = static_cast<std::uint8_t>('0' + p.two_digit_number % 10);
  EncodeRadioAreaOptions(r, image.signalling_type, raw);
  raw[0x023] = 0xFF;
  raw[0x024] = 0x00;
  // The count has to fit one byte, so it is limited before the cast instead of wrapping.
  raw[0x025] = static_cast<std::uint8_t>(std::clamp(ModeBlockCount(image), 0, 255));
  WriteWord(raw, 0x026, r.scan_available ? 0x7E68 : 0xE000);
  WriteWord(raw, 0x028, 0xE000);
  // An unknown model does not stop the header: code 0x00 and a matching checksum are still
  // written, and the error is returned at the end.
  const std::optional<std::uint8_t> code = FindModelCode(p.model_number, r.range_code);
  raw[kModelCodeOffset] = code.value_or(0x00);
  // Covers 0x000 to 0x02D, model code included, so a change to any of those bytes belongs above
  // this line.
  raw[0x02E] = ImageChecksum(raw, 0x000, 0x02E);
  return code ? kNoRadioError : kRadioNotSupported;
}

void EncodeAlignment(CodeplugImage& image, RawImage& raw) {
  RadioWideRecord& r = image.radio_wide;
  // Only a rebuild replaces the alignment; otherwise the record's own values go back into the
  // image.
  if (r.rebuild_flag) r.alignment = DefaultAlignment(r.range_code, image.personality.model_number);
  // Set in both cases, so the first byte follows the current range even when the alignment is
  // kept.
  r.alignment[0] = BandByte(r.range_code);
  std::copy(r.alignment.begin(), r.alignment.end(), raw.begin() + kAlignmentOffset);
  // Must follow the copy above, which would otherwise bring back the checksums held in the record.
  raw[kAlignmentChecksumOffset] =
      ImageChecksum(raw, kAlignmentOffset, kAlignmentChecksumOffset - kAlignmentOffset);
  raw[kFurtherAlignmentChecksumOffset] = ImageChecksum(
      raw, kFurtherAlignmentOffset, kFurtherAlignmentChecksumOffset - kFurtherAlignmentOffset);
  // The record keeps the checksums it was written with, so it matches the image again.
  std::copy(raw.begin() + kAlignmentOffset, raw.begin() + kAlignmentOffset + kAlignmentSize,
            r.alignment.begin());
}

// An error passed in comes straight back and no entry is written. Entries count from 1, the
// enabled flags from 0.
RadioErrorCode EncodeMtq(const CodeplugImage& image, RawImage& raw, RadioErrorCode result) {
  for (int k = 1; k <= kMtqEntryCount && result == 0; ++k) {
    result = EncodeMtqEntry(image.personality.mtq(k), image.radio_wide.mtq_enabled[k - 1] != 0,
                            image.radio_wide.range_code, raw, k);
  }
  return result;
}

SignallingBlock SignallingBlockOf(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  switch (image.signalling_type) {
    case SignallingType::kPulseCode:
      return EncodePulseCodeBlock(r.pulse_code);
    case SignallingType::kDtmf:
      return EncodeDtmfBlock(r.dtmf);
    case SignallingType::kSingleTone:
      return EncodeSingleToneBlock(r.single_tone);
    case SignallingType::kPageTone:
      return EncodePageToneBlock(r.page_tone);
    default:
      break;
  }
  SignallingBlock none;
  none.fill(0xFF);
  return none;
}

// Needs at least one defined mode, which EncodeCodeplug checks first: with 0 the lookup would ask
// for mode 0. Blocks after a failing one are not written.
RadioErrorCode EncodeModeBlocks(const CodeplugImage& image, RawImage& raw) {
  const PersonalityRecord& p = image.personality;
  const RadioWideRecord& r = image.radio_wide;
  const ModeBlockContext context{r.range_code, r.rebuild_flag != 0, r.scan_available != 0};
  const int blocks = ModeBlockCount(image);
  for (int i = 1; i <= blocks; ++i) {
    // Slots beyond the defined modes repeat the last defined mode.
    const int mode = std::min(i, p.defined_modes);
    // With 2 defined modes and 8 blocks, blocks 3 to 8 are encoded from mode 2.
    const RadioErrorCode result = EncodeModeBlock(p.mode(mode), r.aux(mode), context, raw, i);
    if (result != 0) return result;
  }
  return kNoRadioError;
}

RadioErrorCode EncodePersonalityArea(const CodeplugImage& image, RawImage& raw) {
  const RadioWideRecord& r = image.radio_wide;
  WriteMarker(raw, kPersonalityAreaOffset);
  EncodePersonalityOptions(r, raw);
  // Covers 0x200 to 0x236, so the options have to be written before it.
  raw[0x237] = ImageChecksum(raw, 0x200, 0x237 - 0x200);
  const RadioErrorCode result = EncodeModeBlocks(image, raw);
  if (result != 0) return result;
  EncodeScanBlock({r.scan_lists, r.scan_value_a, r.scan_value_b}, raw);
  return kNoRadioError;
}

}  // namespace

RadioErrorCode EncodeCodeplug(CodeplugImage& image) {
  RawImage& raw = image.raw;
  // Without a signalling system no mode uses it. Only the modes that exist are changed, so a
  // decode gives the same records back.
  if (!IsSignallingSystem(image.signalling_type)) {
    // The count is checked against its limits only further down, so it is clamped here to keep the
    // loop inside the existing modes.
    const int defined = std::clamp(image.personality.defined_modes, 0, kMaxModes);
    for (int mode = 1; mode <= defined; ++mode) {
      image.radio_wide.aux(mode).signalling_block = kModeWithoutSignalling;
    }
  }
  RadioErrorCode result = EncodeHeader(image, raw);
  EncodeAlignment(image, raw);
  result = EncodeMtq(image, raw, result);
  const SignallingBlock block = SignallingBlockOf(image);
  std::copy(block.begin(), block.end(), raw.begin() + kSignallingBlockOffset);
  raw[0x18A] = ImageChecksum(raw, 0x08D, 0x18A - 0x08D);
  raw[0x1FD] = 0x01;
  const int defined = image.personality.defined_modes;
  // Tested only when nothing failed before, so an earlier error is not replaced by this one.
  if (result == 0 && (defined < 1 || defined > kMaxModes)) result = kErrorInRadioCodePlug;
  if (result == 0) result = EncodePersonalityArea(image, raw);
  // Cleared last because the alignment and the mode blocks both read it. It is cleared after an
  // error too, so the next encode keeps the alignment now in the record.
  image.radio_wide.rebuild_flag = 0;
  return result;
}

}  // namespace zn::codeplug

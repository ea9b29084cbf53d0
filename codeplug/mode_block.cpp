/*
 * Converts one mode between its two records and its block in the raw image: four words for
 * frequencies and squelch, then flag and value bytes, with a checksum in the last byte. Both
 * directions use the same byte positions and have to be changed together. Decoding does not look
 * at the checksum; ModeBlockChecksumOk is the separate test for that.
 */
#include "codeplug/mode_block.h"

#include "codeplug/frequency.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "codeplug/squelch_bits.h"

namespace zn::codeplug {

// The block is written in full even when a value cannot be encoded. The last error found is
// returned: squelch goes before frequency, and transmit before receive.
RadioErrorCode EncodeModeBlock(const ModeRecord& mode, const ModeAux& aux,
                               const ModeBlockContext& context, RawImage& raw, int block_number) {
  const int at = ModeBlockOffset(block_number);
  const auto byte = [&raw, at](int i) -> std::uint8_t& {
    return raw[static_cast<std::size_t>(at + i)];
  };
  RadioErrorCode result = kNoRadioError;
  const FrequencyWordResult rx = EncodeFrequency(mode.receive_frequency, context.range_code);
  const FrequencyWordResult tx = EncodeFrequency(mode.transmit_frequency, context.range_code);
  if (rx.result != 0) result = rx.result;
  if (tx.result != 0) result = tx.result;
  WriteWord(raw, at, rx.word);
  WriteWord(raw, at + 2, tx.word);

  const EncodedSquelch rx_squelch = EncodeSquelch(Direction::kReceive, mode.receive_squelch,
                                                  mode.receive_code, context.range_code);
  const EncodedSquelch tx_squelch = EncodeSquelch(Direction::kTransmit, mode.transmit_squelch,
                                                  mode.transmit_code, context.range_code);
  if (rx_squelch.result != 0) result = rx_squelch.result;
  if (tx_squelch.result != 0) result = tx_squelch.result;
  WriteWord(raw, at + 4, rx_squelch.word);
  WriteWord(raw, at + 6, tx_squelch.word);
  const int harmonic = HarmonicFlag(mode.receive_frequency, rx.word);
  // Receive and transmit squelch share this byte with the harmonic flag in bit 6, so the three
  // parts are combined in one write.
  byte(8) = static_cast<std::uint8_t>(rx_squelch.bits | tx_squelch.bits | harmonic << 6);

  // During a rebuild each block gets the model's scan setting; the mode record itself is not
  // changed.
  const bool scan_flag = context.rebuild ? context.scan_available : mode.op_select_scan != 0;
  byte(9) = static_cast<std::uint8_t>((scan_flag ? 0x01 : 0) | (aux.carried_flag ? 0x40 : 0) |
                                      (mode.carried_flag ? 0x80 : 0));
  // This byte and the next three hold only the low 8 bits of their value: 300 would be stored as
  // 44.
  byte(10) = static_cast<std::uint8_t>(aux.scan_pointer & 0xFF);
  byte(11) = static_cast<std::uint8_t>(aux.carried_value_a & 0xFF);
  byte(12) = static_cast<std::uint8_t>(aux.signalling_block & 0xFF);
  byte(13) = static_cast<std::uint8_t>(aux.carried_value_b & 0xFF);
  byte(14) = 0x00;
  // Covers bytes 0 to 14 and therefore has to be the last write to the block.
  byte(15) = ImageChecksum(raw, at, kModeBlockSize - 1);
  return result;
}

void DecodeModeBlock(const RawImage& raw, int block_number, RangeCode range_code, ModeRecord& mode,
                     ModeAux& aux) {
  const int at = ModeBlockOffset(block_number);
  const auto byte = [&raw, at](int i) { return raw[static_cast<std::size_t>(at + i)]; };
  mode.receive_frequency = DecodeFrequency(ReadWord(raw, at), range_code);
  mode.transmit_frequency = DecodeFrequency(ReadWord(raw, at + 2), range_code);
  // Byte 8 goes to both calls, as it holds bits for either direction. Its harmonic flag is not
  // kept, since encoding works it out again from the frequency.
  const DecodedSquelch rx =
      DecodeSquelch(Direction::kReceive, ReadWord(raw, at + 4), byte(8), range_code);
  const DecodedSquelch tx =
      DecodeSquelch(Direction::kTransmit, ReadWord(raw, at + 6), byte(8), range_code);
  mode.receive_squelch = rx.type;
  // Without a decoded code the record keeps the one it had, so a reused record can still show an
  // earlier code.
  if (rx.code) mode.receive_code = *rx.code;
  mode.transmit_squelch = tx.type;
  if (tx.code) mode.transmit_code = *tx.code;
  mode.carried_flag = byte(9) >> 7;
  aux.carried_flag = (byte(9) >> 6) & 1;
  mode.op_select_scan = byte(9) & 1;
  // A pointer above the highest valid value is read as 0.
  aux.scan_pointer = byte(10) <= kHighestScanPointer ? byte(10) : 0;
  aux.carried_value_a = byte(11);
  aux.signalling_block = byte(12);
  aux.carried_value_b = byte(13);
}

bool ModeBlockChecksumOk(const RawImage& raw, int block_number) {
  const int at = ModeBlockOffset(block_number);
  return ImageChecksum(raw, at, kModeBlockSize - 1) ==
         raw[static_cast<std::size_t>(at + kModeBlockSize - 1)];
}

}  // namespace zn::codeplug

/*
 * Packs one MTQ entry into five image bytes and unpacks it again: the receive word, the transmit
 * word, then a byte shared by both squelch directions and the enabled flag. The squelch coding
 * itself is left to EncodeSquelch and DecodeSquelch.
 */
#include "codeplug/mtq_entry.h"

#include "codeplug/raw_image.h"
#include "codeplug/squelch_bits.h"

namespace zn::codeplug {
namespace {

// Entry 1 starts at 0x08D and entry 8 at 0x08D + 35 = 0x0B0.
int EntryOffset(int k) {
  return kMtqOffset + kMtqEntrySize * (k - 1);
}

}  // namespace

RadioErrorCode EncodeMtqEntry(const MtqEntry& entry, bool enabled, RangeCode range_code,
                              RawImage& raw, int k) {
  const int at = EntryOffset(k);
  const EncodedSquelch rx =
      EncodeSquelch(Direction::kReceive, entry.receive_squelch, entry.receive_code, range_code);
  if (rx.result != 0) return rx.result;
  const EncodedSquelch tx =
      EncodeSquelch(Direction::kTransmit, entry.transmit_squelch, entry.transmit_code, range_code);
  // Both directions are encoded before the first write, so an error in either leaves the entry's
  // old bytes in place.
  if (tx.result != 0) return tx.result;
  WriteWord(raw, at, rx.word);
  WriteWord(raw, at + 2, tx.word);
  raw[static_cast<std::size_t>(at + 4)] =
      static_cast<std::uint8_t>(rx.bits | tx.bits | (enabled ? 0x80 : 0x00));
  return kNoRadioError;
}

DecodedMtqEntry DecodeMtqEntry(const RawImage& raw, int k, RangeCode range_code) {
  const int at = EntryOffset(k);
  const std::uint8_t bits = raw[static_cast<std::size_t>(at + 4)];
  DecodedMtqEntry out;
  out.enabled = (bits & 0x80) != 0;
  const DecodedSquelch rx = DecodeSquelch(Direction::kReceive, ReadWord(raw, at), bits, range_code);
  const DecodedSquelch tx =
      DecodeSquelch(Direction::kTransmit, ReadWord(raw, at + 2), bits, range_code);
  out.entry.receive_squelch = rx.type;
  // A word that yields no code becomes a default SquelchCode, while the decoded type is kept.
  out.entry.receive_code = rx.code.value_or(SquelchCode{});
  out.entry.transmit_squelch = tx.type;
  out.entry.transmit_code = tx.code.value_or(SquelchCode{});
  return out;
}

}  // namespace zn::codeplug

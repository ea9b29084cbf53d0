/*
 * Translates one direction's squelch between its type and code text and the stored word plus flag
 * bits. Encoding lets the word decide: a word of 0 sets no flag bits, so an unusable code is
 * stored just like carrier. Decoding goes by the flag bits first and uses the word once they name
 * a tone or digital code.
 */
#include "codeplug/squelch_bits.h"

#include "codeplug/digital_code.h"
#include "codeplug/result_codes.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug {
namespace {

struct DirectionBits {
  std::uint8_t tone;
  std::uint8_t digital;
  std::uint8_t inversion;
};

DirectionBits BitsOf(Direction direction) {
  return direction == Direction::kReceive ? DirectionBits{0x04, 0x08, 0x20}
                                          : DirectionBits{0x01, 0x02, 0x10};
}

bool IsUhf(RangeCode range_code) {
  return range_code >= 7 && range_code <= 10;
}

// The inversion bit of a digital code. Receive inversion is band-dependent: UHF radios set it for
// a normal code, the others for an inverted one. Transmit inversion always means inverted.
bool InversionBitSet(Direction direction, SquelchType type, RangeCode range_code) {
  const bool inverted = type == SquelchType::kInvertedDtq;
  if (direction == Direction::kReceive && IsUhf(range_code)) return !inverted;
  return inverted;
}

}  // namespace

EncodedSquelch EncodeSquelch(Direction direction, SquelchType type, std::string_view code,
                             RangeCode range_code) {
  const DirectionBits bits = BitsOf(direction);
  EncodedSquelch out;
  switch (type) {
    case SquelchType::kTq:
      // The form is checked first because EncodeTone counts any non-digit as 0 and would make a
      // number of other text. A tone too low to encode gives word 0 and so no tone bit.
      if (ToneTenthsOfCode(code)) out.word = EncodeTone(code, direction);
      if (out.word != 0) out.bits = bits.tone;
      break;
    case SquelchType::kDtq:
    case SquelchType::kInvertedDtq:
      out.word = EncodeDigitalCode(code);
      if (out.word != 0) {
        out.bits = bits.digital;
        // A normal receive code on range 7 gets 0x08 | 0x20 = 0x28; on range 1 it gets 0x08.
        if (InversionBitSet(direction, type, range_code)) out.bits |= bits.inversion;
      }
      break;
    case SquelchType::kCarrier:
      break;
    default:
      out.result = direction == Direction::kReceive ? kBadReceiveSquelch : kBadTransmitSquelch;
      break;
  }
  return out;
}

DecodedSquelch DecodeSquelch(Direction direction, std::uint16_t word, std::uint8_t bits,
                             RangeCode range_code) {
  const DirectionBits mask = BitsOf(direction);
  // The tone bit is tested first, so it wins if the digital bit is set too.
  if (bits & mask.tone) return {SquelchType::kTq, DecodeTone(word, direction)};
  if (bits & mask.digital) {
    const bool inversion = (bits & mask.inversion) != 0;
    const bool normal_bit = direction == Direction::kReceive && IsUhf(range_code);
    // Undoes InversionBitSet: for UHF receive a set bit equals normal_bit and reads as kDtq, while
    // a clear bit reads as kInvertedDtq.
    const bool inverted = inversion != normal_bit;
    return {inverted ? SquelchType::kInvertedDtq : SquelchType::kDtq, DecodeDigitalCode(word)};
  }
  return {};
}

}  // namespace zn::codeplug

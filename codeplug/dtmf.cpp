/*
 * Packs DTMF settings into a signalling block, unpacks them again, and fills in defaults. Encoder
 * and decoder mirror each other nibble by nibble and bit by bit, so a change of layout has to be
 * made in both. Digits are held as DtmfDigitCodes, where 10 stands for "0" and 0 for "D".
 */
#include "codeplug/dtmf.h"

namespace zn::codeplug {
namespace {

// Each nibble is kept to its 4 bits, so a value too large for it cannot spill into its neighbour.
std::uint8_t Nibbles(unsigned high, unsigned low) {
  return static_cast<std::uint8_t>((high & 0x0F) << 4 | (low & 0x0F));
}

std::uint8_t Bit(std::uint8_t flag, int bit) {
  // Any non-zero flag sets the bit: flag 2 with bit 5 gives 0x20.
  return static_cast<std::uint8_t>(flag ? 1 << bit : 0);
}

std::uint8_t FlagAt(std::uint8_t byte, int bit) {
  return (byte >> bit) & 1;
}

}  // namespace

char DtmfCharacter(std::uint16_t code) {
  constexpr char kCharacters[] = "D1234567890*#ABC";
  // Index 16 would be the string's closing zero, so the limit is 15.
  return code <= 15 ? kCharacters[code] : ' ';
}

SignallingBlock EncodeDtmfBlock(const DtmfSettings& s) {
  SignallingBlock block{};
  // Group digit 10 with individual digit 1 gives 0xA1. The blank code 16 would be cut to 0, the
  // code of "D", so it must not reach this point.
  for (std::size_t i = 0; i < 8; ++i) block[i] = Nibbles(s.group_id[i], s.individual_id[i]);
  block[8] = Nibbles(s.group_id_length, s.individual_id_length);
  block[9] = Nibbles(s.fade_resistance, s.wild_card_digit);
  block[10] = Nibbles(s.ack_frequency, s.ack_tone_duration);
  block[11] = Nibbles(s.smart_tone_digit, s.interdigit_time);
  block[12] = s.ack_channel_sense_off & 1;
  block[13] = static_cast<std::uint8_t>(Bit(s.telephone_interconnect, 7) | Bit(s.call_alert, 6) |
                                        Bit(s.sel_call, 5) | Bit(s.unmute_condition, 4) |
                                        Bit(s.smart_tone, 3) | Bit(s.wrong_digit_lockout, 2) |
                                        Bit(s.extra_digit_lockout, 1) | Bit(s.wild_card, 0));
  // Bytes not assigned here keep the 0 from the initializer.
  block[18] = kDtmfTypeByte;
  return block;
}

// The type byte at 18 is not examined, so the caller must already know that the block holds DTMF
// settings.
DtmfSettings DecodeDtmfBlock(const SignallingBlock& block) {
  DtmfSettings s;
  for (std::size_t i = 0; i < 8; ++i) {
    s.group_id[i] = block[i] >> 4;
    s.individual_id[i] = block[i] & 0x0F;
  }
  s.group_id_length = block[8] >> 4;
  s.individual_id_length = block[8] & 0x0F;
  s.fade_resistance = block[9] >> 4;
  s.wild_card_digit = block[9] & 0x0F;
  s.ack_frequency = block[10] >> 4;
  s.ack_tone_duration = block[10] & 0x0F;
  s.smart_tone_digit = block[11] >> 4;
  s.interdigit_time = block[11] & 0x0F;
  s.ack_channel_sense_off = block[12] & 1;
  s.telephone_interconnect = FlagAt(block[13], 7);
  s.call_alert = FlagAt(block[13], 6);
  s.sel_call = FlagAt(block[13], 5);
  s.unmute_condition = FlagAt(block[13], 4);
  s.smart_tone = FlagAt(block[13], 3);
  s.wrong_digit_lockout = FlagAt(block[13], 2);
  s.extra_digit_lockout = FlagAt(block[13], 1);
  s.wild_card = FlagAt(block[13], 0);
  return s;
}

void ApplyDtmfDefaults(DtmfSettings& s, std::string_view serial_number) {
  // One active function is enough to keep all the settings as they are.
  if (s.telephone_interconnect != 0 || s.call_alert != 0 || s.sel_call != 0) return;
  s.smart_tone = 0;
  // Codes 10 and 1 with length 2 make the group ID "01"; the zeros after them are beyond the
  // length.
  s.group_id = {10, 1, 0, 0, 0, 0, 0, 0};
  s.group_id_length = 2;
  s.individual_id = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t at = 6 + i;
    const char c = at < serial_number.size() ? serial_number[at] : ' ';
    // Serial number "7761234567" gives 4, 5, 6, 7. A zero, a letter or a missing character becomes
    // 10, the code of "0".
    s.individual_id[i] = static_cast<std::uint16_t>(c >= '1' && c <= '9' ? c - '0' : 10);
  }
  s.individual_id_length = 4;
  s.fade_resistance = 2;
  s.wild_card_digit = 12;
  // 0.25 s + 7 x 0.25 s = 2 s.
  s.interdigit_time = 7;
  s.smart_tone_digit = 11;
  // 500 Hz + 4 x 100 Hz = 900 Hz; the duration below is 4 x 0.5 s = 2 s.
  s.ack_frequency = 4;
  s.ack_tone_duration = 4;
  s.unmute_condition = 0;
  s.wrong_digit_lockout = 0;
  s.extra_digit_lockout = 0;
  s.wild_card = 0;
}

}  // namespace zn::codeplug

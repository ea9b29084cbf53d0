/*
 * Packs the single-tone and page-tone settings into the 19-byte signalling block, unpacks them and
 * supplies their defaults. Both encoders start from a zeroed block, so bytes without a field stay
 * 0, and finish with the type byte in byte 18. The decoders do not look at that byte, so the
 * caller has to choose the one that matches the block. Page tones are held as divisor words, which
 * two helpers convert to and from Hz.
 */
#include "codeplug/tone_signalling.h"

#include <cmath>

namespace zn::codeplug {

// Assigns these five fields in place, whereas ApplyPageToneDefaults first resets the whole
// structure.
void ApplySingleToneDefaults(SingleToneSettings& settings) {
  settings.tones = {5, 0, 0, 0, 0, 0, 0, 0, 0};
  settings.duration = 4;
  settings.pretime = 0;
  settings.tone_display = 0;
  settings.talk_inhibit_alert_tone = 1;
}

SignallingBlock EncodeSingleToneBlock(const SingleToneSettings& settings) {
  SignallingBlock block{};
  // Each tone keeps its low byte, so values above 255 do not survive a round trip.
  for (std::size_t i = 0; i < 9; ++i) block[i] = static_cast<std::uint8_t>(settings.tones[i]);
  block[9] = static_cast<std::uint8_t>(settings.duration);
  block[10] = static_cast<std::uint8_t>(settings.pretime);
  // The two flags share one byte: bit 0 for the display and bit 1 for the alert tone, so the
  // defaults give 2.
  block[11] = static_cast<std::uint8_t>((settings.tone_display ? 1 : 0) |
                                        (settings.talk_inhibit_alert_tone ? 2 : 0));
  block[18] = kSingleToneTypeByte;
  return block;
}

SingleToneSettings DecodeSingleToneBlock(const SignallingBlock& block) {
  SingleToneSettings settings;
  for (std::size_t i = 0; i < 9; ++i) settings.tones[i] = block[i];
  settings.duration = block[9];
  settings.pretime = block[10];
  settings.tone_display = block[11] & 1;
  settings.talk_inhibit_alert_tone = (block[11] >> 1) & 1;
  return settings;
}

std::uint16_t PageToneWordOfHz(double hz) {
  // Written as a negated comparison so that NaN gives 0 along with zero and negative input.
  if (!(hz > 0.0)) return 0;
  const double word = std::round(kPageToneReferenceHz / hz);
  // The limit is applied before the cast, because converting a double too large for 16 bits is
  // undefined.
  return word > 0xFFFF ? std::uint16_t{0xFFFF} : static_cast<std::uint16_t>(word);
}

double PageToneHzOfWord(std::uint16_t word) {
  // Word 0 stands for no tone and must not reach the division.
  return word == 0 ? 0.0 : static_cast<double>(kPageToneReferenceHz) / word;
}

void ApplyPageToneDefaults(PageToneSettings& settings) {
  settings = PageToneSettings{};
  settings.tone_a = 5421;
  settings.tone_b = 2152;
  settings.ack_duration = 4;
  settings.ack_frequency = 4;
}

SignallingBlock EncodePageToneBlock(const PageToneSettings& s) {
  SignallingBlock block{};
  // Words are stored high byte first: the default tone_a of 5421 is 0x152D and becomes 0x15, 0x2D.
  block[0] = static_cast<std::uint8_t>(s.tone_a >> 8);
  block[1] = static_cast<std::uint8_t>(s.tone_a & 0xFF);
  block[2] = static_cast<std::uint8_t>(s.tone_b >> 8);
  block[3] = static_cast<std::uint8_t>(s.tone_b & 0xFF);
  block[4] = static_cast<std::uint8_t>(s.tone_c >> 8);
  block[5] = static_cast<std::uint8_t>(s.tone_c & 0xFF);
  block[6] = static_cast<std::uint8_t>(s.call_format & 0xFF);
  // The pretime has seven bits, below the channel sense flag. The mask keeps a larger value from
  // setting that flag: 130 is stored as 2.
  block[7] = static_cast<std::uint8_t>((s.channel_sense ? 0x80 : 0) | (s.ack_pretime & 0x7F));
  // Frequency takes the high four bits and duration the low four, each 0 to 15; the defaults of 4
  // and 4 give 0x44.
  block[8] = static_cast<std::uint8_t>((s.ack_frequency & 0x0F) << 4 | (s.ack_duration & 0x0F));
  block[9] = static_cast<std::uint8_t>((s.tone_acknowledge ? 0x40 : 0) | (s.ack_strip ? 0x08 : 0) |
                                       (s.qualify_message ? 0x04 : 0));
  // Exactly one of 0x40 and 0x20 is set: call type 1 with unmute condition 1 gives 0x50, and any
  // other call type takes 0x20.
  block[13] = static_cast<std::uint8_t>((s.call_type == 1 ? 0x40 : 0x20) |
                                        (s.unmute_condition == 1 ? 0x10 : 0));
  block[18] = kPageToneTypeByte;
  return block;
}

PageToneSettings DecodePageToneBlock(const SignallingBlock& block) {
  PageToneSettings s;
  s.tone_a = static_cast<std::uint16_t>(block[0] << 8 | block[1]);
  s.tone_b = static_cast<std::uint16_t>(block[2] << 8 | block[3]);
  s.tone_c = static_cast<std::uint16_t>(block[4] << 8 | block[5]);
  s.call_format = block[6];
  s.channel_sense = block[7] >> 7;
  s.ack_pretime = block[7] & 0x7F;
  s.ack_frequency = block[8] >> 4;
  s.ack_duration = block[8] & 0x0F;
  s.tone_acknowledge = (block[9] >> 6) & 1;
  s.ack_strip = (block[9] >> 3) & 1;
  s.qualify_message = (block[9] >> 2) & 1;
  // Type 1 needs 0x40 set and 0x20 clear, so a byte with both bits or neither reads as type 0.
  s.call_type = (block[13] & 0x40) && !(block[13] & 0x20) ? 1 : 0;
  s.unmute_condition = (block[13] >> 4) & 1;
  return s;
}

}  // namespace zn::codeplug

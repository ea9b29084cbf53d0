// The two tone signalling systems: single tone and PAGE TONE II, with their defaults and blocks.
#pragma once

#include <array>
#include <cstdint>

#include "codeplug/signalling.h"

namespace zn::codeplug {

struct SingleToneSettings {
  std::array<std::uint16_t, 9> tones{};  // 0 none; 1 to 85 = 875 + 25 x code Hz
  std::uint16_t duration = 0;            // 1 to 16 = code x 0.5 s; 255 "TST"
  std::uint16_t pretime = 0;             // 0 off; 1 to 16 = code x 0.25 s
  std::uint8_t tone_display = 0;
  std::uint8_t talk_inhibit_alert_tone = 0;

  bool operator==(const SingleToneSettings&) const = default;
};

void ApplySingleToneDefaults(SingleToneSettings& settings);
SignallingBlock EncodeSingleToneBlock(const SingleToneSettings& settings);
SingleToneSettings DecodeSingleToneBlock(const SignallingBlock& block);

// PageToneWord: tone Hz = 1,944,000 / W; valid tones lie between W 6750 and W 787.
inline constexpr int kPageToneReferenceHz = 1'944'000;
inline constexpr std::uint16_t kLowestPageToneWord = 787;    // 2470.0 Hz
inline constexpr std::uint16_t kHighestPageToneWord = 6750;  // 288.0 Hz
std::uint16_t PageToneWordOfHz(double hz);                   // rounded divisor
double PageToneHzOfWord(std::uint16_t word);

struct PageToneSettings {
  std::uint16_t tone_a = 0;  // PageToneWord
  std::uint16_t tone_b = 0;
  std::uint16_t tone_c = 0;         // 0 = no tone C
  std::uint16_t call_format = 0;    // 0 to 7
  std::uint16_t ack_duration = 0;   // 0 to 7 = code x 0.5 s
  std::uint16_t ack_frequency = 0;  // 0 to 10 = 500 + 100 x code Hz
  std::uint8_t qualify_message = 0;
  std::uint8_t tone_acknowledge = 0;
  std::uint8_t channel_sense = 0;
  std::uint8_t ack_strip = 0;
  std::uint8_t call_type = 0;         // 0 "Call Alert", 1 "   SelCall"
  std::uint8_t unmute_condition = 0;  // 0 " TQ Or ID", 1 "TQ And ID"
  std::uint16_t ack_pretime = 0;      // 0 to 125; seconds = code / 62.5

  bool operator==(const PageToneSettings&) const = default;
};

void ApplyPageToneDefaults(PageToneSettings& settings);
SignallingBlock EncodePageToneBlock(const PageToneSettings& settings);
PageToneSettings DecodePageToneBlock(const SignallingBlock& block);

}  // namespace zn::codeplug

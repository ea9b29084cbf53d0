// Frequencies: the window a range accepts, the typed-entry check, the shown form, and the 16-bit
// channel word of the mode blocks. Decoded frequencies are kHz as 32-bit floats; 0.0 is none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codeplug/model_table.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {

// The frequencies the mode screen accepts, both limits included, in tenths of a MHz.
struct RangeWindow {
  int low = 0;
  int high = 0;
};
RangeWindow RangeWindowOf(RangeCode range_code);

inline constexpr std::uint16_t kNoFrequencyWord = 0xFFFF;

// Refused or accepted, for a frequency in MHz typed on a radio of the range.
bool CheckFrequency(float mhz, RangeCode range_code);

struct FrequencyWordResult {
  std::uint16_t word = kNoFrequencyWord;
  RadioErrorCode result = kNoRadioError;  // 0, or 90 for a frequency the word cannot hold
};
FrequencyWordResult EncodeFrequency(float khz, RangeCode range_code);
float DecodeFrequency(std::uint16_t word, RangeCode range_code);

// Bit 6 of mode block byte 8: the receive frequency lies near a multiple of 1.944 MHz.
int HarmonicFlag(float receive_khz, std::uint16_t receive_word);

enum class Direction { kReceive, kTransmit };

// A frequency typed into a receive or transmit field.
struct FrequencyEntry {
  bool accepted = false;
  float khz = 0.0f;  // what is stored when accepted
};
FrequencyEntry EnterFrequency(std::string_view text, Direction direction, RangeCode range_code);

// MHz with four decimals, or the blank form ("  Blank" on low-band models, "   Blank" otherwise).
std::string ShownFrequency(float khz, std::string_view model_number);

}  // namespace zn::codeplug

// Digital squelch codes (DTQ): the set of valid codes, the stored 9-bit word, and how a
// digital-code field checks, shows and steps its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codeplug/squelch.h"

namespace zn::codeplug {

// Each code as the decimal number of its three octal digits (031 is 31).
inline constexpr std::array<int, 83> kDtqCodeSet = {
    23,  25,  26,  31,  32,  43,  47,  51,  54,  65,  71,  72,  73,  74,  114, 115, 116,
    125, 131, 132, 134, 143, 152, 155, 156, 162, 165, 172, 174, 205, 223, 226, 243, 244,
    245, 251, 261, 263, 265, 271, 306, 311, 315, 331, 343, 346, 351, 364, 365, 371, 411,
    412, 413, 423, 431, 432, 445, 464, 465, 466, 503, 506, 516, 532, 546, 565, 606, 612,
    624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

bool IsDtqCode(long number);

// Bits 6-8 first digit, 3-5 second, 0-2 third; 0 when the code does not have the digital form.
std::uint16_t EncodeDigitalCode(std::string_view code);
SquelchCode DecodeDigitalCode(std::uint16_t word);

// The three octal digits of a stored code ("031" or "031 "), or nothing for "Blk", a tone or
// anything else.
std::optional<std::string> DigitalDigitsOfCode(std::string_view code);

// What a digital-code field shows for a stored code: "031" or "Blk".
std::string ShownDigitalCode(std::string_view code);

struct DigitalCodeEntry {
  bool accepted = false;
  std::string shown;  // "031", or "Blk"
  SquelchCode code;   // what is stored when accepted: three digits, or "Blk"
};
DigitalCodeEntry EnterDigitalCode(std::string_view text);

// Up and Down on a digital-code field: the next or previous member of the set, three digits.
std::string StepDigitalCode(std::string_view text, bool up);

}  // namespace zn::codeplug

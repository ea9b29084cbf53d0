// Squelch types and the tone and digital-code forms of a squelch code.
#pragma once

#include <cstdint>
#include <string>

namespace zn::codeplug {

enum class SquelchType : std::uint8_t {
  kInvertedDtq = 1,
  kDtq = 2,
  kTq = 3,
  kCarrier = 4,
};

bool IsKnownSquelchType(SquelchType type);

// SquelchCode: up to 5 characters. A tone is four digits of tenths of a Hz ("0670" typed, " 670"
// decoded) or "Blank"; a digital code three octal digits ("031" typed, "031 " decoded) or "Blk".
using SquelchCode = std::string;

inline constexpr const char* kNoToneText = "Blank";
inline constexpr const char* kNoDigitalCodeText = "Blk";

}  // namespace zn::codeplug

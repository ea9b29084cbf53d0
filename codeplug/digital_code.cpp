/*
 * Converts digital squelch codes between stored text, the 9-bit word and what a user types or
 * steps to. DigitalDigitsOfCode checks only the form, three octal digits, and encoding and display
 * rely on it. Membership of the code set is tested only for typed and stepped codes, so
 * EncodeDigitalCode also packs octal codes outside the set.
 */
#include "codeplug/digital_code.h"

#include <algorithm>

#include "codeplug/number_text.h"

namespace zn::codeplug {
namespace {

constexpr long kFirstCode = 23;
constexpr long kLastCode = 754;

bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

}  // namespace

// The binary search needs kDtqCodeSet to stay in ascending order.
bool IsDtqCode(long number) {
  return std::binary_search(kDtqCodeSet.begin(), kDtqCodeSet.end(), number);
}

std::optional<std::string> DigitalDigitsOfCode(std::string_view code) {
  if (code.size() < 3 || code.size() > 4) return std::nullopt;
  if (!IsOctalDigit(code[0]) || !IsOctalDigit(code[1]) || !IsOctalDigit(code[2])) {
    return std::nullopt;
  }
  if (code.size() == 4 && code[3] != ' ') return std::nullopt;
  return std::string(code.substr(0, 3));
}

std::uint16_t EncodeDigitalCode(std::string_view code) {
  const std::optional<std::string> digits = DigitalDigitsOfCode(code);
  if (!digits) return 0;
  const auto& d = *digits;
  // "031" gives 64 x 0 + 8 x 3 + 1 = 25.
  return static_cast<std::uint16_t>(64 * (d[0] - '0') + 8 * (d[1] - '0') + (d[2] - '0'));
}

SquelchCode DecodeDigitalCode(std::uint16_t word) {
  // Higher bits of the word are ignored. 25 comes back as "031 ", with the trailing blank that
  // DigitalDigitsOfCode accepts.
  const int code = word & 0x1FF;
  return FormatText("%d%d%d ", code >> 6 & 7, code >> 3 & 7, code & 7);
}

std::string ShownDigitalCode(std::string_view code) {
  return DigitalDigitsOfCode(code).value_or(kNoDigitalCodeText);
}

DigitalCodeEntry EnterDigitalCode(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  // The first letter is enough: "b" is stored as "Blk".
  if (!trimmed.empty() && (trimmed[0] == 'B' || trimmed[0] == 'b')) {
    return {true, kNoDigitalCodeText, kNoDigitalCodeText};
  }
  const std::optional<long> number = ReadWholeNumber(trimmed);
  if (!number || !IsDtqCode(*number)) return {false, kNoDigitalCodeText, {}};
  const std::string digits = FormatText("%03ld", *number);
  return {true, digits, digits};
}

std::string StepDigitalCode(std::string_view text, bool up) {
  const std::optional<long> start = ReadWholeNumber(text);
  if (!start) return FormatText("%03ld", up ? kFirstCode : kLastCode);
  long number = *start;
  // Up from 27 passes 28 to 30 and stops at 31; up from 754 wraps to 23. The loop ends because
  // both wrap targets are themselves in the set.
  do {
    number += up ? 1 : -1;
    if (number > kLastCode) number = kFirstCode;
    if (number < kFirstCode) number = kLastCode;
  } while (!IsDtqCode(number));
  return FormatText("%03ld", number);
}

}  // namespace zn::codeplug

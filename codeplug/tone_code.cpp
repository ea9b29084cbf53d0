/*
 * Moves a tone between typed text, stored four-character code, shown text and divisor word, with
 * whole tenths of a Hz as the common form. Typed text passes through ConvertToneText and then
 * TenthsOfConvertedText. Stored codes are read strictly by ToneTenthsOfCode for display, but digit
 * by digit in EncodeTone, which expects its caller to have checked the form.
 */
#include "codeplug/tone_code.h"

#include <cmath>

#include "codeplug/number_text.h"

namespace zn::codeplug {
namespace {

constexpr int kLowestShownTenths = 400;  // 40.0 Hz
constexpr int kFirstTableTone = 670;
constexpr int kLastTableTone = 2503;

double DivisorConstant(Direction direction) {
  return direction == Direction::kReceive ? 486'000.0 : 243'000.0;
}

// A blank counts as 0, so the padded " 670" and the typed "0670" give the same number.
int DigitValue(char c) {
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

// Step 2 of a typed tone: a number below 1000 Hz becomes its tenths as four digits; anything
// else stays as typed (a table code, or text the next step refuses).
std::string ConvertToneText(std::string_view text) {
  const std::optional<double> hz = ReadNumber(text);
  if (!hz) return std::string(text);
  // Four digits hold at most 999.9 Hz; 1000 Hz or more would lose its first digit.
  if (*hz >= 1000.0) return kNoToneText;
  // 67.0 Hz becomes 670 and then "0670"; the zero padding keeps the code at four characters.
  const long tenths = std::lround(*hz * 10.0);
  if (tenths < 0) return kNoToneText;
  return FormatText("%04ld", tenths);
}

// Step 3: the tone a converted text stands for.
std::optional<int> TenthsOfConvertedText(std::string_view text) {
  if (text.size() >= 2) {
    // Each table code contains a letter, so the first two digits of a numeric text cannot match
    // one here.
    if (auto tenths = TenthsOfTqCode(text.substr(0, 2))) return tenths;
  }
  const std::optional<long> tenths = ReadWholeNumber(text);
  if (!tenths || *tenths < kLowestShownTenths || *tenths > 9999) return std::nullopt;
  return static_cast<int>(*tenths);
}

std::string ShownTenths(int tenths) {
  return FormatText("%5.1f", tenths / 10.0);
}

}  // namespace

std::optional<int> TenthsOfTqCode(std::string_view code) {
  for (const TqCode& entry : kTqCodeTable) {
    if (entry.code == code) return entry.tenths;
  }
  return std::nullopt;
}

std::optional<std::string_view> TqCodeOfTenths(int tenths) {
  for (const TqCode& entry : kTqCodeTable) {
    if (entry.tenths == tenths) return entry.code;
  }
  return std::nullopt;
}

bool IsTableTone(int tenths) {
  return TqCodeOfTenths(tenths).has_value();
}

// Receive " 670" gives 486,000 / 67.0 = 7253.7, stored as 7254; transmit gives 3627. Values below
// 20.0 Hz return 0, which also avoids dividing by zero and keeps the largest word at 24,300.
std::uint16_t EncodeTone(std::string_view code, Direction direction) {
  int value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value * 10 + (i < code.size() ? DigitValue(code[i]) : 0);
  }
  if (value < 200) return 0;
  const double word = std::round(DivisorConstant(direction) / (value / 10.0));
  return static_cast<std::uint16_t>(word);
}

SquelchCode DecodeTone(std::uint16_t word, Direction direction) {
  int n = 0;
  // Word 0, words above 0x7FFF and words so small that the tone reaches 3200 Hz all decode to 0,
  // returned as "   0".
  if (word != 0 && word <= 0x7FFF) {
    const double tenths = 10.0 * DivisorConstant(direction) / word;
    n = tenths < 32000.0 ? static_cast<int>(std::lround(tenths)) : 0;
  }
  // Rounding the divisor can shift a tone by a tenth. Transmit 233.6 Hz is stored as 1040, which
  // computes back to 2337; that is no table tone but 2336 is, so 2336 is returned. A tone with no
  // table neighbour stays as computed.
  if (!IsTableTone(n)) {
    if (IsTableTone(n - 1)) {
      n = n - 1;
    } else if (IsTableTone(n + 1)) {
      n = n + 1;
    }
  }
  return FormatText("%4d", n);
}

// Blanks may only lead: " 670" gives 670, but "031 " is refused, which keeps decoded digital codes
// from passing as tones.
std::optional<int> ToneTenthsOfCode(std::string_view code) {
  if (code.size() != 4) return std::nullopt;
  const std::size_t first_digit = code.find_first_not_of(' ');
  if (first_digit == std::string_view::npos) return std::nullopt;
  int tenths = 0;
  for (std::size_t i = first_digit; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
    tenths = tenths * 10 + (code[i] - '0');
  }
  return tenths;
}

std::string ShownTone(std::string_view code) {
  const std::optional<int> tenths = ToneTenthsOfCode(code);
  if (!tenths || *tenths < kLowestShownTenths) return kNoToneText;
  return ShownTenths(*tenths);
}

std::string ShownTqCode(std::string_view code) {
  const std::optional<int> tenths = ToneTenthsOfCode(code);
  if (!tenths || *tenths < kLowestShownTenths) return "--";
  return std::string(TqCodeOfTenths(*tenths).value_or("--"));
}

ToneEntry EnterTone(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  // No table code starts with B, so this shortcut for "Blank" hides none of them.
  if (!trimmed.empty() && (trimmed[0] == 'B' || trimmed[0] == 'b')) {
    return {true, kNoToneText, kNoToneText, "--"};
  }
  const std::optional<int> tenths = TenthsOfConvertedText(ConvertToneText(trimmed));
  if (!tenths || *tenths > 9999) return {false, kNoToneText, {}, "--"};
  const std::string shown = ShownTenths(*tenths);
  // The stored code is made from the shown text, so both hold the same tone: "XZ" gives 670, shown
  // as " 67.0".
  return {true, shown, ConvertToneText(shown), std::string(TqCodeOfTenths(*tenths).value_or("--"))};
}

std::string StepTone(std::string_view text, bool up) {
  const std::optional<long> start = ReadWholeNumber(ConvertToneText(TrimBlanks(text)));
  if (!start) return ShownTenths(up ? kFirstTableTone : kLastTableTone);
  long tenths = *start;
  // Moving before testing leaves a starting table tone behind: 67.0 up passes 671 to 692 and stops
  // at 69.3. Up from 250.3 wraps to 67.0. Both wrap targets are table tones, so the loop ends.
  do {
    tenths += up ? 1 : -1;
    if (tenths > kLastTableTone) tenths = kFirstTableTone;
    if (tenths < kFirstTableTone) tenths = kLastTableTone;
  } while (!IsTableTone(static_cast<int>(tenths)));
  return ShownTenths(static_cast<int>(tenths));
}

}  // namespace zn::codeplug

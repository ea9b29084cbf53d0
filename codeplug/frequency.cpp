#include "codeplug/frequency.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "codeplug/number_text.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

// Frequencies are compared and gridded in whole units of 50 Hz: every 5 kHz and every 6.25 kHz
// channel is a whole number of them, so whatever a word holds can be typed and stored again.
constexpr long long kUnitHz = 50;
constexpr long long kUnitsPerTenthMhz = 100'000 / kUnitHz;
constexpr long long kStep5Units = 5000 / kUnitHz;
constexpr long long kStep625Units = 6250 / kUnitHz;

constexpr std::array<RangeWindow, 10> kWindows = {{
    {225, 297},
    {297, 360},
    {360, 430},
    {420, 500},
    {1360, 1560},
    {1440, 1740},
    {4030, 4300},
    {4500, 4700},
    {4700, 4940},
    {4940, 5120},
}};

// Beyond every band: what a value too large to convert (or not a number) stands for, so the
// window checks refuse it instead of converting it with undefined behaviour.
constexpr double kUnreachableKhz = 1e9;

long long UnitsOfKhz(double khz) {
  if (!std::isfinite(khz) || std::fabs(khz) > kUnreachableKhz) khz = kUnreachableKhz;
  return std::llround(khz * (1000.0 / kUnitHz));
}

// Base frequency in Hz of the stored channel numbers.
long long BaseHz(RangeCode range_code, bool step_625) {
  if (range_code >= 5 && range_code <= 6) return 136'000'000;
  if (range_code >= 7 && range_code <= 10) return step_625 ? 402'431'250 : 402'590'000;
  return 0;
}

}  // namespace

RangeWindow RangeWindowOf(RangeCode range_code) {
  if (range_code < 1 || range_code > 10) return {};
  return kWindows[static_cast<std::size_t>(range_code - 1)];
}

bool CheckFrequency(float mhz, RangeCode range_code) {
  const long long units = UnitsOfKhz(static_cast<double>(mhz) * 1000.0);
  // 999.9 means "no frequency" to the radio: within 100 Hz of it is refused.
  if (std::llabs(units - 9999 * kUnitsPerTenthMhz) < 2) return false;
  const RangeWindow window = RangeWindowOf(range_code);
  if (units < window.low * kUnitsPerTenthMhz || units > window.high * kUnitsPerTenthMhz) {
    return false;
  }
  return units % kStep5Units == 0 || units % kStep625Units == 0;
}

FrequencyWordResult EncodeFrequency(float khz, RangeCode range_code) {
  if (khz == 0.0f) return {kNoFrequencyWord, kNoRadioError};
  const long long hz = UnitsOfKhz(khz) * kUnitHz;
  bool step_625 = false;
  long long step = 5000;
  if (hz % 5000 != 0) {
    if (hz % 6250 != 0) return {kNoFrequencyWord, kBadFrequency};
    step_625 = true;
    step = 6250;
  }
  const long long base = BaseHz(range_code, step_625);
  const long long steps = (hz - base) / step;
  // A channel below the base or above what 15 bits hold (0xFFFF is no frequency) cannot be stored.
  const long long top = step_625 ? 0x7FFE : 0x7FFF;
  if (hz < base || steps > top) return {kNoFrequencyWord, kBadFrequency};
  return {static_cast<std::uint16_t>(steps | (step_625 ? 0x8000 : 0)), kNoRadioError};
}

float DecodeFrequency(std::uint16_t word, RangeCode range_code) {
  if (word == kNoFrequencyWord) return 0.0f;
  const bool step_625 = (word & 0x8000) != 0;
  const double step_khz = step_625 ? 6.25 : 5.0;
  const double base_khz = static_cast<double>(BaseHz(range_code, step_625)) / 1000.0;
  return static_cast<float>(base_khz + (word & 0x7FFF) * step_khz);
}

int HarmonicFlag(float receive_khz, std::uint16_t receive_word) {
  const double mhz = static_cast<double>(receive_khz) / 1000.0;
  if (!(mhz > 0.0)) return 0;
  const std::int32_t w = receive_word;
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (mhz >= 22.5 && mhz <= 50.0) {
    x = w * 5000;
    y = 10'000;
  } else if (mhz >= 136.0 && mhz <= 174.0) {
    x = w * 5000 + 136'000'000;
    y = 15'000;
  } else if (mhz >= 403.0 && mhz <= 520.0) {
    x = w * 5000 + 402'590'000;
    y = 12'500;
  } else {
    return 0;  // cannot be typed; only an image made elsewhere holds such a frequency
  }
  const std::int32_t q = x / 1'944'000;
  return (x - y <= q * 1'944'194 || (q + 1) * 1'943'806 <= x + y) ? 1 : 0;
}

FrequencyEntry EnterFrequency(std::string_view text, Direction direction, RangeCode range_code) {
  if (!text.empty() && (text[0] == '0' || text[0] == 'B' || text[0] == 'b')) {
    if (direction == Direction::kReceive) return {};
    return {true, 0.0f};
  }
  const std::optional<double> mhz = ReadNumber(text);
  if (!mhz) return {};
  // Stored as the channel the check accepted, from the very value it checked: the typed value
  // rounded once more could land half a unit off the grid, where the codec refuses it.
  const float checked = static_cast<float>(*mhz);
  if (!CheckFrequency(checked, range_code)) return {};
  const double khz =
      static_cast<double>(UnitsOfKhz(static_cast<double>(checked) * 1000.0) * kUnitHz) / 1000.0;
  return {true, static_cast<float>(khz)};
}

std::string ShownFrequency(float khz, std::string_view model_number) {
  if (khz == 0.0f) return BandCharacter(model_number) == '4' ? "  Blank" : "   Blank";
  return FormatText("%.4f", static_cast<double>(khz) / 1000.0);
}

}  // namespace zn::codeplug

/*
 * Parses the entries of the crystal screen and computes the tuning bytes from them. The parsers
 * refuse bad text by returning nothing, and PutTuningBytes relies on that: it calculates without
 * checking, so a caller passes each text through its parser and the digits through CrystalFits
 * first. Limits and constants depend on the band taken from the model number. Fractional values
 * are scaled to 24 bits, and some keep only their top byte.
 */
#include "service/crystal_tuning.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "codeplug/model_table.h"
#include "codeplug/number_text.h"

namespace zn::service {
namespace {

constexpr double kFractionScale = 16777216.0;  // 2^24
constexpr double kLargestScaled = 2147483647.0;

struct Limits {
  int low;
  int high;
};
// Field 6 and field 7 by band.
constexpr Limits kShieldThreeLowBand{210, 310};
// Field 6 singles out the low band and field 7 singles out VHF, so UHF uses the other limits in
// both.
constexpr Limits kShieldThreeOther{240, 340};
constexpr Limits kShieldFourVhf{1000, 4000};
constexpr Limits kShieldFourOther{3000, 6000};
constexpr double kLowestVoltage = 9.4;
constexpr double kHighestVoltage = 9.8;

constexpr double kVhfCrystalBase = 0.034;
constexpr double kOtherCrystalBase = 0.02;
constexpr double kNominalVoltage = 9.6;
constexpr double kHVoltageFactor = 1.17;

// Offsets of the tuning bytes.
constexpr std::size_t kZeroedFirst = 7;  // 7, 8 and 12 to 16 are cleared
constexpr std::size_t kCrystalD = 9;
constexpr std::size_t kCrystalE = 17;
constexpr std::size_t kCrystalESign = 20;
constexpr std::size_t kShieldInteger = 25;
constexpr std::size_t kShieldFraction = 26;
constexpr std::size_t kCrystalA1 = 27;
constexpr std::size_t kCrystalA2 = 28;
constexpr std::size_t kFixedTwentyFive = 29;
constexpr std::size_t kVoltageQ = 30;
constexpr std::size_t kLoopFilter = 31;  // 31 to 33
constexpr std::array<std::uint8_t, 3> kLoopFilterH = {0xC3, 0x00, 0x0B};
constexpr std::array<std::uint8_t, 3> kLoopFilterPlain = {0x97, 0x00, 0x00};

// Both limits are inclusive: in the low band 210 and 310 pass for field 6, while 209 and 311 are
// refused.
std::optional<int> Integer(std::string_view text, Limits limits) {
  const std::optional<long> value = codeplug::ReadWholeNumber(text);
  if (!value || *value < limits.low || *value > limits.high) return std::nullopt;
  return static_cast<int>(*value);
}

void PutFraction(const Fraction24& f, std::size_t offset, AlignmentBlock& block) {
  for (std::size_t i = 0; i < f.bytes.size(); ++i) block.at(offset + i) = f.bytes[i];
}

}  // namespace

Fraction24 EncodeFraction24(double x) {
  Fraction24 f;
  f.negative = x < 0;
  double m = std::fabs(x) * kFractionScale;
  // Written as a negated comparison so that NaN, which fails every ordered comparison, also
  // becomes 0 before llround gets it.
  if (!(m <= kLargestScaled)) m = 0;
  const auto l = static_cast<std::uint32_t>(std::llround(m));
  // The casts drop bits 24 and up: 1.25 scales to 20971520, 1400000h, and gives 40h, 00h, 00h.
  f.bytes = {static_cast<std::uint8_t>(l >> 16), static_cast<std::uint8_t>(l >> 8),
             static_cast<std::uint8_t>(l)};
  return f;
}

std::optional<Band> BandOfModel(std::string_view model_number) {
  switch (codeplug::BandCharacter(model_number)) {
    case '4':
      return Band::kLowBand;
    case '7':
      return Band::kVhf;
    case '8':
      return Band::kUhf;
    default:
      return std::nullopt;
  }
}

// Leading zeros count, because the formulas use digits by position: 0427 gives 0, 4, 2, 7.
std::optional<std::array<int, 4>> CrystalDigits(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  std::array<int, 4> digits{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    digits[i] = text[i] - '0';
  }
  return digits;
}

std::optional<int> ShieldThree(std::string_view text, Band band) {
  return Integer(text, band == Band::kLowBand ? kShieldThreeLowBand : kShieldThreeOther);
}

std::optional<int> ShieldFour(std::string_view text, Band band) {
  return Integer(text, band == Band::kVhf ? kShieldFourVhf : kShieldFourOther);
}

std::optional<bool> HFlag(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == 'H' || text.front() == 'h') return true;
  if (text.front() == '-') return false;
  return std::nullopt;
}

// Read by shape, not by the library alone, which takes "NAN" for a number no range refuses.
std::optional<double> MeasuredVoltage(std::string_view text) {
  const std::optional<double> value = codeplug::ReadNumber(text);
  if (!value || *value < kLowestVoltage || *value > kHighestVoltage) return std::nullopt;
  return value;
}

// With 1234 in field 4, 5678 in field 5 and a UHF board, D is 0.02 + 0.1 x (3 + 0.4 + 0.05) =
// 0.365. All nines give 1.019, which CrystalFits refuses.
double CrystalD(const CrystalData& d, Band band) {
  const double k = band == Band::kVhf ? kVhfCrystalBase : kOtherCrystalBase;
  return k + 0.1 * (d.crystal_a[2] + d.crystal_a[3] / 10.0 + d.crystal_b[0] / 100.0);
}

bool CrystalFits(const CrystalData& data, Band band) {
  return CrystalD(data, band) < 1.0;
}

void PutTuningBytes(const CrystalData& d, Band band, AlignmentBlock& block) {
  const auto& a = d.crystal_a;
  const auto& b = d.crystal_b;
  // For 1234 and 5678, s is (3 + 6) + (4 + 7) / 10 + (5 + 8) / 100 = 10.23, and e is then
  // -0.00010246.
  const double s = (a[2] + b[1]) + (a[3] + b[2]) / 10.0 + (b[0] + b[3]) / 100.0;
  const double e = -(8.2 + 0.2 * s) * 0.00001;
  double w = d.voltage - kNominalVoltage;
  if (d.h_flag) w *= kHVoltageFactor;
  // Adding 0.5 before trunc rounds a positive result: 300 at 9.6 V gives 135.89 and so 136. Within
  // the checked ranges q runs from 69 to 170, which fits its one byte.
  const auto q = static_cast<std::int16_t>(std::trunc(
      (d.shield_three / 100.0 - 0.08 * d.voltage + w) * 256 / (0.438 * d.voltage) + 0.5));
  const double r = d.shield_four / 1000.0;
  // 4567 splits into 4 for byte 25 and 0.567 for byte 26, where the top byte of the fraction is
  // 145.
  const double ri = std::trunc(r);

  for (std::size_t offset : {kZeroedFirst, kZeroedFirst + 1}) block.at(offset) = 0;
  // D fills 9 to 11 and e fills 17 to 19, so the cleared bytes end where those begin.
  for (std::size_t offset = 12; offset <= 16; ++offset) block.at(offset) = 0;
  PutFraction(EncodeFraction24(CrystalD(d, band)), kCrystalD, block);
  const Fraction24 fe = EncodeFraction24(e);
  PutFraction(fe, kCrystalE, block);
  // Digits are never negative, so e is below zero and this byte becomes 1 for any checked entry.
  block.at(kCrystalESign) = fe.negative ? 1 : 0;
  block.at(kShieldInteger) = static_cast<std::uint8_t>(static_cast<int>(ri));
  block.at(kShieldFraction) = EncodeFraction24(r - ri).bytes[0];
  block.at(kCrystalA1) = static_cast<std::uint8_t>(a[0] + 23);
  block.at(kCrystalA2) = EncodeFraction24(a[1] / 10.0).bytes[0];
  block.at(kFixedTwentyFive) = 25;
  block.at(kVoltageQ) = static_cast<std::uint8_t>(q);
  // The low band takes the H values whatever the flag says; on the other bands the flag decides.
  const auto& filter = band == Band::kLowBand || d.h_flag ? kLoopFilterH : kLoopFilterPlain;
  for (std::size_t i = 0; i < filter.size(); ++i) block.at(kLoopFilter + i) = filter[i];
}

}  // namespace zn::service

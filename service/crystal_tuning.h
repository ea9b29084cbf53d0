// What the CRYSTAL DATA screen makes of the numbers on a new board's reference-oscillator crystal
// and synthesizer shield and the measured 9.6 V: the tuning bytes of the alignment block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "service/alignment_block.h"

namespace zn::service {

// The fixed-point form of a real: the sign, and bits 16 to 23, 8 to 15 and 0 to 7 of |x| x 2^24
// rounded (a value whose product passes 2^31 - 1 becomes 0). Only the fraction of |x| is kept.
struct Fraction24 {
  bool negative = false;
  std::array<std::uint8_t, 3> bytes{};
  friend bool operator==(const Fraction24&, const Fraction24&) = default;
};
Fraction24 EncodeFraction24(double x);

// The board's band, from the model number's third character.
enum class Band { kLowBand, kVhf, kUhf };
std::optional<Band> BandOfModel(std::string_view model_number);

// The entries of the screen, once each has passed its check.
struct CrystalData {
  std::array<int, 4> crystal_a{};  // field 4, left to right
  std::array<int, 4> crystal_b{};  // field 5
  int shield_three = 0;            // field 6, N3
  int shield_four = 0;             // field 7, N4
  bool h_flag = false;             // field 8
  double voltage = 9.6;            // field 9, V
};

// The field checks: parse the field's text, or nothing when it is refused.
std::optional<std::array<int, 4>> CrystalDigits(std::string_view text);  // fields 4 and 5
std::optional<int> ShieldThree(std::string_view text, Band band);        // field 6
std::optional<int> ShieldFour(std::string_view text, Band band);         // field 7
std::optional<bool> HFlag(std::string_view text);                        // field 8
std::optional<double> MeasuredVoltage(std::string_view text);            // field 9

// D of the crystal numbers. The tuning byte keeps only its fraction, so a D of 1.0 or more
// (9999 in field 4 of a VHF board) cannot be written.
double CrystalD(const CrystalData& data, Band band);
bool CrystalFits(const CrystalData& data, Band band);

// Puts the tuning bytes into offsets 7 to 20 and 25 to 33; the other bytes stay as read.
void PutTuningBytes(const CrystalData& data, Band band, AlignmentBlock& block);

}  // namespace zn::service

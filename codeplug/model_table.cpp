/*
 * Translates between the radio's one-byte model code, its model number and range, and the values
 * derived from them. The search for a code runs the forward lookup on one candidate after another,
 * so both directions follow kModelTable. Limits and band bytes come from the private table
 * kRanges, indexed by range code minus 1. Nothing here keeps state, and an unknown code or range
 * looks up to an empty or zero result.
 */
#include "codeplug/model_table.h"

#include <cstdio>

namespace zn::codeplug {
namespace {

// The index restarts at 0 in each band. Index and band bits together must stay unique across rows,
// or a band byte would decode to the wrong range.
struct RangeRow {
  int band_bits;
  int index_in_band;
  RangeLimits limits;
};

// Ranges 1 to 10 as rows 0 to 9.
constexpr std::array<RangeRow, 10> kRanges = {{
    {7, 0, {225, 297}},
    {7, 1, {297, 360}},
    {7, 2, {360, 420}},
    {7, 3, {420, 500}},
    {4, 0, {1360, 1560}},
    {4, 1, {1440, 1740}},
    {1, 0, {4030, 4300}},
    {1, 1, {4500, 4700}},
    {1, 2, {4700, 4940}},
    {1, 3, {4940, 5120}},
}};

bool IsRange(RangeCode range_code) {
  return range_code >= 1 && range_code <= 10;
}

// The position counts from 1 and must not be 0.
char CharacterAt(std::string_view text, std::size_t position) {
  return position <= text.size() ? text[position - 1] : ' ';
}

}  // namespace

ModelLookup LookUpModel(int code, bool model_variant) {
  for (const ModelTableEntry& entry : kModelTable) {
    if (entry.code != code) continue;
    ModelLookup found{true, std::string(entry.model_number), entry.range_code};
    if (model_variant) found.model_number[0] = 'X';
    return found;
  }
  return {};
}

// The range is needed because model numbers repeat: V58QRN5PB1_W is code 20 with range 7 and code
// 21 with range 8.
std::optional<std::uint8_t> FindModelCode(std::string_view model_number, RangeCode range_code) {
  const bool model_variant = !model_number.empty() && model_number[0] == 'X';
  for (int code = 0; code <= 255; ++code) {
    const ModelLookup lookup = LookUpModel(code, model_variant);
    if (lookup.found && lookup.model_number == model_number && lookup.range_code == range_code) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

// Goes by thresholds alone, so a code absent from the table, such as 50, still gets traits.
ModelTraits ModelTraitsOf(int code) {
  if (code < 40) return {0, 16, 16, false, false};
  if (code < 80) return {0, 8, 8, true, true};
  if (code < 120) return {1, 1, 99, true, false};
  return {2, 1, 99, true, false};
}

// Range 6 has band bits 4 at index 1, giving 0x40 + 8 + 4 = 0x4C.
std::uint8_t BandByte(RangeCode range_code) {
  if (!IsRange(range_code)) return 0;
  const RangeRow& row = kRanges[static_cast<std::size_t>(range_code - 1)];
  return static_cast<std::uint8_t>(0x40 + 8 * row.index_in_band + row.band_bits);
}

RangeCode RangeCodeOfBandByte(std::uint8_t band_byte) {
  for (RangeCode range = 1; range <= 10; ++range) {
    // The mask drops the 0x40 and the other high bits, so 0x4C and 0x0C both give range 6.
    if ((BandByte(range) & 0x1F) == (band_byte & 0x1F)) return range;
  }
  return 0;
}

RangeLimits RangeLimitsOf(RangeCode range_code) {
  if (!IsRange(range_code)) return {};
  return kRanges[static_cast<std::size_t>(range_code - 1)].limits;
}

std::string RangeText(RangeCode range_code) {
  const RangeLimits limits = RangeLimitsOf(range_code);
  char text[32];
  // Integer division splits the tenths: 225 prints as 22.5.
  std::snprintf(text, sizeof text, "%d.%d - %d.%d", limits.low / 10, limits.low % 10,
                limits.high / 10, limits.high % 10);
  return text;
}

char PowerCharacter(std::string_view model_number) {
  return CharacterAt(model_number, 2);
}
char BandCharacter(std::string_view model_number) {
  return CharacterAt(model_number, 3);
}
char ControlHeadDigit(std::string_view model_number) {
  return CharacterAt(model_number, 10);
}

HeaderWords HeaderWordsOf(std::string_view model_number) {
  HeaderWords words;
  if (model_number.empty()) return words;
  switch (BandCharacter(model_number)) {
    case '4':
      words.band = "Low Band";
      break;
    case '7':
      words.band = "High Band";
      break;
    case '8':
      words.band = "UHF";
      break;
    default:
      break;
  }
  const char power = PowerCharacter(model_number);
  if (power == '2' || power == '5') words.power = "100 Watts";
  return words;
}

std::string_view HelpHeaderWord(std::string_view model_number) {
  switch (BandCharacter(model_number)) {
    case '4':
      return "LOW BAND";
    case '7':
      return "VHF";
    case '8':
      return "UHF";
    default:
      return {};
  }
}

}  // namespace zn::codeplug

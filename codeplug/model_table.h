// The radio models: the one-byte model code the radio stores, its model number and range, what
// follows from the code, the band byte, and the words that the model number's characters give.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zn::codeplug {

// 1 to 10: four low-band, two VHF and four UHF ranges; anything else is no range.
using RangeCode = int;

inline constexpr std::string_view kModelDescription = "Corvanta";

struct ModelTableEntry {
  std::uint8_t code;
  std::string_view model_number;  // 12 characters, with "V" as the first
  RangeCode range_code;
};

using ModelTable = std::array<ModelTableEntry, 36>;

inline constexpr ModelTable kModelTable = {{
    {1, "V24QRN5PB1_W", 2},   {2, "V24QRN5PB1_W", 3},   {3, "V24QRN5PB1_W", 4},
    {11, "V57QRN5PB1_W", 6},  {15, "V67QRN5PB1_W", 6},  {20, "V58QRN5PB1_W", 7},
    {21, "V58QRN5PB1_W", 8},  {24, "V98QRN5PB1_W", 7},  {25, "V98QRN5PB1_W", 8},
    {41, "V24QRN5PB4_W", 2},  {42, "V24QRN5PB4_W", 3},  {43, "V24QRN5PB4_W", 4},
    {51, "V57QRN5PB4_W", 6},  {55, "V67QRN5PB4_W", 6},  {60, "V58QRN5PB4_W", 7},
    {61, "V58QRN5PB4_W", 8},  {64, "V98QRN5PB4_W", 7},  {65, "V98QRN5PB4_W", 8},
    {81, "V24QRN5SC6_W", 2},  {82, "V24QRN5SC6_W", 3},  {83, "V24QRN5SC6_W", 4},
    {91, "V57QRN5SC6_W", 6},  {95, "V67QRN5SC6_W", 6},  {100, "V58QRN5SC6_W", 7},
    {101, "V58QRN5SC6_W", 8}, {104, "V98QRN5SC6_W", 7}, {105, "V98QRN5SC6_W", 8},
    {121, "V24QRN5SC8_W", 2}, {122, "V24QRN5SC8_W", 3}, {123, "V24QRN5SC8_W", 4},
    {131, "V57QRN5SC8_W", 6}, {135, "V67QRN5SC8_W", 6}, {140, "V58QRN5SC8_W", 7},
    {141, "V58QRN5SC8_W", 8}, {144, "V98QRN5SC8_W", 7}, {145, "V98QRN5SC8_W", 8},
}};

struct ModelLookup {
  bool found = false;
  std::string model_number;  // empty when not found
  RangeCode range_code = 0;
};

// Look up(code): with the model-variant flag set the model number starts with "X".
ModelLookup LookUpModel(int code, bool model_variant = false);

// Find code(model number, range): the first code 0..255 that looks up to both; a model number
// starting with "X" is looked up with the model-variant flag set. Nothing when not found (the
// radio's own "not found" value is 255, kModelCodeNotFound).
inline constexpr std::uint8_t kModelCodeNotFound = 255;
std::optional<std::uint8_t> FindModelCode(std::string_view model_number, RangeCode range_code);

// What follows from a code (by code range 1-39, 40-79, 80-119, 120-255).
struct ModelTraits {
  int model_class = 0;  // 0, 1 or 2
  int mode_slots = 0;   // mode blocks always written
  int mode_limit = 0;   // most modes accepted
  bool scan_available = false;
  bool priority_defaults = false;  // NON-PRIORITY MODES and PRIORITY MODE default
};
ModelTraits ModelTraitsOf(int code);

// BandByte = 0x40 + 8 x index in band + band bits; 0 for a value outside 1..10.
std::uint8_t BandByte(RangeCode range_code);
// The range whose band byte has the same low five bits, or 0 when none has.
RangeCode RangeCodeOfBandByte(std::uint8_t band_byte);

// The range limits of the model table in tenths of a MHz (225 and 297 for range 1; 0 and 0
// outside 1..10), and their text "403.0 - 430.0".
struct RangeLimits {
  int low = 0;
  int high = 0;
};
RangeLimits RangeLimitsOf(RangeCode range_code);
std::string RangeText(RangeCode range_code);

// Characters of the model number (character 1 is the first); a blank when it is too short.
char PowerCharacter(std::string_view model_number);    // character 2
char BandCharacter(std::string_view model_number);     // character 3
char ControlHeadDigit(std::string_view model_number);  // character 10

// Words of the printed page header; empty when the model number does not give one.
struct HeaderWords {
  std::string_view band;   // "Low Band", "High Band", "UHF"
  std::string_view power;  // "100 Watts"
};
HeaderWords HeaderWordsOf(std::string_view model_number);
// "LOW BAND", "VHF", "UHF" or empty.
std::string_view HelpHeaderWord(std::string_view model_number);

}  // namespace zn::codeplug

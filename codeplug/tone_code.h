// Sub-audible tones (TQ): the standard tone table, the stored divisor word, and how a tone field
// checks, shows and steps its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codeplug/frequency.h"
#include "codeplug/squelch.h"

namespace zn::codeplug {

struct TqCode {
  int tenths;             // tone in tenths of a Hz
  std::string_view code;  // two characters
};

inline constexpr std::array<TqCode, 41> kTqCodeTable = {{
    {670, "XZ"},  {693, "WZ"},  {719, "XA"},  {744, "WA"},  {770, "XB"},  {797, "WB"},
    {825, "YZ"},  {854, "YA"},  {885, "YB"},  {915, "ZZ"},  {948, "ZA"},  {974, "ZB"},
    {1000, "1Z"}, {1035, "1A"}, {1072, "1B"}, {1109, "2Z"}, {1148, "2A"}, {1188, "2B"},
    {1230, "3Z"}, {1273, "3A"}, {1318, "3B"}, {1365, "4Z"}, {1413, "4A"}, {1462, "4B"},
    {1514, "5Z"}, {1567, "5A"}, {1622, "5B"}, {1679, "6Z"}, {1738, "6A"}, {1799, "6B"},
    {1862, "7Z"}, {1928, "7A"}, {2035, "M1"}, {2065, "8Z"}, {2107, "M2"}, {2181, "M3"},
    {2257, "M4"}, {2291, "9Z"}, {2336, "M5"}, {2418, "M6"}, {2503, "M7"},
}};

std::optional<int> TenthsOfTqCode(std::string_view code);    // exact two characters
std::optional<std::string_view> TqCodeOfTenths(int tenths);  // exact number
bool IsTableTone(int tenths);

// Divisor word: tone Hz = K / word, K 486,000 for receive and 243,000 for transmit; 0 no tone.
std::uint16_t EncodeTone(std::string_view code, Direction direction);
SquelchCode DecodeTone(std::uint16_t word, Direction direction);

// The tone a stored code holds, when the code has the tone form: four characters, blanks then
// digits. Nothing for "Blank", a digital code or anything else, also not for the five digits a
// decode gives for a divisor of 1000 Hz or more, which four digits cannot hold.
std::optional<int> ToneTenthsOfCode(std::string_view code);

// What a tone field shows for a stored code: "192.8", " 67.0" or "Blank"; and its table code.
std::string ShownTone(std::string_view code);
std::string ShownTqCode(std::string_view code);  // the table code, or "--"

// A tone typed into a tone field.
struct ToneEntry {
  bool accepted = false;
  std::string shown;    // the field's text: the shown form, or "Blank" when refused
  SquelchCode code;     // what is stored when accepted: four digits, or "Blank"
  std::string tq_code;  // the neighbouring code field: table code or "--"
};
ToneEntry EnterTone(std::string_view text);

// Up and Down on a tone field: the next or previous table tone, in the shown form.
std::string StepTone(std::string_view text, bool up);

}  // namespace zn::codeplug

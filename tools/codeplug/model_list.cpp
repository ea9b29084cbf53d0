/*
 * Formats the model table as fixed-width text: a header, one line for each kModelTable entry with
 * the traits of its model code, and a closing note on the variant letter.
 */
#include "tools/codeplug/model_list.h"

#include <array>
#include <string_view>

#include "codeplug/model_table.h"
#include "codeplug/number_text.h"

namespace zn::codeplug_tool {
namespace {

using codeplug::RangeCode;

// Both ends belong to the band.
struct BandRow {
  RangeCode first;
  RangeCode last;
  std::string_view name;
};

// The rows must not overlap, since BandName takes the first match: code 6 is VHF and 7 is UHF.
constexpr std::array<BandRow, 3> kBands = {{
    {1, 4, "Low Band"},
    {5, 6, "VHF"},
    {7, 10, "UHF"},
}};

std::string_view BandName(RangeCode range) {
  for (const BandRow& band : kBands) {
    if (range >= band.first && range <= band.last) return band.name;
  }
  // A code outside 1 to 10 leaves the band column blank and does not stop the list.
  return "";
}

constexpr const char* kHeader = "MODEL         BAND      RANGE  MHZ            MODES  CLASS\n";
constexpr const char* kVariantNote =
    "A model number may begin with X in place of V: the model-variant flag (radio-wide option "
    "byte 3).\n";

}  // namespace

std::string ModelListText() {
  std::string text = kHeader;
  for (const codeplug::ModelTableEntry& entry : codeplug::kModelTable) {
    const codeplug::ModelTraits traits = codeplug::ModelTraitsOf(entry.code);
    // The text widths both pad and cut, so a long name cannot shift the columns under kHeader;
    // change the two together. The views are copied into strings because %s needs a terminating
    // zero.
    text += codeplug::FormatText(
        "%-12.12s  %-8.8s  %5d  %-13s  %5d  %5d\n", std::string(entry.model_number).c_str(),
        std::string(BandName(entry.range_code)).c_str(), entry.range_code,
        codeplug::RangeText(entry.range_code).c_str(), traits.mode_limit, traits.model_class);
  }
  return text + kVariantNote;
}

}  // namespace zn::codeplug_tool

// The control head a radio is fitted with. It is no field of its own: the model number's
// positions 8 to 10 and the model class carry it, and changing it adapts the scan options, the
// scan lists and the number of modes.
#pragma once

#include <array>
#include <string_view>

#include "codeplug/codeplug_image.h"

namespace zn::editor {

enum class HeadType : int {
  kClamshell = 1,
  kClamshellWithScan = 2,
  kHandheld = 3,
  kAdvanced = 4,
};

inline constexpr int kHeadTypeCount = 4;

struct HeadTypeEntry {
  HeadType type;
  std::string_view choice;     // 16 characters, as the screen lists it
  std::string_view head_code;  // model number positions 8 to 10
  char head_digit;             // model number position 10
  int model_class;
};

inline constexpr std::array<HeadTypeEntry, kHeadTypeCount> kHeadTypes = {{
    {HeadType::kClamshell, "       CLAMSHELL", "PB1", '1', 0},
    {HeadType::kClamshellWithScan, "CLAMSHELL w/SCAN", "PB4", '4', 0},
    {HeadType::kHandheld, "        HANDHELD", "SC6", '6', 1},
    {HeadType::kAdvanced, "        ADVANCED", "SC8", '8', 2},
}};

const HeadTypeEntry& HeadTypeInfo(HeadType type);

// From the model number's tenth character; any character but 1, 4, 6 and 8 is a CLAMSHELL.
HeadType HeadTypeOfModel(std::string_view model_number);

// Step 1: the head code into the model number and the model class.
void ApplyHeadModel(codeplug::CodeplugImage& image, HeadType selected);
// Step 2: the radio-wide scan options and the scan lists, from the head type the codeplug had
// (`previous`) to the selected one.
void ApplyHeadScanOptions(codeplug::CodeplugImage& image, HeadType selected, HeadType previous);
// Step 3: the mode slots and limit, and the modes a CLAMSHELL head counts.
void ApplyHeadModeCapacity(codeplug::CodeplugImage& image, HeadType selected);

// The three steps in their order.
void ApplyHeadType(codeplug::CodeplugImage& image, HeadType selected, HeadType previous);

}  // namespace zn::editor

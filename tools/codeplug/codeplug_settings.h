// A decoded codeplug as named settings with their shown values, in the groups `show` prints:
// identity, radio-wide options, scan options, each mode, scan lists, signalling, MTQ entries and
// alignment bytes. `show` prints them and `diff` compares two codeplugs setting by setting.
#pragma once

#include <string>
#include <vector>

#include "codeplug/codeplug_image.h"

namespace zn::codeplug_tool {

struct Setting {
  std::string name;
  std::string value;
};

struct SettingGroup {
  std::string title;
  std::vector<Setting> settings;
};

std::vector<SettingGroup> CodeplugSettings(const codeplug::CodeplugImage& image);

// Pieces `show` uses for its compact lines too.
const char* FlagText(unsigned value);
std::string SquelchText(codeplug::SquelchType type, const codeplug::SquelchCode& code);
// Bytes outside printable ASCII as \xNN.
std::string Printable(const std::string& text);

}  // namespace zn::codeplug_tool

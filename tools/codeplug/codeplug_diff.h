// The differences between two codeplugs: setting by setting in the groups `show` prints, or byte
// by byte with offsets.
#pragma once

#include <string>

#include "codeplug/codeplug_image.h"

namespace zn::codeplug_tool {

// Under each group title with a difference, one line per setting: "  NAME: A-VALUE -> B-VALUE",
// "(none)" standing for a setting one codeplug lacks (a mode beyond its count). Empty when both
// decode to the same settings.
std::string SettingsDiff(const codeplug::CodeplugImage& a, const codeplug::CodeplugImage& b);

// One line per differing byte of the 2,560: "0x0CE (radio 0xB6CE): 2E -> 2C". Empty when equal.
std::string BytesDiff(const codeplug::RawImage& a, const codeplug::RawImage& b);

}  // namespace zn::codeplug_tool

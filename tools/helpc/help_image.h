// The bytes of ZN410.HLP: the header length, the index in topic-number order, then the pages,
// each line ending in 0Ah and each page in 04h, with runs of blanks packed into single bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/helpc/help_source.h"

namespace zn::helpc {

// The most index entries a 16-bit header length can cover.
inline constexpr std::size_t kMaxTopics = (65535 - 2) / 8;

// A run of two or more blanks becomes the byte 80h + its length (at most 127 blanks a byte).
std::string PackBlanks(std::string_view line);

struct HelpImage {
  std::vector<std::uint8_t> bytes;
  std::string error;  // set when the topics do not fit the format
};

HelpImage BuildHelpImage(const std::vector<HelpTopic>& topics);

}  // namespace zn::helpc

/*
 * Converts a length-prefixed path field to fixed-width text and back.
 */
#include "shell/setup_config.h"

#include <algorithm>

namespace zn::shell {

std::string PathField::Text() const {
  // Bounds the copy, since a length byte can be as high as 255 and would run past the array.
  const std::size_t length = std::min<std::size_t>(bytes[0], kTextSize);
  std::string text(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  text.resize(kTextSize, ' ');
  return text;
}

void PathField::SetText(std::string_view text) {
  bytes[0] = static_cast<std::uint8_t>(kTextSize);
  for (std::size_t i = 0; i < kTextSize; ++i) {
    bytes[1 + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

}  // namespace zn::shell

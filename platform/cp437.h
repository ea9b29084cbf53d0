// Code page 437, the PC's character set, as Unicode, and the way back for typed characters.
#pragma once

#include <cstdint>
#include <optional>

namespace zn::platform {

// The glyph the PC showed for byte `b` (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t b);
// The CP437 byte for a typed Unicode character, when the PC had one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

}  // namespace zn::platform

// A character as UTF-8, for tests that read back what a terminal or a picture holds.
#pragma once

#include <string>

namespace zn::testing {

// `c` in one to three bytes (the characters of CP437 are all in the Basic Multilingual Plane).
inline std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace zn::testing

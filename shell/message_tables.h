// The numbered two-line messages of the header's prompt and status areas.
#pragma once

#include <array>
#include <string_view>

namespace zn::shell {

struct MessageEntry {
  std::string_view line1;
  std::string_view line2;
};

inline constexpr int kPromptMessages = 76;
inline constexpr int kStatusMessages = 69;

// Entry n of each table; 0 (and a number outside the table) gives two empty lines.
MessageEntry PromptMessage(int n);
MessageEntry StatusMessage(int n);

}  // namespace zn::shell

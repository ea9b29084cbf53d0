// The numbered two-line messages of the header's prompt and status areas.
#pragma once

#include <array>
#include <string_view>

#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"

namespace zn::shell {

struct MessageEntry {
  std::string_view line1;
  std::string_view line2;
};

inline constexpr int kPromptMessages = 76;
inline constexpr int kStatusMessages = 69;

// Entry n of each table; kClear (and a number outside the table) gives two empty lines.
MessageEntry PromptMessage(Prompt n);
MessageEntry StatusMessage(Status n);

}  // namespace zn::shell

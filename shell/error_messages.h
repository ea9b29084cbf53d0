// The numbered four-line messages of ERRORS.DAT, loaded once at start-up.
#pragma once

#include <array>
#include <string>

namespace zn::shell {

inline constexpr int kErrorMessageCount = 59;

using MessageLines = std::array<std::string, 4>;

struct ErrorMessages {
  // No braced initializer: clang 14 crashes on one for this nested array of strings.
  std::array<MessageLines, kErrorMessageCount> messages;
  bool loaded = false;
};

// Message n; a number outside 0..58 gives message 0.
const MessageLines& GetErrorMessage(const ErrorMessages& store, int n);

}  // namespace zn::shell

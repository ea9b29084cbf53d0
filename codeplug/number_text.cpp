/*
 * Both number readers trim spaces, let HasNumberShape judge all that is left and only then
 * convert, so bad text gives nullopt and not the value of its leading digits.
 */
#include "codeplug/number_text.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zn::codeplug {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Checks the shape before the library reads it, so "inf", "0x1p3" and "1e5" are not numbers.
bool HasNumberShape(std::string_view text, bool allow_point) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  int digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && allow_point && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses empty text, a lone sign and a lone point, while "5." and ".5" pass.
  return digits > 0;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // For empty or all-blank text, substr would throw if given npos as its start.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::optional<double> ReadNumber(std::string_view text) {
  // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
  const std::string trimmed(TrimBlanks(text));
  if (!HasNumberShape(trimmed, true)) return std::nullopt;
  return std::strtod(trimmed.c_str(), nullptr);
}

std::optional<long> ReadWholeNumber(std::string_view text) {
  const std::string trimmed(TrimBlanks(text));
  // The 12 characters include sign and leading zeros.
  if (!HasNumberShape(trimmed, false) || trimmed.size() > 12) return std::nullopt;
  return std::strtol(trimmed.c_str(), nullptr, 10);
}

std::string FormatText(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  // Longer output is cut to 127 characters plus the terminating zero.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace zn::codeplug

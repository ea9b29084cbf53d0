// Reading typed and stored texts as numbers. A text reads as a number only when the whole text,
// blanks at either end removed, is one: "7A" is not 7.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zn::codeplug {

// The text without its blanks at either end, or at the end only.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimRight(std::string_view text);

// Optional sign, digits with at most one decimal point, at least one digit.
std::optional<double> ReadNumber(std::string_view text);
// Optional sign and digits only.
std::optional<long> ReadWholeNumber(std::string_view text);

// printf into a std::string.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zn::codeplug

/*
 * Compares typed text with a range of choices after bringing both to one blank-free, fixed-length
 * form.
 */
#include "shell/match_choice.h"

#include <algorithm>

namespace zn::shell {

std::string NormaliseChoice(std::string_view text, int n) {
  std::string out;
  for (char c : text) {
    if (c == ' ') continue;
    const auto u = static_cast<unsigned char>(c);
    // Shifts everything from 61h up, not just letters: "a" becomes "A", but "{" also becomes "[".
    out.push_back(static_cast<char>(u >= 0x61 ? u - 0x20 : u));
  }
  const auto size = static_cast<std::size_t>(std::max(n, 0));
  out.resize(size, ' ');
  return out;
}

int MatchChoice(std::string_view text, int n, const ChoiceList& choices, int first, int last) {
  const std::string wanted = NormaliseChoice(text, n);
  // The range is cut to the list, so an empty list returns 0.
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(choices.size()));
  for (int i = first; i <= last; ++i) {
    if (NormaliseChoice(choices[static_cast<std::size_t>(i - 1)], n) == wanted) {
      // Counts from the clamped `first`: with first = 3, a match on choice 4 returns 2.
      return i - first + 1;
    }
  }
  return 0;
}

}  // namespace zn::shell

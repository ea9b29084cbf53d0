// Looking a typed text up among a screen's list of choices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zn::shell {

// Choice texts of a screen (up to 17 characters each); choice n is choices[n - 1].
using ChoiceList = std::vector<std::string>;

// The normalised form both sides are compared in: blanks removed, every character from "a" up
// lowered by 20h, the first n kept and the rest filled with blanks.
std::string NormaliseChoice(std::string_view text, int n);
// The position of `text` among choices first..last (1 for `first`), or 0 when none matches.
int MatchChoice(std::string_view text, int n, const ChoiceList& choices, int first, int last);

}  // namespace zn::shell

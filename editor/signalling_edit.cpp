/*
 * Converts between choice texts and positions for edited fields, and tests whether a value fits a
 * step. Choices count from 1 in the list, positions from 0.
 */
#include "editor/signalling_edit.h"

#include <cmath>

#include "editor/editor_screen.h"

namespace zn::editor {

std::string ChoiceText(const shell::ChoiceList& choices, int n) {
  if (n < 1 || n > static_cast<int>(choices.size())) return {};
  return choices[static_cast<std::size_t>(n - 1)];
}

std::optional<int> ChoicePosition(std::string_view text, int n, const shell::ChoiceList& choices,
                                  int first, int last) {
  const int match = shell::MatchChoice(text, n, choices, first, last);
  if (match == 0) return std::nullopt;
  return match - 1;
}

shell::Stepped StepWithin(const shell::ChoiceList& choices, std::string_view text, int first,
                          int last, bool up) {
  return {StepChoice(choices, text, first, last, up)};
}

bool IsMultipleOf(double v, double step) {
  const double steps = v / step;
  // 0.3 / 0.1 comes out just below 3, so the test allows a small error instead of asking for an
  // exact whole number.
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

}  // namespace zn::editor

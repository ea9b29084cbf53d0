/*
 * Turns the text of an edited utility field into a value in the context, or refuses it and leaves
 * the context unchanged. Accepted values ask for a refill, because names and field access are
 * derived from them. Nothing here touches the codeplug; it is only read for its limits.
 */
#include "editor/mode_utility_checks.h"

#include <optional>

#include "codeplug/mode_operations.h"
#include "codeplug/number_text.h"

namespace zn::editor {
namespace {

constexpr int kOperationMatchLength = 11;  // the whole choice text

// MatchChoice answers with a position inside the range, counted from 1, or 0 for no match. "DELETE
// MODE" is third from kAdd, so 3 becomes kAdd + 2.
std::optional<ModeUtility> OperationOf(const ModeUtilityContext& c, std::string_view text) {
  const int choice =
      shell::MatchChoice(text, kOperationMatchLength, c.choices,
                         static_cast<int>(ModeUtility::kAdd), static_cast<int>(ModeUtility::kMove));
  if (choice == 0) return std::nullopt;
  return static_cast<ModeUtility>(static_cast<int>(ModeUtility::kAdd) + choice - 1);
}

}  // namespace

// The operation must be stored first, since PrepareOperation looks at it to decide which numbers
// to reset.
shell::Checked CheckOperation(ModeUtilityContext& c, std::string_view text) {
  const std::optional<ModeUtility> op = OperationOf(c, text);
  if (!op) return shell::Refused();
  c.operation = *op;
  c.execute_mark = false;
  PrepareOperation(c);
  return shell::Refilled();
}

// Text that matches no operation steps from the stored one.
shell::Stepped StepOperation(const ModeUtilityContext& c, std::string_view text, bool up) {
  const ModeUtility from = OperationOf(c, text).value_or(c.operation);
  return {OperationText(c, SteppedOperation(c.image, from, up))};
}

// The name fields beside the number show the mode it names, so every field is filled again.
template <ModeUtilityField F>
shell::Checked CheckModeNumber(ModeUtilityContext& c, std::string_view text) {
  const std::optional<long> n = codeplug::ReadWholeNumber(text);
  if (!n || *n < 1 || *n > codeplug::ModeCount(c.image)) return shell::Refused();
  // An unset copy_from is 0 and so never equals a number that got this far.
  if (F == kCopyTo && *n == c.copy_from) return shell::Refused();
  NumberOf(c, F) = static_cast<int>(*n);
  return shell::Refilled();
}

shell::Checked CheckAddCount(ModeUtilityContext& c, std::string_view text) {
  const std::optional<long> n = codeplug::ReadWholeNumber(text);
  // The bound on kMaxModes comes before AddFits so that the cast to int cannot lose digits.
  if (!n || *n < 1 || *n > codeplug::kMaxModes ||
      !codeplug::AddFits(c.image, static_cast<int>(*n))) {
    return shell::Refused();
  }
  c.add_count = static_cast<int>(*n);
  return shell::Refilled();
}

// The template body is in this file but the field table takes its address in another, so each
// mode-number field needs a line here or the program does not link.
template shell::Checked CheckModeNumber<kAddInsertAfter>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kAddCopyFrom>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kCopyFrom>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kCopyTo>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kDeleteMode>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kMoveMode>(ModeUtilityContext&, std::string_view);
template shell::Checked CheckModeNumber<kMoveInsertAfter>(ModeUtilityContext&, std::string_view);

}  // namespace zn::editor

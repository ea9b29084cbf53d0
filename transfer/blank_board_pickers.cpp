/*
 * Derives the picker texts by walking the model codes from 0 to kLastModelCode through
 * LookUpModel, and turns a chosen number and range text back into a range code by the same walk.
 * Nothing is cached, so both directions depend on the same table and the same RangeText format.
 */
#include "transfer/blank_board_pickers.h"

#include <algorithm>

#include "codeplug/number_text.h"

namespace zn::transfer {
namespace {

constexpr int kLastModelCode = 254;

// The leading X selects which half of the table LookUpModel searches; an empty number counts as
// plain.
bool IsVariant(std::string_view model_number) {
  return !model_number.empty() && model_number.front() == 'X';
}

}  // namespace

PickerList ModelNameList() {
  return {std::string(codeplug::kModelDescription)};
}

PickerList ModelNumberList(std::string_view model_name) {
  PickerList list;
  if (codeplug::TrimBlanks(model_name) != codeplug::kModelDescription) return list;
  for (bool variant : {false, true}) {
    for (int code = 0; code <= kLastModelCode; ++code) {
      const codeplug::ModelLookup model = codeplug::LookUpModel(code, variant);
      if (!model.found) continue;
      // Only neighbouring repeats are dropped: A, A, B gives A, B. Equal numbers therefore have to
      // stand together in code order.
      if (list.empty() || list.back() != model.model_number) list.push_back(model.model_number);
    }
  }
  return list;
}

PickerList RangeList(std::string_view model_number) {
  PickerList list;
  const std::string wanted(codeplug::TrimBlanks(model_number));
  if (wanted.empty()) return list;
  for (int code = 0; code <= kLastModelCode; ++code) {
    const codeplug::ModelLookup model = codeplug::LookUpModel(code, IsVariant(wanted));
    if (model.found && model.model_number == wanted) {
      list.push_back(codeplug::RangeText(model.range_code));
    }
  }
  return list;
}

std::optional<std::string> StepPicker(const PickerList& list, std::string_view current, bool up) {
  if (list.empty()) return std::nullopt;
  const auto at = std::find(list.begin(), list.end(), codeplug::TrimBlanks(current));
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  std::ptrdiff_t i = at - list.begin();
  if (at == list.end()) {
    i = up ? 0 : n - 1;
  } else {
    // Stepping down adds n - 1 instead of subtracting 1, which keeps the remainder from going
    // negative: from index 0 of 3 entries, (0 + 2) % 3 gives 2, the last.
    i = (i + (up ? 1 : n - 1)) % n;
  }
  return list[static_cast<std::size_t>(i)];
}

std::optional<codeplug::RangeCode> ChosenRange(std::string_view model_number,
                                               std::string_view range_text) {
  const std::string number(codeplug::TrimBlanks(model_number));
  const std::string range(codeplug::TrimBlanks(range_text));
  for (int code = 0; code <= kLastModelCode; ++code) {
    const codeplug::ModelLookup model = codeplug::LookUpModel(code, IsVariant(number));
    if (model.found && model.model_number == number &&
        codeplug::RangeText(model.range_code) == range) {
      return model.range_code;
    }
  }
  return std::nullopt;
}

}  // namespace zn::transfer

// The pickers of BLANK BOARD INITIALIZATION: the model name, the model numbers of that name and
// the ranges of one model number, as the texts the screen steps through, and the model code the
// chosen pair stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/model_table.h"

namespace zn::transfer {

// The picker texts: up to 80, each up to 17 characters.
using PickerList = std::vector<std::string>;

// The one model name.
PickerList ModelNameList();
// The distinct model numbers in table order, the plain ones first, then the "X" ones; empty for
// a model name that is not the model description.
PickerList ModelNumberList(std::string_view model_name);
// The ranges of a model number as "403.0 - 430.0", in the order of the model codes; empty for a
// model number not in the table (a blank one included).
PickerList RangeList(std::string_view model_number);

// The entry after (up) or before `current` in `list`, wrapping; a value that is not in the list
// steps to the first (up) or the last entry. Nothing for an empty list.
std::optional<std::string> StepPicker(const PickerList& list, std::string_view current, bool up);

// The range code of a model number and range text, looked up over the codes 0 to 254 in order;
// nothing when no code gives both.
std::optional<codeplug::RangeCode> ChosenRange(std::string_view model_number,
                                               std::string_view range_text);

}  // namespace zn::transfer

// The function-key label sets, one table per MenuId.
#pragma once

#include <string_view>

#include "shell/catalogue/menus.h"
#include "shell/catalogue/numbered.h"

namespace zn::shell {

inline constexpr std::string_view kKeyNumberRow =
    " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10";

// One set's labels, by the numbers the catalogue names (shell/catalogue/menus.h).
struct KeyBarRow {
  int menu_id;
  int set;
  std::string_view upper;
  std::string_view lower;
};

struct KeyBarLabels {
  std::string_view upper;
  std::string_view lower;
};

// The two label rows of `set` in the table of `menu_id`; a set the table lacks gives empty rows.
KeyBarLabels KeyBarLabelsFor(MenuId menu_id, KeyBarSet set);

}  // namespace zn::shell

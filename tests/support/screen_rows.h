// Reading the screen back as text, for assertions on rows and cells.
#pragma once

#include <string>

#include "platform/screen.h"

namespace zn::testing {

// The characters of `row` from `first` to `last` (1-based, inclusive), as the CP437 bytes stand.
std::string RowText(const platform::Screen& screen, int row, int first = 1,
                    int last = platform::kColumns);
// The same with trailing blanks removed.
std::string RowTrimmed(const platform::Screen& screen, int row, int first = 1,
                       int last = platform::kColumns);
// The whole screen, one line per row, trailing blanks removed (handy in failure messages).
std::string ScreenText(const platform::Screen& screen);

}  // namespace zn::testing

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

// The header's areas and the body window by their own rows, so a test names what it reads. Body
// row n (1..15) is screen row kBodyTop + n; columns stay the screen's, 2..79 being the body's.
inline constexpr int kBodyTop = 6;
std::string BodyText(const platform::Screen& screen, int body_row, int first = 2, int last = 79);
std::string BodyTrimmed(const platform::Screen& screen, int body_row, int first = 2, int last = 79);
// Prompt and status line n (1 or 2), and the tag line, trailing blanks removed.
std::string PromptLine(const platform::Screen& screen, int n);
std::string StatusLine(const platform::Screen& screen, int n);
std::string TagLine(const platform::Screen& screen);

}  // namespace zn::testing

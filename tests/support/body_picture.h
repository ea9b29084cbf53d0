// Golden pictures of the body window. A layout test draws a screen and compares its body, as
// text, with a picture kept beside its tests (tests/FOLDER/pictures/NAME.txt), so one look at the
// file shows the whole layout and any change to it shows in review. ZN_REBUILD_PICTURES=1 in the
// environment writes the pictures again from what the screens draw now; read the change in git
// before committing it.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace zn::testing {

// Body rows 1 to 15, screen columns 2 to 79, trailing blanks removed, one line each, as UTF-8.
std::string BodyPicture(const platform::Screen& screen);

// Compares the body with picture NAME of tests/FOLDER/pictures (or writes it, when rebuilding);
// a difference fails the test and names each row that differs.
void ExpectBodyPicture(const platform::Screen& screen, std::string_view folder,
                       std::string_view name);

}  // namespace zn::testing

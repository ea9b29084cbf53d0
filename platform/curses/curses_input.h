// The next character or key curses holds. An ERR does not always mean none: an invalid multibyte
// sequence gives ERR too, with the keys typed after it still queued inside curses, where no poll
// of the terminal would see them.
#pragma once

#include <cwchar>
#include <optional>

namespace zn::platform {

struct CursesInput {
  bool is_key_code = false;  // a curses KEY_ code, not a character
  wint_t code = 0;
};

// From the current curses screen in no-delay mode: nothing only when curses holds no key and no
// byte waits on `input_fd`, the terminal it reads.
std::optional<CursesInput> NextCursesInput(int input_fd);

}  // namespace zn::platform

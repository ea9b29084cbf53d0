#include "platform/curses/curses_input.h"

#include <curses.h>
#include <poll.h>

namespace zn::platform {
namespace {

// An ERR from a call made while no byte waited on the terminal means curses had nothing to give;
// two in a row mean nothing is queued. An ERR while bytes waited has consumed some of them (an
// invalid sequence), and keys may still follow.
constexpr int kQuietErrors = 2;
// A terminal that stays readable without giving curses a byte (at its end) is not read forever.
constexpr int kMostErrors = 64;

bool BytesWaiting(int fd) {
  pollfd input{fd, POLLIN, 0};
  return ::poll(&input, 1, 0) == 1 && (input.revents & POLLIN) != 0;
}

}  // namespace

std::optional<CursesInput> NextCursesInput(int input_fd) {
  int quiet = 0;
  for (int errors = 0; errors < kMostErrors; ++errors) {
    const bool waiting = BytesWaiting(input_fd);
    wint_t code = 0;
    const int kind = wget_wch(stdscr, &code);
    if (kind != ERR) return CursesInput{kind == KEY_CODE_YES, code};
    quiet = waiting ? 0 : quiet + 1;
    if (quiet == kQuietErrors) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zn::platform

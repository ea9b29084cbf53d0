// The keyboard as the program reads it: bytes from the terminal, decoded by curses with the
// extra sequences the program defines and mapped to PC keys, with pauses between them. The first
// byte picks the terminal type; after it a byte FFh is a pause longer than the Esc delay (every
// key is read, and curses waits out the delay on a sequence left unfinished), FEh ends a burst
// that the next one follows at once (a sequence may be split between two writes), and any other
// byte is typed. After a pause nothing is left to read; no byte yields more than one key; and a
// known sequence typed whole before a pause is read as its one key.
#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/curses/curses_input.h"
#include "platform/curses/key_map.h"

namespace {

using namespace zn;

constexpr std::uint8_t kLongPause = 0xFF;
constexpr std::uint8_t kShortPause = 0xFE;
constexpr int kEscDelayMs = 1;
constexpr const char* kTerminals[] = {"xterm-256color", "linux", "screen", "vt100"};

// A failed check names its line, so a finding says which rule it broke.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

struct Terminal {
  SCREEN* screen = nullptr;
  int read_fd = -1;
  int write_fd = -1;
  platform::TerminalFamily family{};
};

// One curses screen per terminal type, on a pipe, made once: curses keeps global state.
Terminal& TerminalFor(std::size_t n) {
  static Terminal terminals[std::size(kTerminals)];
  Terminal& t = terminals[n];
  if (t.screen != nullptr) {
    set_term(t.screen);
    return t;
  }
  int fds[2];
  Require(::pipe(fds) == 0);
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  std::FILE* in = ::fdopen(fds[0], "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  Require(in != nullptr && out != nullptr);
  // The program runs in the user's locale, nearly always UTF-8.
  std::setlocale(LC_ALL, "C.UTF-8");
  set_escdelay(kEscDelayMs);
  t.screen = newterm(kTerminals[n], out, in);
  Require(t.screen != nullptr);
  set_term(t.screen);
  raw();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  t.family = platform::FamilyOfTerm(kTerminals[n]);
  platform::DefineExtraKeySequences(t.family);
  t.read_fd = fds[0];
  t.write_fd = fds[1];
  return t;
}

// Every key curses has for what came so far, read as the terminal reads them.
std::vector<platform::BiosKey> ReadKeys(Terminal& t) {
  std::vector<platform::BiosKey> keys;
  while (const auto input = platform::NextCursesInput(t.read_fd)) {
    if (input->is_key_code && input->code == KEY_RESIZE) continue;
    const int code = static_cast<int>(input->code);
    if (auto key = platform::MapCursesKey(code, input->is_key_code, t.family)) {
      keys.push_back(*key);
    }
  }
  return keys;
}

// The key code curses now gives for one of the extra sequences.
std::optional<int> KnownSequence(std::string_view typed) {
  for (const auto& extra : platform::ExtraKeySequences()) {
    if (typed == extra.sequence) return key_defined(extra.sequence);
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Terminal& t = TerminalFor(data[0] % std::size(kTerminals));
  flushinp();
  std::string typed;        // since the last burst
  std::string since_pause;  // since the last pause
  const auto pause = [&](bool long_pause) {
    if (!typed.empty())
      Require(::write(t.write_fd, typed.data(), typed.size()) ==
              static_cast<ssize_t>(typed.size()));
    since_pause += typed;
    typed.clear();
    if (!long_pause) return;
    const auto keys = ReadKeys(t);
    Require(keys.size() <= since_pause.size());
    if (const auto known = KnownSequence(since_pause)) {
      const auto key = platform::MapCursesKey(*known, true, t.family);
      Require(key.has_value());
      Require(keys.size() == 1 && keys[0] == *key);
    }
    since_pause.clear();
  };
  for (std::size_t i = 1; i < size && i < 256; ++i) {
    if (data[i] == kLongPause || data[i] == kShortPause) {
      pause(data[i] == kLongPause);
    } else {
      typed.push_back(static_cast<char>(data[i]));
    }
  }
  pause(true);
  // The pause left nothing behind.
  wint_t code = 0;
  Require(wget_wch(stdscr, &code) == ERR);
  return 0;
}

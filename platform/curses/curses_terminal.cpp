#include "platform/curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/curses/curses_input.h"
#include "platform/signals.h"
#include "platform/terminated.h"

// term.h defines macros with common names; none of them is wanted past this point.
#undef lines
#undef columns

namespace zn::platform {
namespace {

constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(530);
constexpr int kDefaultEscDelayMs = 25;
// What a flush gives back, as many as the BIOS buffer held.
constexpr std::size_t kTypeAheadKeys = 16;

// Without a UTF-8 locale, line characters fall back to the terminal's alternate character set;
// double lines have no ACS form and are drawn single.
chtype AcsFor(std::uint8_t b) {
  switch (b) {
    case 0xC4:
    case 0xCD:
      return ACS_HLINE;
    case 0xB3:
    case 0xBA:
      return ACS_VLINE;
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6:
      return ACS_ULCORNER;
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7:
      return ACS_URCORNER;
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3:
      return ACS_LLCORNER;
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD:
      return ACS_LRCORNER;
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7:
      return ACS_LTEE;
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6:
      return ACS_RTEE;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2:
      return ACS_TTEE;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0:
      return ACS_BTEE;
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8:
      return ACS_PLUS;
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return ACS_CKBOARD;
    case 0xDB:
      return ACS_BLOCK;
    default:
      return 0;
  }
}

// The character's bytes in the locale's encoding (UTF-8).
std::string Utf8Bytes(char32_t c) {
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes.data(), static_cast<wchar_t>(c), &state);
  if (n == static_cast<std::size_t>(-1)) return "?";
  return std::string(bytes.data(), n);
}

Glyph GlyphFor(std::uint8_t b, bool utf8) {
  if (utf8) return Glyph{.bytes = Utf8Bytes(Cp437ToUnicode(b))};
  if (const chtype acs = AcsFor(b); acs != 0) {
    return Glyph{.bytes = std::string(1, static_cast<char>(acs & A_CHARTEXT)),
                 .alternate = (acs & A_ALTCHARSET) != 0};
  }
  return Glyph{.bytes = std::string(1, b >= 0x20 && b < 0x7F ? static_cast<char>(b) : ' ')};
}

// Writes all of `bytes` to the terminal; a terminal that has gone away loses them.
void WriteToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd fd{STDOUT_FILENO, POLLOUT, 0};
      poll(&fd, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term == nullptr ? std::string() : std::string(term);
}

// What the terminal needs to be usable again, for the fatal-signal handler.
std::string ResetSequence() {
  std::string reset;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    char* s = tigetstr(const_cast<char*>(cap));
    if (s != nullptr && s != reinterpret_cast<char*>(-1)) reset += s;
  }
  return reset + "\r\n";
}

}  // namespace

CursesTerminal::CursesTerminal(const Screen& screen, Clock& clock)
    : screen_(screen), clock_(clock) {}

std::unique_ptr<CursesTerminal> CursesTerminal::Open(const Screen& screen, Clock& clock,
                                                     std::string& error) {
  std::unique_ptr<CursesTerminal> terminal(new CursesTerminal(screen, clock));
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool CursesTerminal::Start(std::string& error) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "zn410 runs in a terminal: standard input and output must be a terminal.";
    return false;
  }
  const std::string term = TermName();
  int status = 0;
  if (term.empty() || setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    error = "zn410: the terminal type \"" + term +
            "\" is not known on this system. Try: TERM=xterm-256color zn410"
            " (or TERM=linux on the text console).";
    return false;
  }
  del_curterm(cur_term);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kDefaultEscDelayMs);
  if (newterm(term.c_str(), stdout, stdin) == nullptr) {
    error = "zn410: could not start the terminal \"" + term + "\".";
    return false;
  }
  family_ = FamilyOfTerm(term);
  utf8_ = LocaleIsUtf8();
  raw();  // Ctrl-C, Ctrl-Z and Ctrl-\ arrive as characters: nothing stops the program
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  SetUpColours();
  DefineExtraKeys();
  InstallFatalSignalReset(ResetSequence());
  refresh();  // curses' own start-up output goes out before the stream's
  stream_.emplace(TerminalCapabilities::FromTerminfo(), Style());
  return true;
}

CursesTerminal::~CursesTerminal() {
  if (stream_) {
    HandToCurses();
    attrset(A_NORMAL);
    erase();
    refresh();
  }
  endwin();
}

void CursesTerminal::SetUpColours() {
  monochrome_ = !has_colors() || std::getenv("NO_COLOR") != nullptr;
  if (monochrome_) return;
  start_color();
  colours_started_ = true;
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    colour_mode_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS > 64) {
    colour_mode_ = 8;
  } else {
    monochrome_ = true;
    return;
  }
}

CellStyle CursesTerminal::Style() const {
  CellStyle style{.colours = monochrome_ ? 0 : colour_mode_, .white_on_black = colours_started_};
  for (int b = 0; b < 256; ++b) {
    style.glyphs[static_cast<std::size_t>(b)] = GlyphFor(static_cast<std::uint8_t>(b), utf8_);
  }
  return style;
}

void CursesTerminal::DefineExtraKeys() {
  DefineExtraKeySequences(family_);
}

// Many terminals ignore the blink attribute, so blinking is done here: in the off half of the
// period a blinking cell shows only its background.
Cell CursesTerminal::Effective(Cell cell) const {
  if (AttrBlinks(cell.attr) && !blink_on_) cell.ch = ' ';
  return cell;
}

bool CursesTerminal::TooSmall() const {
  return LINES < kRows || COLS < kColumns;
}

// Curses draws from here on, from a terminal in the state it expects, and clears first: it has not
// seen what the stream drew.
void CursesTerminal::HandToCurses() {
  stream_->Release();
  Send();
  stream_->Forget();
  clearok(curscr, TRUE);
}

void CursesTerminal::Send() {
  WriteToTerminal(stream_->TakeOutput());
}

void CursesTerminal::ShowTooSmall() {
  if (!curses_draws_) HandToCurses();
  curses_draws_ = true;
  attrset(A_NORMAL);
  erase();
  mvprintw(0, 0, "zn410 needs a terminal of %d x %d.", kColumns, kRows);
  mvprintw(1, 0, "This one is %d x %d: please enlarge it.", COLS, LINES);
  refresh();
}

void CursesTerminal::Present(const Screen& screen) {
  blink_on_ = BlinkOn(clock_.Now());
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  TerminalStream::Cells cells;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      cells[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))] =
          Effective(screen.At(column, row));
    }
  }
  stream_->Update(cells, screen.cursor_column(), screen.cursor_row(),
                  screen.cursor_shape().Visible());
  Send();
  curses_draws_ = false;
}

void CursesTerminal::Beep() {
  beep();
}

// Curses has marked its screen to be drawn again; it must find nothing to draw when it next
// reads a key, so it clears now and the stream draws everything after it.
void CursesTerminal::HandleResize() {
  HandToCurses();
  erase();
  refresh();
  Present(screen_);
}

bool CursesTerminal::HasBlinkingCells() const {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (AttrBlinks(screen_.At(column, row).attr)) return true;
    }
  }
  return false;
}

// The blink phase follows the clock, so every present in a wait (a key wait or a timed message)
// shows the phase of its moment.
bool CursesTerminal::BlinkOn(TimePoint t) {
  return (t.time_since_epoch() / kBlinkHalfPeriod) % 2 == 0;
}

TimePoint CursesTerminal::NextBlinkChange(TimePoint t) {
  const auto periods = t.time_since_epoch() / kBlinkHalfPeriod + 1;
  return TimePoint(std::chrono::duration_cast<Duration>(kBlinkHalfPeriod * periods));
}

// One key from curses if one is waiting; resizes are handled here and never reach the caller.
std::optional<BiosKey> CursesTerminal::ReadPending() {
  if (!pending_.empty()) {
    const BiosKey key = pending_.front();
    pending_.pop_front();
    return key;
  }
  while (const std::optional<CursesInput> input = NextCursesInput(STDIN_FILENO)) {
    if (input->is_key_code && input->code == KEY_RESIZE) {
      HandleResize();
      continue;
    }
    const int code = static_cast<int>(input->code);
    if (auto key = MapCursesKey(code, input->is_key_code, family_)) return key;
  }
  return std::nullopt;
}

bool CursesTerminal::KeyAvailable() {
  if (TerminationRequested()) throw Terminated("termination requested");
  if (auto key = ReadPending()) {
    pending_.push_front(*key);
    return true;
  }
  return false;
}

std::optional<BiosKey> CursesTerminal::WaitKey(std::optional<TimePoint> deadline) {
  Present(screen_);
  for (;;) {
    if (TerminationRequested()) throw Terminated("termination requested");
    if (auto key = ReadPending()) return key;
    const TimePoint now = clock_.Now();
    if (deadline && now >= *deadline) return std::nullopt;
    const bool blinking = HasBlinkingCells();
    if (blinking && BlinkOn(now) != blink_on_) {
      Present(screen_);
      continue;
    }
    TimePoint wake = blinking ? NextBlinkChange(now) : now + std::chrono::hours(1);
    if (deadline && *deadline < wake) wake = *deadline;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminationFd(), POLLIN, 0}};
    poll(fds, TerminationFd() >= 0 ? 2 : 1, static_cast<int>(wait.count()));
  }
}

std::vector<BiosKey> CursesTerminal::Flush() {
  std::vector<BiosKey> dropped;
  while (const auto key = ReadPending()) {
    if (dropped.size() < kTypeAheadKeys) dropped.push_back(*key);
  }
  flushinp();
  return dropped;
}

}  // namespace zn::platform

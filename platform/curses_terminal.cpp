/*
 * Draws a grid of PC cells through curses and turns terminal input into BIOS keys. Start must
 * succeed before cells are drawn or keys read: it sets up curses, the colour mode and the key
 * family the rest depends on. Present redraws the cells that differ from shown_, or the whole grid
 * when force_redraw_ is set. WaitKey presents the screen, then alternates between reading keys and
 * sleeping in poll until input, a blink change, the deadline or a termination request. Curses
 * reports a resize as a key, so reading keys can itself redraw the screen.
 */
#include "platform/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminated.h"

// term.h defines macros with common names; none of them is wanted past this point.
#undef lines
#undef columns

namespace zn::platform {
namespace {

constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(530);
// How long curses waits after an Esc byte for the rest of a sequence; a lone Esc key is delayed by
// this much.
constexpr int kDefaultEscDelayMs = 25;

// PC colour numbers 0-7 in curses' (ANSI) order.
constexpr std::array<short, 8> kPcToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

// Without a UTF-8 locale, line characters fall back to the terminal's alternate character set;
// double lines have no ACS form and are drawn single.
chtype AcsFor(std::uint8_t b) {
  // The ACS_ names look up a table that curses fills at start-up, so this works only after
  // newterm. 0 means no such form, and DrawCell then chooses ASCII or a space.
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

// Judges the locale in force, so setlocale must have run before; a program starts in the "C"
// locale.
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
  // Built ahead of time because tigetstr must not be called from a signal handler. It returns null
  // for an absent capability and -1 for a name that is not a string capability; both are skipped.
  std::string reset;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    char* s = tigetstr(const_cast<char*>(cap));
    if (s != nullptr && s != reinterpret_cast<char*>(-1)) reset += s;
  }
  return reset + "\r\n";
}

}  // namespace

// Keeps references only: the screen and the clock must outlive this object.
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
  // With a status pointer setupterm returns an error; without one it would print its own message
  // and exit.
  if (term.empty() || setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    error = "zn410: the terminal type \"" + term +
            "\" is not known on this system. Try: TERM=xterm-256color zn410"
            " (or TERM=linux on the text console).";
    return false;
  }
  // That terminal was only a probe of the name; newterm sets up its own.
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
  // Reads return at once with ERR when no key waits; the sleeping is done by poll in WaitKey.
  nodelay(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  SetUpColours();
  DefineExtraKeys();
  InstallFatalSignalReset(ResetSequence());
  return true;
}

CursesTerminal::~CursesTerminal() {
  // All drawing comes before endwin, since a refresh after it would put the terminal back into
  // curses mode.
  curs_set(1);
  attrset(A_NORMAL);
  erase();
  refresh();
  endwin();
}

void CursesTerminal::SetUpColours() {
  monochrome_ = !has_colors() || std::getenv("NO_COLOR") != nullptr;
  if (monochrome_) return;
  start_color();
  // Pair 0 is reserved by curses, so the 16 x 8 = 128 combinations take pairs 1 to 128 and
  // COLOR_PAIRS must exceed 128; with 8 foregrounds it must exceed 64.
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    colour_mode_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS > 64) {
    colour_mode_ = 8;
  } else {
    monochrome_ = true;
    return;
  }
  const int foregrounds = colour_mode_;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const short curses_fg = static_cast<short>(kPcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
      init_pair(static_cast<short>(1 + bg * foregrounds + fg), curses_fg, kPcToCurses[bg]);
    }
  }
}

void CursesTerminal::DefineExtraKeys() {
  DefineExtraKeySequences(family_);
}

// Must match the numbering in SetUpColours. Foreground 14 on background 1 is pair 1 + 16 + 14 = 31
// with 16 colours, and 1 + 8 + 6 = 15 with 8, where DrawCell adds bold for the lost intensity.
int CursesTerminal::PairFor(std::uint8_t attr) const {
  const int bg = AttrBackground(attr);
  const int fg = AttrForeground(attr);
  if (colour_mode_ == 16) return 1 + bg * 16 + fg;
  return 1 + bg * 8 + (fg & 7);
}

// Many terminals ignore the blink attribute, so blinking is done here: in the off half of the
// period a blinking cell shows only its background.
Cell CursesTerminal::Effective(Cell cell) const {
  if (AttrBlinks(cell.attr) && !blink_on_) cell.ch = ' ';
  return cell;
}

void CursesTerminal::DrawCell(int column, int row, Cell cell) {
  const std::uint8_t attr = cell.attr;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (monochrome_) {
    // Foreground 0 on background 7 is reversed; foreground 7 on background 1 is not, as 1 < 7.
    if (AttrBackground(attr) != 0 && AttrBackground(attr) >= (AttrForeground(attr) & 7)) {
      attrs |= A_REVERSE;
    }
    if ((attr & 0x08) != 0) attrs |= A_BOLD;
  } else {
    pair = static_cast<short>(PairFor(attr));
    if (colour_mode_ == 8 && (attr & 0x08) != 0) attrs |= A_BOLD;
  }
  if (!utf8_) {
    const chtype acs = AcsFor(cell.ch);
    chtype ch = acs != 0 ? acs : (cell.ch >= 0x20 && cell.ch < 0x7F ? cell.ch : ' ');
    mvaddch(row - 1, column - 1, ch | attrs | COLOR_PAIR(pair));
    return;
  }
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &cc);
}

bool CursesTerminal::TooSmall() const {
  return LINES < kRows || COLS < kColumns;
}

void CursesTerminal::ShowTooSmall() {
  attrset(A_NORMAL);
  erase();
  mvprintw(0, 0, "zn410 needs a terminal of %d x %d.", kColumns, kRows);
  mvprintw(1, 0, "This one is %d x %d: please enlarge it.", COLS, LINES);
  refresh();
}

void CursesTerminal::Present(const Screen& screen) {
  // Fixed once per present, so all cells share one phase and WaitKey can tell when it is out of
  // date.
  blink_on_ = BlinkOn(clock_.Now());
  if (TooSmall()) {
    ShowTooSmall();
    // The notice has replaced the cells, so shown_ no longer describes the terminal.
    force_redraw_ = true;
    return;
  }
  // Makes the next refresh repaint everything instead of relying on what curses remembers of the
  // terminal.
  if (force_redraw_) clearok(curscr, TRUE);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = Effective(screen.At(column, row));
      Cell& shown = shown_[(row - 1) * kColumns + (column - 1)];
      if (!force_redraw_ && cell == shown) continue;
      shown = cell;
      DrawCell(column, row, cell);
    }
  }
  force_redraw_ = false;
  const CursorShape shape = screen.cursor_shape();
  if (shown_cursor_ != shape) {
    curs_set(shape.Visible() ? 1 : 0);
    shown_cursor_ = shape;
  }
  // Comes after the cells because drawing each one moves the curses cursor.
  move(screen.cursor_row() - 1, screen.cursor_column() - 1);
  refresh();
}

void CursesTerminal::Beep() {
  beep();
}

void CursesTerminal::HandleResize() {
  force_redraw_ = true;
  // Empty differs from any shape, so Present sets the cursor visibility again.
  shown_cursor_.reset();
  erase();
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
  // At 1000 ms, 1000 / 530 = 1 is odd: off. At 1100 ms it is 2: on.
  return (t.time_since_epoch() / kBlinkHalfPeriod) % 2 == 0;
}

TimePoint CursesTerminal::NextBlinkChange(TimePoint t) {
  // The result is later than t: 1000 ms gives period 2, which starts at 1060 ms.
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
  for (;;) {
    wint_t code = 0;
    // An invalid multibyte sequence gives ERR too, with the keys typed after it still queued in
    // curses, where no poll of the terminal would see them: only a second ERR means none waits.
    int kind = wget_wch(stdscr, &code);
    if (kind == ERR) kind = wget_wch(stdscr, &code);
    if (kind == ERR) return std::nullopt;
    const bool is_key_code = kind == KEY_CODE_YES;
    if (is_key_code && code == KEY_RESIZE) {
      HandleResize();
      continue;
    }
    // A key with no PC equivalent is dropped and the loop reads on, so nullopt means the queue is
    // empty.
    if (auto key = MapCursesKey(static_cast<int>(code), is_key_code, family_)) return key;
  }
}

bool CursesTerminal::KeyAvailable() {
  if (TerminationRequested()) throw Terminated("termination requested");
  if (auto key = ReadPending()) {
    // Looking consumed the key, so it goes back to the front for the next read to return first.
    pending_.push_front(*key);
    return true;
  }
  return false;
}

std::optional<BiosKey> CursesTerminal::WaitKey(std::optional<TimePoint> deadline) {
  Present(screen_);
  for (;;) {
    if (TerminationRequested()) throw Terminated("termination requested");
    // Read before the deadline test, so a key already typed is returned even when the deadline has
    // passed.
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
    // Rounded up: 0.4 ms cut to 0 would make the loop spin until the moment came.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminationFd(), POLLIN, 0}};
    // The result is not needed, as the loop checks everything again. A negative termination
    // descriptor is left out by passing a count of 1.
    poll(fds, TerminationFd() >= 0 ? 2 : 1, static_cast<int>(wait.count()));
  }
}

void CursesTerminal::Flush() {
  // Keys can wait in two places: those KeyAvailable put back, and those still in the input queue.
  pending_.clear();
  flushinp();
}

}  // namespace zn::platform

#include "platform/curses/curses_terminal_stream.h"

#include <curses.h>
#include <term.h>

// term.h defines macros with common names; none of them is wanted past this point.
#undef lines
#undef columns

#include <algorithm>
#include <string_view>
#include <utility>

namespace zn::platform {
namespace {

// PC colour numbers 0-7 in the terminal's (ANSI) order.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBrightOffset = 8;
constexpr int kBlack = 0;
constexpr int kWhite = 7;
constexpr std::uint8_t kIntensity = 0x08;
constexpr std::uint8_t kCursesNormal = 0x07;
constexpr int kLastColumn = kColumns - 1;
constexpr int kLastRow = kRows - 1;
// Rewriting a few unchanged cells is often shorter than a cursor movement over them.
constexpr int kMaxRewrite = 6;

// Padding ("$<5>") is for terminals on slow serial lines; the output goes to a terminal emulator
// or the console, so it is dropped rather than sent as delay characters.
std::string WithoutPadding(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    const std::size_t at = s.find("$<");
    const std::size_t close = at == std::string_view::npos ? at : s.find('>', at);
    if (close == std::string_view::npos) {
      out += s;
      break;
    }
    out += s.substr(0, at);
    s.remove_prefix(close + 1);
  }
  return out;
}

std::string StringCapability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

bool FlagCapability(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

int Index(int column, int row) {
  return row * kColumns + column;
}

}  // namespace

TerminalCapabilities TerminalCapabilities::FromTerminfo() {
  return TerminalCapabilities{
      .cup = StringCapability("cup"),
      .hpa = StringCapability("hpa"),
      .cuf = StringCapability("cuf"),
      .cub1 = StringCapability("cub1"),
      .vpa = StringCapability("vpa"),
      .clear = StringCapability("clear"),
      .el = StringCapability("el"),
      .ech = StringCapability("ech"),
      .sgr0 = StringCapability("sgr0"),
      .bold = StringCapability("bold"),
      .rev = StringCapability("rev"),
      .setaf = StringCapability("setaf"),
      .setab = StringCapability("setab"),
      .smacs = StringCapability("smacs"),
      .rmacs = StringCapability("rmacs"),
      .civis = StringCapability("civis"),
      .cnorm = StringCapability("cnorm"),
      .rmam = StringCapability("rmam"),
      .smam = StringCapability("smam"),
      .bce = FlagCapability("bce"),
      .am = FlagCapability("am"),
      .xenl = FlagCapability("xenl"),
  };
}

TerminalStream::TerminalStream(TerminalCapabilities caps, CellStyle style)
    : caps_(std::move(caps)),
      style_(std::move(style)),
      uses_alternate_(std::ranges::any_of(style_.glyphs, &Glyph::alternate)) {}

TerminalStream::Pen TerminalStream::PenOf(Cell cell) const {
  const int fg = AttrForeground(cell.attr);
  const int bg = AttrBackground(cell.attr);
  const bool intense = (cell.attr & kIntensity) != 0;
  switch (style_.colours) {
    case 16:
      return Pen{.fg = kPcToAnsi[fg & 7] + (intense ? kBrightOffset : 0), .bg = kPcToAnsi[bg]};
    case 8:
      return Pen{.fg = kPcToAnsi[fg & 7], .bg = kPcToAnsi[bg], .bold = intense};
    default:
      return Pen{.fg = style_.white_on_black ? kWhite : -1,
                 .bg = style_.white_on_black ? kBlack : -1,
                 .bold = intense,
                 .reverse = bg != 0 && bg >= (fg & 7)};
  }
}

bool TerminalStream::IsBlank(Cell cell) const {
  return style_.glyphs[cell.ch] == Glyph{};
}

// A blank shows only its background (and reverse): its foreground and intensity do not matter.
bool TerminalStream::LooksSame(Cell a, Cell b) const {
  if (a == b) return true;
  const Pen pa = PenOf(a);
  const Pen pb = PenOf(b);
  if (IsBlank(a) && IsBlank(b)) return pa.bg == pb.bg && pa.reverse == pb.reverse;
  return pa == pb && style_.glyphs[a.ch] == style_.glyphs[b.ch];
}

bool TerminalStream::PenShows(const Pen& pen, Cell cell) const {
  const Pen want = PenOf(cell);
  if (IsBlank(cell)) return pen.bg == want.bg && pen.reverse == want.reverse;
  return pen == want;
}

// Erasing gives blanks of the current background where the terminal has bce, of its own
// background elsewhere.
bool TerminalStream::Erasable(Cell cell) const {
  if (!IsBlank(cell)) return false;
  const Pen pen = PenOf(cell);
  return !pen.reverse && (caps_.bce || pen.bg < 0);
}

bool TerminalStream::NeedsWrite(const Cells& cells, int index) const {
  const auto& shown = shown_[static_cast<std::size_t>(index)];
  return !shown || !LooksSame(*shown, cells[static_cast<std::size_t>(index)]);
}

void TerminalStream::Update(const Cells& cells, int column, int row, bool show_cursor) {
  if (cursor_visible_ != show_cursor && !show_cursor) {
    Put(caps_.civis);
    cursor_visible_ = false;
  }
  ClearIfUnknown(cells);
  for (int r = 0; r < kRows; ++r) DrawRow(cells, r);
  // A hidden cursor may stay wherever the last cell left it.
  const Position cursor{std::clamp(column, 1, kColumns) - 1, std::clamp(row, 1, kRows) - 1};
  if (show_cursor) MoveTo(cursor);
  if (cursor_visible_ != show_cursor) {
    Put(caps_.cnorm);
    cursor_visible_ = show_cursor;
  }
}

// After Forget: clear the screen to its commonest background, so only the other cells are sent.
void TerminalStream::ClearIfUnknown(const Cells& cells) {
  if (shown_[0] || caps_.clear.empty()) return;
  std::array<int, 256> counts{};
  std::optional<Cell> commonest;
  for (Cell cell : cells) {
    if (!Erasable(cell)) continue;
    const int n = ++counts[cell.attr];
    if (!commonest || n > counts[commonest->attr]) commonest = cell;
  }
  if (!commonest) return;
  SetPen(*commonest);
  Put(caps_.clear);
  cursor_ = Position{0, 0};
  shown_.fill(*commonest);
}

void TerminalStream::DrawRow(const Cells& cells, int row) {
  int column = 0;
  while (column < kColumns) {
    if (!NeedsWrite(cells, Index(column, row))) {
      ++column;
      continue;
    }
    if (TryEraseToEnd(cells, row, column)) return;
    if (const int erased = TryEraseRun(cells, row, column); erased > 0) {
      column += erased;
      continue;
    }
    WriteCell(cells[static_cast<std::size_t>(Index(column, row))], Position{column, row});
    shown_[static_cast<std::size_t>(Index(column, row))] =
        cells[static_cast<std::size_t>(Index(column, row))];
    ++column;
  }
}

// The rest of the row is one background's blanks, several of them to be written: clear it.
bool TerminalStream::TryEraseToEnd(const Cells& cells, int row, int column) {
  if (caps_.el.empty()) return false;
  const Cell first = cells[static_cast<std::size_t>(Index(column, row))];
  if (!Erasable(first)) return false;
  int to_write = 0;
  for (int c = column; c < kColumns; ++c) {
    const Cell cell = cells[static_cast<std::size_t>(Index(c, row))];
    if (!LooksSame(cell, first)) return false;
    if (NeedsWrite(cells, Index(c, row))) ++to_write;
  }
  if (to_write <= static_cast<int>(caps_.el.size())) return false;
  MoveTo(Position{column, row});
  SetPen(first);
  Put(caps_.el);
  for (int c = column; c < kColumns; ++c) {
    shown_[static_cast<std::size_t>(Index(c, row))] =
        cells[static_cast<std::size_t>(Index(c, row))];
  }
  return true;
}

// A run of one background's blanks, long enough that erasing and moving past it is shorter.
int TerminalStream::TryEraseRun(const Cells& cells, int row, int column) {
  if (caps_.ech.empty()) return 0;
  const Cell first = cells[static_cast<std::size_t>(Index(column, row))];
  if (!Erasable(first)) return 0;
  int end = column;
  while (end < kColumns && NeedsWrite(cells, Index(end, row)) &&
         LooksSame(cells[static_cast<std::size_t>(Index(end, row))], first)) {
    ++end;
  }
  const int run = end - column;
  const std::size_t cost = Param(caps_.ech, run).size() + Param(caps_.cup, row, end).size();
  if (static_cast<std::size_t>(run) <= cost) return 0;
  MoveTo(Position{column, row});
  SetPen(first);
  PutParam(caps_.ech, run);
  for (int c = column; c < end; ++c) {
    shown_[static_cast<std::size_t>(Index(c, row))] =
        cells[static_cast<std::size_t>(Index(c, row))];
  }
  return run;
}

void TerminalStream::WriteCell(Cell cell, Position at) {
  const bool last_cell = at.column == kLastColumn && at.row == kLastRow;
  // Without the newline glitch the bottom-right cell would scroll the screen, unless the
  // margins can be switched off for it.
  const bool margins_off = last_cell && caps_.am && !caps_.xenl;
  if (margins_off && (caps_.rmam.empty() || caps_.smam.empty())) return;
  MoveTo(at);
  SetPen(cell);
  const Glyph& glyph = style_.glyphs[cell.ch];
  SetAlternate(glyph.alternate);
  if (margins_off) Put(caps_.rmam);
  out_ += glyph.bytes;
  if (margins_off) Put(caps_.smam);
  // Past the last column the cursor waits to wrap, differently on each terminal.
  if (at.column == kLastColumn) {
    cursor_.reset();
  } else {
    cursor_ = Position{at.column + 1, at.row};
  }
}

// The shortest way there: a cursor address, a column address, a move right, or writing again the
// few cells in between when the current attributes already show them.
void TerminalStream::MoveTo(Position target) {
  if (cursor_ == target) return;
  std::string best = Param(caps_.cup, target.row, target.column);
  if (cursor_ && cursor_->column == target.column && !caps_.vpa.empty()) {
    if (std::string s = Param(caps_.vpa, target.row); s.size() < best.size()) best = std::move(s);
  }
  if (cursor_ && cursor_->row == target.row) {
    for (const std::string& cap : {caps_.hpa}) {
      if (cap.empty()) continue;
      std::string s = Param(cap, target.column);
      if (s.size() < best.size()) best = std::move(s);
    }
    const int gap = target.column - cursor_->column;
    if (gap < 0 && -gap <= kMaxRewrite && !caps_.cub1.empty()) {
      std::string s;
      for (int k = 0; k < -gap; ++k) s += caps_.cub1;
      if (s.size() < best.size()) best = std::move(s);
    }
    if (gap > 0 && !caps_.cuf.empty()) {
      std::string s = Param(caps_.cuf, gap);
      if (s.size() < best.size()) best = std::move(s);
    }
    if (gap > 0 && gap <= kMaxRewrite) {
      if (auto again = Rewrite(target.row, cursor_->column, target.column);
          again && again->size() < best.size()) {
        best = std::move(*again);
      }
    }
  }
  out_ += best;
  cursor_ = target;
}

// The bytes that write cells [from, to) of a row again as they are shown, when the current
// attributes and character set already show them.
std::optional<std::string> TerminalStream::Rewrite(int row, int from, int to) const {
  if (!pen_) return std::nullopt;
  std::string again;
  for (int c = from; c < to; ++c) {
    const auto& shown = shown_[static_cast<std::size_t>(Index(c, row))];
    if (!shown || !PenShows(*pen_, *shown)) return std::nullopt;
    const Glyph& glyph = style_.glyphs[shown->ch];
    if (glyph.alternate != alternate_.value_or(false)) return std::nullopt;
    if (!alternate_ && uses_alternate_) return std::nullopt;
    again += glyph.bytes;
  }
  return again;
}

void TerminalStream::SetPen(Cell cell) {
  const Pen want = PenOf(cell);
  const bool blank = IsBlank(cell);
  if (!pen_ || (pen_->bold && !want.bold && !blank) || (pen_->reverse && !want.reverse)) {
    ExitAttributes();
  }
  Pen& pen = *pen_;
  if (want.bold && !pen.bold && !blank) {
    Put(caps_.bold);
    pen.bold = true;
  }
  if (want.reverse && !pen.reverse) {
    Put(caps_.rev);
    pen.reverse = true;
  }
  if (want.fg >= 0 && want.fg != pen.fg && !blank) {
    PutParam(caps_.setaf, want.fg);
    pen.fg = want.fg;
  }
  if (want.bg >= 0 && want.bg != pen.bg) {
    PutParam(caps_.setab, want.bg);
    pen.bg = want.bg;
  }
}

void TerminalStream::SetAlternate(bool on) {
  if (alternate_ == on || (!on && !uses_alternate_)) return;
  Put(on ? caps_.smacs : caps_.rmacs);
  alternate_ = on;
}

// sgr0 leaves the terminal's own colours; where it also ends the alternate set (xterm's does),
// that is known too.
void TerminalStream::ExitAttributes() {
  Put(caps_.sgr0);
  pen_ = Pen{};
  if (!caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos) {
    alternate_ = false;
  } else if (alternate_ == true) {
    alternate_.reset();
  }
}

void TerminalStream::Forget() {
  shown_.fill(std::nullopt);
  pen_.reset();
  alternate_.reset();
  cursor_.reset();
  cursor_visible_.reset();
}

// Curses takes its normal attributes to be colour pair 0, white on black, where there are colours.
void TerminalStream::Release() {
  ExitAttributes();
  if (uses_alternate_ && alternate_ != false) {
    Put(caps_.rmacs);
    alternate_ = false;
  }
  if (style_.colours != 0 || style_.white_on_black) SetPen(Cell{'x', kCursesNormal});
  Put(caps_.cnorm);
  cursor_visible_ = true;
}

std::string TerminalStream::TakeOutput() {
  return std::exchange(out_, {});
}

void TerminalStream::Put(const std::string& capability) {
  out_ += capability;
}

void TerminalStream::PutParam(const std::string& capability, int a, int b) {
  if (capability.empty()) return;
  if (const char* s = tiparm(capability.c_str(), a, b); s != nullptr) out_ += WithoutPadding(s);
}

std::string TerminalStream::Param(const std::string& capability, int a, int b) const {
  const char* s = capability.empty() ? nullptr : tiparm(capability.c_str(), a, b);
  return s == nullptr ? std::string(kColumns, ' ') : WithoutPadding(s);  // never the shortest
}

}  // namespace zn::platform

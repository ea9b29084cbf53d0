/*
 * Checks how key codes read through curses become BIOS key pairs, and that the CP437 table and its
 * reverse agree. Most tests are plain lookups that need no terminal. One opens a curses screen per
 * terminal type, binds the extra escape sequences, asks curses which code each one now gives, and
 * feeds that code to the same mapping. The terminal family derived from the terminal type joins
 * these steps, because it decides what a function key code means.
 */
#include "platform/curses/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/cp437.h"

namespace zn::platform {
namespace {

TEST(KeyMapTest, CursesCodesBecomeBiosPairs) {
  struct Case {
    int code;
    // Separates two number spaces: true for one of curses' own key codes, false for a character
    // code. 0x7F with false is the DEL character, not a key number.
    bool is_key;
    TerminalFamily family;
    std::optional<BiosKey> key;
  };
  const auto xterm = TerminalFamily::kXtermLike;
  const auto console = TerminalFamily::kLinuxConsole;
  // KEY_F(11) stands here under both families, since the code alone does not settle the key. For
  // xterm the shifted range is 13 to 22, so F13 is 13 - 12 = Shift-F1 and F23 falls outside it. On
  // the Linux console it is 11 to 20, so F20 is 20 - 10 = Shift-F10.
  const Case cases[] = {
      {KEY_F(1), true, xterm, FunctionKey(1)},
      {KEY_F(10), true, xterm, FunctionKey(10)},
      {KEY_F(13), true, xterm, ShiftFunctionKey(1)},  // xterm: Shift-F1 is F13
      {KEY_F(22), true, xterm, ShiftFunctionKey(10)},
      {KEY_F(11), true, xterm, Extended(scan::kF11)},
      {KEY_F(11), true, console, ShiftFunctionKey(1)},  // Linux console: Shift-F1 is F11
      {KEY_F(20), true, console, ShiftFunctionKey(10)},
      {KEY_F(23), true, xterm, std::nullopt},
      {ShiftedFunctionCode(1), true, console, ShiftFunctionKey(1)},  // ESC [ 1 ; 2 P anywhere
      {ShiftedFunctionCode(10), true, xterm, ShiftFunctionKey(10)},
      {KEY_BTAB, true, xterm, kKeyShiftTab},
      {KEY_UP, true, xterm, kKeyUp},
      {KEY_HOME, true, xterm, kKeyHome},
      {KEY_PPAGE, true, xterm, kKeyPgUp},
      {KEY_NPAGE, true, xterm, kKeyPgDn},
      {KEY_IC, true, xterm, kKeyIns},
      {KEY_DC, true, xterm, kKeyDel},
      {KEY_BACKSPACE, true, xterm, kKeyBackspace},
      {KEY_ENTER, true, xterm, kKeyEnter},
      {KEY_MOUSE, true, xterm, std::nullopt},
      {'\r', false, xterm, kKeyEnter},
      {'\n', false, xterm, kKeyEnter},
      {'\t', false, xterm, kKeyTab},
      {0x1B, false, xterm, kKeyEsc},
      {0x7F, false, xterm, kKeyBackspace},
      {0x08, false, xterm, kKeyBackspace},
      {'a', false, xterm, CharKey('a')},
      {0x03, false, xterm, CharKey('\x03')},     // Ctrl-C is a plain character, not a signal
      {0x00E9, false, xterm, BiosKey{0x82, 0}},  // é is CP437 82h
      {0x4E00, false, xterm, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapCursesKey(c.code, c.is_key, c.family), c.key) << c.code;
  }
}

TEST(KeyMapTest, FamilyByTerm) {
  EXPECT_EQ(FamilyOfTerm("linux"), TerminalFamily::kLinuxConsole);
  // A suffix after "linux" must not change the family, or the console's shifted function keys
  // would be read by xterm's numbering.
  EXPECT_EQ(FamilyOfTerm("linux-16color"), TerminalFamily::kLinuxConsole);
  EXPECT_EQ(FamilyOfTerm("xterm-256color"), TerminalFamily::kXtermLike);
  EXPECT_EQ(FamilyOfTerm("screen-256color"), TerminalFamily::kXtermLike);
}

TEST(KeyMapTest, ExtraSequencesAreEscapeSequencesWithoutDuplicates) {
  std::set<std::string> seen;
  for (const auto& extra : ExtraKeySequences()) {
    const std::string seq = extra.sequence;
    // A sequence of Esc alone could not be told from the Esc key itself, so at least one more byte
    // is required.
    EXPECT_GE(seq.size(), 2u);
    EXPECT_EQ(seq[0], '\033') << seq;
    EXPECT_TRUE(seen.insert(seq).second) << "duplicate " << seq.substr(1);
  }
  EXPECT_TRUE(seen.count("\033[1;2P"));  // Shift-F1 as screen-256color passes it through
}

// Under each terminal type, every extra sequence reads as a key once they are defined: one that
// terminfo binds to a code of its own (the Linux console's kcbt2 for Esc [ Z) is taken over.
TEST(KeyMapTest, EveryExtraSequenceReadsAsAKeyOnEveryTerminal) {
  for (const char* term : {"xterm-256color", "linux", "screen", "vt100"}) {
    // newterm works on the streams it is given, so the null device lets this run without a real
    // terminal. No key is ever read; the bindings are only looked up.
    std::FILE* in = std::fopen("/dev/null", "r");
    std::FILE* out = std::fopen("/dev/null", "w");
    SCREEN* screen = newterm(term, out, in);
    ASSERT_NE(screen, nullptr) << term;
    set_term(screen);
    keypad(stdscr, TRUE);  // as the terminal does: terminfo's keys are bound from here on
    const TerminalFamily family = FamilyOfTerm(term);
    DefineExtraKeySequences(family);
    for (const auto& extra : ExtraKeySequences()) {
      // curses answers 0 for a sequence bound to nothing and -1 for one that is only the start of
      // a longer binding. The code is printed on failure to tell these cases from a code the
      // mapping does not know.
      const int bound = key_defined(extra.sequence);
      EXPECT_TRUE(MapCursesKey(bound, true, family).has_value())
          << term << " " << (extra.sequence + 1) << " gives code " << bound;
    }
    EXPECT_EQ(MapCursesKey(key_defined("\033[Z"), true, family), kKeyShiftTab) << term;
    // The order matters: the screen still writes to its output stream when it ends, so both
    // streams are closed only after it is deleted.
    endwin();
    delscreen(screen);
    std::fclose(in);
    std::fclose(out);
  }
}

TEST(Cp437Test, BoxCharactersAndRoundTrip) {
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'\u2554');
  EXPECT_EQ(Cp437ToUnicode(0xCD), U'\u2550');
  EXPECT_EQ(Cp437ToUnicode(0xC4), U'\u2500');
  EXPECT_EQ(Cp437ToUnicode(0xB3), U'\u2502');
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(Cp437ToUnicode('A'), U'A');
  // The reverse lookup depends on distinct glyphs: if two bytes shared one, only one of them could
  // survive the round trip. Byte 0 reads as a space, as 0x20 does, so the loop covers just the
  // upper half.
  std::set<char32_t> glyphs;
  // The counter is an int because an eight-bit one would wrap from 0xFF to 0 and the loop would
  // never end.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(glyphs.insert(u).second) << b;
    EXPECT_EQ(UnicodeToCp437(u), static_cast<std::uint8_t>(b)) << b;
  }
}

}  // namespace
}  // namespace zn::platform

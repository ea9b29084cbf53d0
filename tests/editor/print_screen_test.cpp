// F5 PRINT SCREEN on the editor screens: the body as it stands, under a header with the radio.
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "editor/head_type_screen.h"
#include "editor/mode_screen.h"
#include "editor/radio_wide_screen.h"
#include "editor_fixture.h"
#include "support/paths.h"

namespace zn::editor {
namespace {

class PrintScreenTest : public EditorTest {
 protected:
  // The members are built before this body runs, even dir_, which is declared further down, so the
  // print can be sent to a file inside it.
  PrintScreenTest() {
    LoadCodeplug(kUhfAdvanced);
    rs.print.destination = (dir_ / "LPT1.TXT").string();
  }
  // Gives an empty string when nothing was printed, since reading from a file that did not open
  // yields no characters.
  std::string Printed() const {
    std::ifstream in(dir_ / "LPT1.TXT");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  testing::TempDir dir_;
};

TEST_F(PrintScreenTest, F5PrintsTheBodyUnderAHeaderWithTheRadio) {
  const struct {
    std::string name;
    shell::MenuId menu_id;
    shell::KeyBarSet set;
    std::function<void(shell::RunState&, codeplug::CodeplugImage&)> screen;
    // Set where F2 has to be queued ahead of F5, because a box comes before the screen's own keys
    // are taken.
    bool box_first;
    std::string body_line;
  } cases[] = {
      {"radio-wide", shell::kChangeViewMenuId, shell::keybar::change_view::kRadioWide,
       [](auto& r, auto& i) { RadioWideScreen(r, i, shell::KeyBarSet{2}); }, false,
       "TIME OUT TIMER (seconds)...."},
      {"mode", shell::kChangeViewMenuId, shell::keybar::change_view::kMode,
       [](auto& r, auto& i) { ModeScreen(r, i, shell::KeyBarSet{2}); }, false,
       "Rx FREQUENCY............450.0250"},
      {"head type", shell::kServiceMenuId, shell::keybar::service::kHeadType,
       [](auto& r, auto& i) { HeadTypeScreen(r, i, nullptr, shell::KeyBarSet{2}); }, true,
       "CONTROL HEAD TYPE...............ADVANCED"},
  };
  for (const auto& c : cases) {
    // Clears the output of the case before, so a screen that prints nothing cannot pass on old
    // text.
    std::filesystem::remove(dir_ / "LPT1.TXT");
    rs.menu_id = c.menu_id;
    rs.screen_tag.clear();
    if (c.box_first) PressF(2);
    PressF(5);
    // The print looks for F10 while it runs; the Tab after it finds the screen's own key bar.
    keys.Wait(std::chrono::seconds(30)).Press(kKeyTab).Then([&] {
      EXPECT_EQ(rs.key_bar_set, c.set) << c.name;
    });
    // Queued before the screen runs, like the keys above; it ends the screen, so that the call
    // below returns and the file can be read.
    PressF(10);
    c.screen(rs, image);
    const std::string printed = Printed();
    EXPECT_NE(printed.find("SCREEN PRINT UTILITY"), std::string::npos) << c.name;
    EXPECT_NE(printed.find("Model:    V58QRN5SC8_W"), std::string::npos) << c.name;
    EXPECT_NE(printed.find(c.body_line), std::string::npos) << c.name << "\n" << printed;
    // An ASSERT because back() on an empty string is undefined; it leaves the test at once, with
    // the remaining cases not run.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\f') << c.name;
  }
}

}  // namespace
}  // namespace zn::editor

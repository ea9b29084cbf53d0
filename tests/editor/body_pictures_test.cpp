// The editor screens' bodies as they first stand, against their pictures (tests/editor/pictures).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "editor/head_type_screen.h"
#include "editor/mode_screen.h"
#include "editor/mtq_screen.h"
#include "editor/radio_wide_screen.h"
#include "editor_fixture.h"
#include "support/body_picture.h"

namespace zn::editor {
namespace {

class BodyPicturesTest : public EditorTest {};

TEST_F(BodyPicturesTest, EachScreenFirstDrawsItsPicture) {
  // The head type screen must be given a way to program the radio. This one does nothing, since
  // the script never presses F8.
  const ProgramRadio no_program = [](shell::RunState&, codeplug::CodeplugImage&, shell::KeyBarSet) {
  };
  const struct {
    std::string name;
    shell::MenuId menu_id;
    bool box_first;  // the screen opens with a box that F2 answers
    std::function<void(shell::RunState&, codeplug::CodeplugImage&)> screen;
  } cases[] = {
      {"radio_wide", shell::kChangeViewMenuId, false,
       [](auto& r, auto& i) { RadioWideScreen(r, i, shell::keybar::change_view::kMenu); }},
      {"mode", shell::kChangeViewMenuId, false,
       [](auto& r, auto& i) { ModeScreen(r, i, shell::keybar::change_view::kMenu); }},
      {"mtq", shell::kChangeViewMenuId, false,
       [](auto& r, auto& i) { MtqScreen(r, i, shell::keybar::change_view::kRadioWide); }},
      {"head_type", shell::kServiceMenuId, true,
       [&](auto& r, auto& i) { HeadTypeScreen(r, i, no_program, shell::keybar::service::kMenu); }},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    // Set after the load, which replaces the whole image, and before the screen draws from it.
    image.radio_wide.mtq = 1;
    image.radio_wide.mtq_enabled.fill(1);
    rs.menu_id = c.menu_id;
    // The script is used up in order, so the box's answer must come ahead of the picture check.
    if (c.box_first) PressF(2);
    // Runs inside c.screen below, once the script reaches it. The F10 after it lets the screen
    // return, so the loop can go on to the next case.
    keys.Then([&] { testing::ExpectBodyPicture(screen, "editor", c.name); });
    PressF(10);
    c.screen(rs, image);
  }
}

}  // namespace
}  // namespace zn::editor

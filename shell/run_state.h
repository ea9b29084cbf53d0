// The one global state of the running program, passed by reference to every menu and screen.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/error_messages.h"
#include "shell/key_code.h"
#include "shell/keyed_watch.h"
#include "shell/link_services.h"
#include "shell/print_state.h"
#include "shell/setup_config.h"
#include "shell/tty.h"

namespace zn::shell {

enum CodeplugState : int {
  NoCodeplug = 1,
  CodeplugUnchanged = 2,
  CodeplugChanged = 3,
};

// The eleven texts of the menu being shown: the title, then F1 to F10.
struct MenuScreen {
  std::string title;
  std::array<std::string, 10> lines;
};

struct RunState {
  RunState(platform::Screen& screen, platform::Display& display, platform::Keyboard& keyboard,
           platform::Clock& clock)
      : screen(screen), display(display), keyboard(keyboard), clock(clock), tty(screen) {}
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // The devices the program draws on, reads from and times with.
  platform::Screen& screen;
  platform::Display& display;
  platform::Keyboard& keyboard;
  platform::Clock& clock;
  Tty tty;

  std::string product_name = "Corvanta";
  std::string software_version;
  std::string build_date;
  std::string model_number;
  std::string model_description = "Corvanta";
  std::string radio_serial;
  std::string radio_software_version;

  CodeplugState codeplug_state = NoCodeplug;
  bool link_unavailable = false;
  // The current key: written by the field-screen engine and the menu runner alone; a screen
  // returns what its key did (KeyDone) instead.
  KeyCode key = KeyRedraw;
  MenuId menu_id = kMainMenuId;
  KeyBarSet key_bar_set{};
  std::string screen_tag;
  std::array<std::string, 2> prompt_lines;
  std::array<std::string, 2> status_lines;

  SetupConfig config;
  // The program's files (tests give it a fault hook).
  platform::FileIo files;
  // The radio link's port services; the program sets it at start-up, tests as they need.
  LinkServices* link = &no_link;
  ErrorMessages errors;
  MenuScreen menu;

  // While a help screen is up, the topic of the enclosing menu; none otherwise.
  Topic help_home_topic = topic::kNone;
  // Where the help file is read from; empty: ZN410.HLP as the data folders give it.
  std::filesystem::path help_file;
  // The printer layer's job in progress.
  PrintState print;

  std::uint16_t read_block_divisor = 8;
  std::uint16_t program_block_divisor = 8;

  // The edit time-out: once armed, it ends the line editor with KeyTimeout when this deadline
  // passes, whatever happened in between.
  std::optional<platform::TimePoint> edit_deadline;
  // While a service screen's transmitter may be keyed, what every wait for a key must watch.
  KeyedWatch* keyed_watch = nullptr;
  // Keys that ended keying, kept from a flush while keyed, read before the keyboard's.
  std::deque<platform::BiosKey> kept_keys;

  NoLinkServices no_link;
};

}  // namespace zn::shell

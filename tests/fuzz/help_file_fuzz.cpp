// The help file reader and the help screen on arbitrary bytes: every count, length and position
// of the file is checked before it is used, so a damaged or truncated file shows "No HELP
// Available." or "Help File Not Found." and never reads outside the file, a page never writes
// outside the body, and printing a damaged page stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/scratch_folder.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "shell/help_file.h"
#include "shell/help_screen.h"
#include "shell/run_state.h"

namespace {

using namespace zn;

const std::filesystem::path& Folder() {
  return zn::fuzzing::ScratchFolder();
}

void CheckTopics(const shell::HelpFile& file) {
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    const auto topic = file.Find(file.EntryTopic(i));
    if (!topic) continue;
    if (topic->pages.empty() || topic->pages.size() > shell::kMaxHelpPages) std::abort();
    for (const auto page : topic->pages) {
      const auto lines = shell::HelpPageLines(page);
      if (lines.size() > shell::kMaxHelpPageLines) std::abort();
      for (const auto& line : lines) {
        if (line.size() > shell::kMaxHelpLineLength) std::abort();
      }
    }
  }
}

// The frame round the body must come through any page untouched.
void CheckFrame(const platform::Screen& screen) {
  for (int row = 7; row <= 21; ++row) {
    if (screen.At(1, row).ch != 0xBA || screen.At(80, row).ch != 0xBA) std::abort();
  }
}

void RunHelpScreen(const std::filesystem::path& path, int topic) {
  platform::Screen screen;
  platform::HeadlessDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys(clock);
  shell::RunState rs(screen, display, keys, clock);
  rs.help_file = path;
  rs.print.destination = "/dev/null";
  for (int row = 7; row <= 21; ++row) {
    screen.At(1, row).ch = 0xBA;
    screen.At(80, row).ch = 0xBA;
  }
  const auto later = platform::milliseconds(100);  // after a print, not type-ahead during it
  for (const auto key : {platform::kKeyPgDn, platform::kKeyPgDn, platform::FunctionKey(1),
                         platform::kKeyPgUp, platform::FunctionKey(5)}) {
    keys.Press(key).Wait(later);
  }
  keys.Press(platform::FunctionKey(1)).Press(platform::kKeyHome).Press(platform::FunctionKey(10));
  keys.Press(platform::FunctionKey(2));  // answers the box of a missing help file
  try {
    shell::HelpScreen(rs, shell::Topic{topic}, shell::keybar::service::kMenu, shell::KeyF1);
  } catch (const platform::ScriptExhausted&) {
  }
  CheckFrame(screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = shell::HelpFile::FromBytes(std::vector<std::uint8_t>(data, data + size));
  if (file) CheckTopics(*file);
  const auto path = Folder() / "ZN410.HLP";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const int topic = file && file->entry_count() > 0 ? file->EntryTopic(0) : 1000;
  RunHelpScreen(path, topic);
  return 0;
}

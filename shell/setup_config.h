// The PC-side settings held in ZN410.CFG: colours, three paths and the serial port.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zn::shell {

// Colour slots, in the order ZN410.CFG stores them.
enum ColourRole : int {
  kRoleStatusLine = 0,
  kRoleScreenOutline = 1,
  kRoleText = 2,
  kRoleHeaderTitle = 3,
  kRoleMessageLine = 4,
  kRoleHighlight = 5,
  kRoleBoxFrame = 6,
  kRoleBackground = 7,
};
inline constexpr int kColourSlots = 8;

// A path as the file stores it: a length byte, the characters, filler up to 66 bytes. The field is
// kept whole so a save gives back exactly what was read.
struct PathField {
  static constexpr std::size_t kFieldSize = 66;
  static constexpr std::size_t kTextSize = 64;
  std::array<std::uint8_t, kFieldSize> bytes{};

  // The 64 characters (blank-padded); a length byte above 64 is read as 64.
  std::string Text() const;
  // Sets the text, blank-padded to 64, with length 64; the filler byte is kept.
  void SetText(std::string_view text);
};

// ZN410.CFG as it was last read or written: its 212 bytes and the colours and port decoded from
// them (after repairs), so that a setting the user has not changed is written back with the
// file's own bytes and a load followed by a save gives back the same file.
struct ConfigOrigin {
  std::array<std::uint8_t, 212> record{};
  std::array<std::uint8_t, kColourSlots> colours{};
  std::uint16_t port = 0;
};

struct SetupConfig {
  // Until a configuration is loaded the screen uses the mono scheme, so early boxes are readable.
  std::array<std::uint8_t, kColourSlots> colours{7, 12, 7, 15, 15, 15, 15, 0};
  PathField third_path;
  PathField archive_path;
  PathField backup_path;
  std::uint16_t port = 1;
  std::uint16_t carried_word = 2;
  // Empty until a file was read or written.
  std::optional<ConfigOrigin> origin;
};

}  // namespace zn::shell

// The GET / SAVE MENU: where a codeplug enters or leaves the PC. F2 reads the radio, F5 clones
// and F8 programs (each of the two writing keys pressed twice), F3 and F7 are the archive's get
// and save flows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::transfer {

inline constexpr std::string_view kFileNamePlaceholder = "EA1xxxxx.DTA";
inline constexpr std::string_view kArchiveIndexFileName = "ZN410M.DBF";

// The values the menu shares with the archive flows for the length of one visit.
struct ArchiveNames {
  std::string file_name{kFileNamePlaceholder};  // a flow that picks no file leaves it unchanged
  std::string index_file_name{kArchiveIndexFileName};
  std::uint16_t image_size = 2560;  // the count the save flow writes
};

// An archive flow (get or save), given the menu's set as the set to restore.
// What it did comes back: Esc in it unwinds the menu too.
using ArchiveFlow =
    std::function<shell::KeyDone(shell::RunState& rs, ArchiveNames& names, shell::KeyBarSet set)>;

struct GetSaveMenuParts {
  link::BusLink& bus;
  codeplug::CodeplugImage& image;
  ArchiveFlow get_file;   // F3; refused as an undefined key while empty
  ArchiveFlow save_file;  // F7; the same
};

// The menu; once left, the caller's key bar is back (caller_set) and the way out is returned.
shell::KeyDone GetSaveMenu(shell::RunState& rs, const GetSaveMenuParts& parts,
                           shell::KeyBarSet caller_set);

}  // namespace zn::transfer

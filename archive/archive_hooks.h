// What the archive screens need from outside the archive: the radio on the bus (F7 GET CURRENT),
// the printed archive list (F5 PRINT ARCHIVE, which lives with the other reports), and for tests
// the medium test and a fault hook on the archive's files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "archive/archive_faults.h"
#include "archive/archive_index.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::archive {

struct ArchiveHooks {
  // The link to the radio on the bus; without one F7 GET CURRENT finds no radio.
  link::BusLink* bus = nullptr;
  // Prints the list of the open index; without one F5 is refused as not valid.
  std::function<void(shell::RunState& rs, ArchiveIndex& index, int last_record)> print_archive_list;
  // The medium under a folder: whether it is a fixed disk and its free bytes (platform::IsFixedDisk
  // and platform::DiskFreeBytes unless a test says otherwise).
  std::function<bool(const std::filesystem::path& folder)> fixed_disk;
  std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)> free_bytes;
  const FileFaults* faults = nullptr;
};

}  // namespace zn::archive

// The bytes a keyed screen changes in the radio for the time of its visit (the power flags, the
// warp) and puts back on the way out: a small table of addresses with what the radio held on
// entry and what it holds now. A restore that fails is shown with the bus-error box, F2 to try
// again and F10 to give up; giving up says which values the radio still holds.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::service {

struct RestoreByte {
  std::uint16_t address = 0;
  std::uint8_t stored = 0;  // what the radio held on entry, and gets back
  std::uint8_t held = 0;    // what the radio holds now
  bool restored = false;
};

// Writes back every byte not yet restored; false at the first that fails.
bool PutBack(link::BusLink& bus, std::span<RestoreByte> bytes);
// The bus-error box of a failed restore: true when the answer is F2, try again.
bool RetryRestore(shell::RunState& rs, link::BusStatus status);
// The box that tells which values the radio still holds, once the user gave up.
void ShowValuesLeft(shell::RunState& rs, std::span<const RestoreByte> bytes);
// The same in one line, for standard error and the bus trace.
std::string ValuesLeftLine(std::span<const RestoreByte> bytes);

}  // namespace zn::service

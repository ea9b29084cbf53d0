// ALIGNMENT SUMMARY: a radio's transmitter alignment on one printed page, from the radio on the
// bus or from the codeplug image in memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::print {

inline constexpr std::size_t kAlignmentBlockSize = 69;
using AlignmentWork = std::array<std::uint8_t, kAlignmentBlockSize>;

// What the report prints, derived from the 69 alignment bytes.
struct AlignmentSummary {
  int vco = 0;  // VCO deviation, 64 for anything above 63
  int tq = 0;
  int dtq = 0;
  int warp = 0;  // 190 for anything above 189
  int power_set = 0;
  int vco_upper = 0;                // 63 less the spread of the deviation points
  int power_upper = 0;              // 126 less the spread of the power points
  std::array<int, 16> power{};      // each point's absolute TX power
  std::array<int, 16> deviation{};  // each point's absolute TX deviation
};

AlignmentSummary SummarizeAlignment(const AlignmentWork& block);

// The alignment bytes of the codeplug in memory.
AlignmentWork AlignmentOfImage(const codeplug::CodeplugImage& image);

// Prints the page of `summary`; the header names the run's current radio.
void PrintAlignmentPage(shell::RunState& rs, const AlignmentSummary& summary, shell::KeyBarSet set);

// F8: the report of the codeplug in memory, its radio named in the header.
void PrintAlignmentFromImage(shell::RunState& rs, const codeplug::CodeplugImage& image,
                             shell::KeyBarSet set);

// What reading the radio gives: its model and serial number, and the alignment block; nothing
// for a failure of the bus (the caller asks whether to try again).
struct RadioIdentity {
  std::string model;
  std::string serial;
};
struct RadioAlignmentSource {
  std::function<std::optional<RadioIdentity>(shell::RunState&)> identify;
  std::function<std::optional<AlignmentWork>(shell::RunState&)> read_block;
  std::function<void(shell::RunState&)> close;
};

// F7: the report of the radio on the bus. A failure asks with box 13 whether to try again; F10
// gives the report up. The run's radio values are put back on every way out.
void PrintAlignmentFromRadio(shell::RunState& rs, const RadioAlignmentSource& radio,
                             shell::KeyBarSet set);

}  // namespace zn::print

// The radio's transmitter test frequencies: sixteen points per frequency range, on which the
// service screens key the transmitter and which the simulated bench transmits on. Points are 0 to
// 15 here (1 to 16 where a table is shown or printed).
#pragma once

#include <array>

#include "codeplug/model_table.h"

namespace zn::codeplug {

inline constexpr int kTestPointCount = 16;
inline constexpr int kRangeCount = 10;

using TestFrequencyRow = std::array<double, kTestPointCount>;

// One row per range code 1 to 10, in MHz. Ranges 8 and 9 hold the same frequency at points 7
// and 8.
extern const std::array<TestFrequencyRow, kRangeCount> kTestFrequencyTable;

// The range whose row the test frequencies come from: a range outside 2 to 10 counts as 1.
RangeCode TestFrequencyRange(RangeCode range_code);
// Test point `point` (0 to 15, clamped) of the row of `range_code`, in MHz.
double TestFrequencyMhz(RangeCode range_code, int point);

}  // namespace zn::codeplug

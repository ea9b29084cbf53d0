// The sixteen points of a calibration as the power and deviation calibration screens hold them:
// the absolute value of each test point (its calibration point plus the set value), and the
// rebasing that stores them back as a set value and offsets when the calibration is programmed.
#pragma once

#include <array>
#include <cstddef>

#include "service/alignment_block.h"

namespace zn::service {

enum class Calibration { kPower, kDeviation };

using PointValues = std::array<int, kCalibrationPoints>;

// The screen's range, 0 to this: 126 for power, 63 for deviation.
int CalibrationCeiling(Calibration kind);
// The block offset of the set value (power set 3, VCO deviation 35) and of point k.
std::size_t SetValueOffset(Calibration kind);
std::size_t PointOffset(Calibration kind, int point);

// P[k] = calibration point k + set value; a point above ceiling - set counts as 0.
PointValues FormPoints(const AlignmentBlock& block, Calibration kind);
// The smallest P becomes the set value and every point P - set: stored into the block.
void Rebase(const PointValues& points, Calibration kind, AlignmentBlock& block);

}  // namespace zn::service

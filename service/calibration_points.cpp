/*
 * Converts between stored set value plus offsets and the absolute point values a screen edits.
 */
#include "service/calibration_points.h"

#include <algorithm>

namespace zn::service {

int CalibrationCeiling(Calibration kind) {
  return kind == Calibration::kPower ? kPowerCeiling : kDeviationCeiling;
}

std::size_t SetValueOffset(Calibration kind) {
  return kind == Calibration::kPower ? kPowerSetOffset : kDeviationOffset;
}

std::size_t PointOffset(Calibration kind, int point) {
  // Power and deviation bytes alternate, two bytes to a point, with power first.
  const std::size_t power = kCalibrationOffset + 2 * static_cast<std::size_t>(point);
  return kind == Calibration::kPower ? power : power + 1;
}

PointValues FormPoints(const AlignmentBlock& block, Calibration kind) {
  const int set = block.at(SetValueOffset(kind));
  const int room = CalibrationCeiling(kind) - set;
  PointValues points{};
  for (int k = 0; k < kCalibrationPoints; ++k) {
    const int offset = block.at(PointOffset(kind, k));
    // With a deviation set value of 20 the room is 43: offset 43 gives 63, offset 44 counts as 0
    // and gives 20.
    points[static_cast<std::size_t>(k)] = set + (offset > room ? 0 : offset);
  }
  return points;
}

void Rebase(const PointValues& points, Calibration kind, AlignmentBlock& block) {
  // Taking the minimum keeps offsets from going negative: points 30 and 34 store set 30, offsets 0
  // and 4.
  const int set = *std::min_element(points.begin(), points.end());
  block.at(SetValueOffset(kind)) = static_cast<std::uint8_t>(set);
  for (int k = 0; k < kCalibrationPoints; ++k) {
    block.at(PointOffset(kind, k)) =
        static_cast<std::uint8_t>(points[static_cast<std::size_t>(k)] - set);
  }
}

}  // namespace zn::service

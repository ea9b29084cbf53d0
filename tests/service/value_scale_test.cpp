// The adjustment scale: where the marker stands and what the ruler looks like.
#include "service/value_scale.h"

#include <gtest/gtest.h>

#include "support/shell_fixture.h"

namespace zn::testing {
namespace {

// Checks the scale's arithmetic first, then its drawing on the screen. The offset is (value -
// minimum) * 30 / (maximum - minimum) without rounding up: 102 of 0..189 gives 3060 / 189 = 16.19,
// so 16. An empty range such as 7..7 gives 0 instead of dividing by zero.
TEST(ScaleMarkerOffset, IsValueTimesThirtyOverTheRangeCutTowardZero) {
  struct Case {
    int value, minimum, maximum, offset;
  };
  for (const Case& c : {Case{0, 0, 106, 0}, Case{106, 0, 106, 30}, Case{53, 0, 106, 15},
                        Case{3, 0, 106, 0}, Case{4, 0, 106, 1}, Case{102, 0, 189, 16},
                        Case{189, 0, 189, 30}, Case{0, 0, 0, 0}, Case{7, 7, 7, 0}}) {
    EXPECT_EQ(service::ScaleMarkerOffset(c.value, c.minimum, c.maximum), c.offset)
        << c.value << " of " << c.minimum << ".." << c.maximum;
  }
}

class ValueScaleTest : public ShellTest {};

TEST_F(ValueScaleTest, RulerEndsLabelsAndAMovingMarker) {
  service::DrawValueScale(rs, 25, 6, 0, 106);
  std::string ruler = "\xC3\xC4";
  for (int i = 0; i < 14; ++i) ruler += "\xC5\xC4";
  ruler += "\xB4";
  EXPECT_EQ(BodyCells(6, 26, 56), ruler);
  EXPECT_EQ(BodyCells(5, 26, 56), "0" + std::string(27, ' ') + "106");
  EXPECT_EQ(BodyCells(7, 26, 56), "MIN" + std::string(25, ' ') + "MAX");
  int at = service::MoveScaleMarker(rs, 25, 6, -1, 53, 0, 106);
  EXPECT_EQ(at, 15);
  EXPECT_EQ(screen.At(26 + 15, 12).ch, 0xB1);
  at = service::MoveScaleMarker(rs, 25, 6, at, 106, 0, 106);
  EXPECT_EQ(screen.At(26 + 15, 12).ch, 0xC4);  // the ruler is back where the marker was
  EXPECT_EQ(screen.At(26 + 30, 12).ch, 0xB1);
}

}  // namespace
}  // namespace zn::testing

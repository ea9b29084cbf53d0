// The test frequencies, their indicator text and how a point is selected in the radio.
#include "service/test_point.h"

#include <gtest/gtest.h>

#include "codeplug/test_frequencies.h"
#include "link/frame/radio_command.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

using service::TestPointMode;

// Ranges 0 and 11 lie outside the table's 1 to 10 and must still give a text, the same one for
// both. Four decimals survive a four-byte real: near 520 its steps are 1/16384, about 0.00006, so
// 520.025 is held as about 520.02502 and prints as 520.0250.
TEST(TestFrequencyText, IsAFourByteRealWithFourDecimalsAndMHz) {
  struct Case {
    int range;
    int point;
    const char* text;
  };
  for (const Case& c :
       {Case{5, 7, "148.1450 MHz"}, Case{1, 0, "22.5000 MHz"}, Case{10, 15, "520.0250 MHz"},
        Case{2, 1, "30.0050 MHz"}, Case{8, 7, "455.0050 MHz"}, Case{8, 8, "455.0050 MHz"},
        Case{0, 3, "23.9250 MHz"}, Case{11, 3, "23.9250 MHz"}}) {
    EXPECT_EQ(service::TestFrequencyText(c.range, c.point), c.text)
        << "range " << c.range << " point " << c.point;
  }
}

TEST(TestFrequencyTable, RangesEightAndNineRepeatPointSeven) {
  for (int range = 1; range <= 10; ++range) {
    // Comparing for exact equality is right here, because two stored table entries are compared
    // and nothing is computed.
    const bool repeats =
        codeplug::TestFrequencyMhz(range, 7) == codeplug::TestFrequencyMhz(range, 8);
    EXPECT_EQ(repeats, range == 8 || range == 9) << range;
  }
}

struct PointCase {
  const char* name;
  std::uint8_t model;
  // Set apart from the model, since the fixture itself only hands out range 6 or 8;
  // UhfRange1Point7 runs the range 8 model with range 7.
  int range;
  TestPointMode mode;
  int point;
  std::vector<Sent> sent;
};

class SelectTestPointTest : public ServiceTest, public ::testing::WithParamInterface<PointCase> {
 protected:
  SelectTestPointTest() : ServiceTest(GetParam().model) {
    // Entering service mode sends frames of its own. Clearing the records afterwards lets Sends()
    // be compared with the whole expected list, so an extra request fails the case too.
    link.EnterServiceMode();
    radio->ClearRecords();
  }
};

TEST_P(SelectTestPointTest, SendsThePointByteOrTheSharedPointValues) {
  const PointCase& c = GetParam();
  service_radio.range_code = c.range;
  ASSERT_EQ(service::SelectTestPoint(service_radio, c.mode, c.point), link::BusStatus::kOk);
  EXPECT_EQ(Sends(), c.sent);
}

constexpr std::uint8_t kSelect = link::kSelectTestPoint;
constexpr std::uint8_t kValue = link::kWriteValue;

// The select byte holds the point in its low bits and the mode in the top two: point 3 in kMode1
// is 0x40 + 3 = 0x43, point 7 in kMode2 is 0x80 + 7 = 0x87. Range 8 in kPlain differs at points 7
// and 8, which share one frequency: both send the same two value writes, 0x28 to 0x86 and 0xF3 to
// 0x87. Point 6, range 7 and kMode2 keep the select byte. The names become test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectTestPointTest,
    ::testing::Values(
        PointCase{"VhfPoint7", kVhfModel, 6, TestPointMode::kPlain, 7, {{kSelect, 2, 0, 0x07}}},
        PointCase{"Mode1", kVhfModel, 6, TestPointMode::kMode1, 3, {{kSelect, 2, 0, 0x43}}},
        PointCase{"Mode2", kVhfModel, 6, TestPointMode::kMode2, 0, {{kSelect, 2, 0, 0x80}}},
        PointCase{"UhfRange2Point7",
                  kUhfRange2Model,
                  8,
                  TestPointMode::kPlain,
                  7,
                  {{kValue, 2, 0x86, 0x28}, {kValue, 2, 0x87, 0xF3}}},
        PointCase{"UhfRange2Point8",
                  kUhfRange2Model,
                  8,
                  TestPointMode::kPlain,
                  8,
                  {{kValue, 2, 0x86, 0x28}, {kValue, 2, 0x87, 0xF3}}},
        PointCase{"UhfRange1Point7",
                  kUhfRange2Model,
                  7,
                  TestPointMode::kPlain,
                  7,
                  {{kSelect, 2, 0, 0x07}}},
        PointCase{"UhfRange2Point6",
                  kUhfRange2Model,
                  8,
                  TestPointMode::kPlain,
                  6,
                  {{kSelect, 2, 0, 0x06}}},
        PointCase{"UhfRange2Mode2Point7",
                  kUhfRange2Model,
                  8,
                  TestPointMode::kMode2,
                  7,
                  {{kSelect, 2, 0, 0x87}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zn::testing

#include "editor/frequency_entry.h"

#include <gtest/gtest.h>

#include "codeplug/frequency.h"

namespace zn::editor {
namespace {

using codeplug::Direction;

// Every 6.25 kHz channel can be typed back exactly as the screen shows it.
TEST(FrequencyEntryTest, ShownFormOfEveryNarrowChannelIsAccepted) {
  const struct {
    codeplug::RangeCode range;
    double first_khz;
    double last_khz;
  } ranges[] = {{4, 42000.0, 50000.0}, {6, 144000.0, 174000.0}, {8, 450000.0, 470000.0}};
  for (const auto& r : ranges) {
    int checked = 0;
    for (double khz = r.first_khz; khz <= r.last_khz; khz += 6.25) {
      const std::string shown = codeplug::ShownFrequency(static_cast<float>(khz), "V58");
      const codeplug::FrequencyEntry entry =
          EnterShownFrequency(shown, Direction::kTransmit, r.range);
      ASSERT_TRUE(entry.accepted) << shown;
      ASSERT_EQ(entry.khz, static_cast<float>(khz)) << shown;
      ++checked;
    }
    EXPECT_GT(checked, 1000);
  }
}

TEST(FrequencyEntryTest, OnlyAFourDecimalEntryNextToANarrowChannelIsRounded) {
  const struct {
    std::string_view text;
    bool accepted;
    float khz;
  } cases[] = {
      {"451.6562", true, 451656.25f},
      {"451.6563", true, 451656.25f},
      {"451.65625", true, 451656.25f},
      {"451.6561", false, 0.0f},
      {"451.656", false, 0.0f},
      {"451.65620", false, 0.0f},
      {"  451.6562  ", true, 451656.25f},
      {"470.0062", false, 0.0f},  // the channel lies beyond the range's upper end
      {"449.9937", false, 0.0f},  // and below its lower end
      {"451.65", true, 451650.0f},
      // Numbers no radio tunes to, as a channel file can hold them, are refused whole.
      {"16666666666666666666666670.0062", false, 0.0f},
      {"99999999999999999999.9999", false, 0.0f},
      {"-451.6562", false, 0.0f},
  };
  for (const auto& c : cases) {
    const codeplug::FrequencyEntry entry = EnterShownFrequency(c.text, Direction::kReceive, 8);
    EXPECT_EQ(entry.accepted, c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(entry.khz, c.khz) << c.text;
    }
  }
}

// The frequency fields prompt with an example of the radio's own range.
TEST(FrequencyEntryTest, ThePromptIsTheRangesExample) {
  EXPECT_EQ(FrequencyPromptOf(8), shell::prompt::kEnterFrequency451);  // "Ex: 451.6500"
  EXPECT_EQ(FrequencyPromptOf(2), shell::prompt::kEnterFrequency32);   // "Ex:  32.4000"
  EXPECT_EQ(FrequencyPromptOf(0), shell::prompt::kEnterFrequency860);  // outside the table
}

}  // namespace
}  // namespace zn::editor

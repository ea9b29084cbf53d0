// The shipped ZN410.HLP against the topics the screens ask for: a topic a screen opens with F1 but
// the help source lacks is a failure here, not a "No HELP Available." in the shop. Each screen
// that opens help adds its topics to the table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "shell/help_file.h"
#include "support/paths.h"

namespace zn::shell {
namespace {

struct ScreenTopic {
  const char* screen;
  int topic;
};

constexpr ScreenTopic kScreenTopics[] = {
    {"main menu", 1000},
    {"help screen F2 KEYBOARD HELP", 1300},
    {"help screen F9 OTHER HELP", 1901},
    {"SERVICE menu", 2000},
    {"ALIGNMENT menu", 2200},
    {"TRANSMITTER DEVIATION ADJUSTMENT", 2230},
    {"TRANSMITTER FREQUENCY WARP", 2250},
    {"TRANSMITTER POWER ADJUSTMENT", 2270},
    {"CHANGE CONTROL HEAD TYPE", 2700},
    {"GET / SAVE menu", 3000},
    {"CHANGE/VIEW menu", 4000},
    {"RADIO-WIDE CONFIGURATION model information", 4200},
    {"RADIO-WIDE CONFIGURATION time out timer", 4203},
    {"RADIO-WIDE CONFIGURATION talk around", 4204},
    {"RADIO-WIDE CONFIGURATION audible tones", 4205},
    {"RADIO-WIDE CONFIGURATION unmuting/muting type", 4206},
    {"RADIO-WIDE CONFIGURATION home mode", 4214},
    {"RADIO-WIDE CONFIGURATION MTQ", 4215},
    {"RADIO-WIDE CONFIGURATION horn duration", 4217},
    {"RADIO-WIDE CONFIGURATION lights duration", 4218},
    {"RADIO-WIDE CONFIGURATION control head, zone/mode display", 4219},
    {"MODE CONFIGURATION mode number", 4500},
    {"MODE CONFIGURATION name", 4501},
    {"MODE CONFIGURATION rx frequency", 4503},
    {"MODE CONFIGURATION tx frequency", 4504},
    {"MODE CONFIGURATION squelch types", 4507},
    {"MODE CONFIGURATION tones", 4508},
    {"MODE CONFIGURATION digital codes", 4509},
    {"MODE CONFIGURATION options", 4510},
    {"PRINT menu", 5000},
    {"FILE MAINTENANCE menu", 6000},
    {"SETUP menu", 9000},
    {"CONFIGURE COMPUTER", 9300},
    {"CONFIGURE COMPUTER archive path", 9301},
    {"CONFIGURE COMPUTER backup path", 9302},
    {"CONFIGURE COMPUTER third path", 9303},
    {"CONFIGURE COMPUTER LCB port", 9304},
    {"CONFIGURE SCREEN", 9700},
    {"CONFIGURE SCREEN monitor type", 9701},
    {"CONFIGURE SCREEN text", 9702},
    {"CONFIGURE SCREEN status line", 9703},
    {"CONFIGURE SCREEN message line", 9704},
    {"CONFIGURE SCREEN highlight", 9705},
    {"CONFIGURE SCREEN background", 9706},
    {"CONFIGURE SCREEN screen outline", 9707},
};

// The body shows 78 columns, one of them the leading blank.
constexpr std::size_t kShownWidth = 77;

class ShippedHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(testing::BinaryDir() / "data" / "ZN410.HLP", std::ios::binary);
    ASSERT_TRUE(in) << "the build's data/ZN410.HLP";
    file_ = HelpFile::FromBytes({std::istreambuf_iterator<char>(in), {}});
    ASSERT_TRUE(file_.has_value());
  }

  std::optional<HelpFile> file_;
};

TEST_F(ShippedHelpTest, HoldsEveryTopicTheScreensOpen) {
  for (const auto& s : kScreenTopics) {
    EXPECT_TRUE(file_->Find(s.topic).has_value()) << s.screen << ": topic " << s.topic;
  }
}

TEST_F(ShippedHelpTest, EveryLineFitsTheScreen) {
  for (std::size_t i = 0; i < file_->entry_count(); ++i) {
    const auto topic = file_->Find(file_->EntryTopic(i));
    ASSERT_TRUE(topic.has_value()) << file_->EntryTopic(i);
    for (const auto page : topic->pages) {
      for (const std::string& line : HelpPageLines(page)) {
        EXPECT_LE(line.size(), kShownWidth) << "topic " << topic->number << ": " << line;
      }
    }
  }
}

TEST_F(ShippedHelpTest, ProgramInformationLeavesTheLiveValuesTheirPlaces) {
  const auto topic = file_->Find(1901);
  ASSERT_TRUE(topic.has_value());
  auto lines = HelpPageLines(topic->pages.front());
  lines.resize(15);
  // Body row, column and width of each value: version, date, model, serial, radio software,
  // band. Body column c shows the line's character c - 1 (after the leading blank).
  const struct {
    int row, column, width;
  } places[] = {{6, 22, 10}, {7, 22, 9}, {3, 60, 17}, {4, 60, 17}, {5, 60, 5}, {7, 60, 8}};
  for (const auto& p : places) {
    std::string& line = lines[static_cast<std::size_t>(p.row - 1)];
    line.resize(100, ' ');
    EXPECT_EQ(
        line.substr(static_cast<std::size_t>(p.column - 2), static_cast<std::size_t>(p.width)),
        std::string(static_cast<std::size_t>(p.width), ' '))
        << "row " << p.row << " column " << p.column;
    EXPECT_NE(line[static_cast<std::size_t>(p.column - 4)], ' ') << "its label, row " << p.row;
  }
}

}  // namespace
}  // namespace zn::shell

// The shipped ZN410.HLP against the topics the screens ask for: a topic a screen opens with F1 but
// the help source lacks is a failure here, not a "No HELP Available." in the shop. Each screen
// that opens help adds its topics to the table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "shell/catalogue/help_topics.h"
#include "shell/help_file.h"
#include "support/paths.h"

namespace zn::shell {
namespace {

struct ScreenTopic {
  const char* screen;
  Topic topic;
};

constexpr ScreenTopic kScreenTopics[] = {
    {"main menu", topic::kMainMenu},
    {"help screen F2 KEYBOARD HELP", topic::kKeyboardHelp},
    {"help screen F9 OTHER HELP", topic::kProgramInformation},
    {"SERVICE menu", topic::kServiceMenu},
    {"ALIGNMENT menu", topic::kAlignmentMenu},
    {"TRANSMITTER DEVIATION ADJUSTMENT", topic::kDeviationAdjustment},
    {"TRANSMITTER FREQUENCY WARP", topic::kWarpAdjustment},
    {"TRANSMITTER POWER ADJUSTMENT", topic::kPowerAdjustment},
    {"CHANGE CONTROL HEAD TYPE", topic::kHeadType},
    {"GET / SAVE menu", topic::kGetSaveMenu},
    {"CHANGE/VIEW menu", topic::kChangeViewMenu},
    {"RADIO-WIDE CONFIGURATION model information", topic::kRadioWideModel},
    {"RADIO-WIDE CONFIGURATION time out timer", topic::kRadioWideTimeOutTimer},
    {"RADIO-WIDE CONFIGURATION talk around", topic::kRadioWideTalkAround},
    {"RADIO-WIDE CONFIGURATION audible tones", topic::kRadioWideAudibleTones},
    {"RADIO-WIDE CONFIGURATION unmuting/muting type", topic::kRadioWideUnmuting},
    {"RADIO-WIDE CONFIGURATION home mode", topic::kRadioWideHomeMode},
    {"RADIO-WIDE CONFIGURATION MTQ", topic::kRadioWideMtq},
    {"RADIO-WIDE CONFIGURATION horn duration", topic::kRadioWideHorn},
    {"RADIO-WIDE CONFIGURATION lights duration", topic::kRadioWideLights},
    {"RADIO-WIDE CONFIGURATION control head, zone/mode display", topic::kRadioWideHeadAndDisplay},
    {"MODE CONFIGURATION mode number", topic::kModeNumber},
    {"MODE CONFIGURATION name", topic::kModeName},
    {"MODE CONFIGURATION rx frequency", topic::kModeRxFrequency},
    {"MODE CONFIGURATION tx frequency", topic::kModeTxFrequency},
    {"MODE CONFIGURATION squelch types", topic::kModeSquelchType},
    {"MODE CONFIGURATION tones", topic::kModeTone},
    {"MODE CONFIGURATION digital codes", topic::kModeDigitalCode},
    {"MODE CONFIGURATION options", topic::kModeOptions},
    {"PRINT menu", topic::kPrintMenu},
    {"FILE MAINTENANCE menu", topic::kFileMaintenanceMenu},
    {"CREATE Directory Path", topic::kCreateDirectoryPath},
    {"DELETE CP File from Working Archive", topic::kDeleteArchiveFile},
    {"RESTORE Working Archive From Backup", topic::kRestoreArchive},
    {"UPDATE Backup From Working Archive", topic::kUpdateBackup},
    {"SETUP menu", topic::kSetupMenu},
    {"CONFIGURE COMPUTER", topic::kConfigureComputer},
    {"CONFIGURE COMPUTER archive path", FieldTopic(topic::kConfigureComputer, 1)},
    {"CONFIGURE COMPUTER backup path", FieldTopic(topic::kConfigureComputer, 2)},
    {"CONFIGURE COMPUTER third path", FieldTopic(topic::kConfigureComputer, 3)},
    {"CONFIGURE COMPUTER LCB port", FieldTopic(topic::kConfigureComputer, 4)},
    {"CONFIGURE SCREEN", topic::kConfigureScreen},
    {"CONFIGURE SCREEN monitor type", FieldTopic(topic::kConfigureScreen, 1)},
    {"CONFIGURE SCREEN text", FieldTopic(topic::kConfigureScreen, 2)},
    {"CONFIGURE SCREEN status line", FieldTopic(topic::kConfigureScreen, 3)},
    {"CONFIGURE SCREEN message line", FieldTopic(topic::kConfigureScreen, 4)},
    {"CONFIGURE SCREEN highlight", FieldTopic(topic::kConfigureScreen, 5)},
    {"CONFIGURE SCREEN background", FieldTopic(topic::kConfigureScreen, 6)},
    {"CONFIGURE SCREEN screen outline", FieldTopic(topic::kConfigureScreen, 7)},
};

// The body shows 78 columns, one of them the leading blank.
constexpr std::size_t kShownWidth = 77;

// Loads the built help file afresh for each test. The tests use file_ without checking it, which
// holds because a failed ASSERT in SetUp keeps the test body from running.
class ShippedHelpTest : public ::testing::Test {
 protected:
  // This work is in SetUp and not in a constructor because ASSERT_TRUE returns from the function
  // it stands in, which a constructor does not allow.
  void SetUp() override {
    std::ifstream in(testing::BinaryDir() / "data" / "ZN410.HLP", std::ios::binary);
    ASSERT_TRUE(in) << "the build's data/ZN410.HLP";
    // The empty second iterator marks the end of the stream, so the pair takes in the whole file.
    // Binary mode above keeps its bytes unchanged.
    file_ = HelpFile::FromBytes({std::istreambuf_iterator<char>(in), {}});
    ASSERT_TRUE(file_.has_value());
  }

  // Empty until SetUp has read the file, and also when FromBytes refuses the bytes.
  std::optional<HelpFile> file_;
};

TEST_F(ShippedHelpTest, HoldsEveryTopicTheScreensOpen) {
  for (const auto& s : kScreenTopics) {
    EXPECT_TRUE(file_->Find(NumberOf(s.topic)).has_value())
        << s.screen << ": topic " << NumberOf(s.topic);
  }
}

TEST_F(ShippedHelpTest, EveryLineFitsTheScreen) {
  // Goes through the file's own index and not the table above, so topics that no screen lists are
  // measured too. Each number found there must also lead back to a topic through Find.
  for (std::size_t i = 0; i < file_->entry_count(); ++i) {
    const auto topic = file_->Find(file_->EntryTopic(i));
    ASSERT_TRUE(topic.has_value()) << file_->EntryTopic(i);
    for (const auto page : topic->pages) {
      for (const std::string& line : HelpPageLines(page)) {
        // Longer lines would not spoil the screen but lose their end: a line of 80 characters
        // would be shown without its last 3.
        EXPECT_LE(line.size(), kShownWidth) << "topic " << topic->number << ": " << line;
      }
    }
  }
}

// The field editor overwrites from the cursor and keeps the rest of the old value; the keyboard
// help says so, with the keys that clear the rest and open a blank, so that no one stores a value
// they did not mean.
TEST_F(ShippedHelpTest, KeyboardHelpSaysTypingOverwritesAndKeepsTheRest) {
  const auto topic = file_->Find(NumberOf(topic::kKeyboardHelp));
  ASSERT_TRUE(topic.has_value());
  std::string text;
  for (const auto page : topic->pages) {
    for (const std::string& line : HelpPageLines(page)) text += line + "\n";
  }
  for (const char* said : {"Typing writes over the value from the cursor on and keeps the rest",
                           "460 typed over 451.2500 gives 460.2500", "unless Del clears the rest",
                           "Del .......... delete the character at the cursor",
                           "Ins .......... open a blank at the cursor"}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
  }
}

TEST_F(ShippedHelpTest, ProgramInformationLeavesTheLiveValuesTheirPlaces) {
  const auto topic = file_->Find(1901);
  ASSERT_TRUE(topic.has_value());
  auto lines = HelpPageLines(topic->pages.front());
  // The page may have fewer lines than the body has rows. Without the added empty lines, the row
  // lookups below could reach past the end.
  lines.resize(15);
  // Body row, column and width of each value: version, date, model, serial, radio software,
  // band. Body column c shows the line's character c - 1 (after the leading blank).
  const struct {
    // These are the body positions at which the help screen's test finds the live values; if one
    // moves, the help text and both tests have to move with it.
    int row, column, width;
  } places[] = {{6, 22, 10}, {7, 22, 9}, {3, 60, 17}, {4, 60, 17}, {5, 60, 5}, {7, 60, 8}};
  for (const auto& p : places) {
    std::string& line = lines[static_cast<std::size_t>(p.row - 1)];
    // Pads short lines so that substr can take the full width; the furthest place ends at
    // character 75.
    line.resize(100, ' ');
    // For the version, at row 6, column 22, width 10, this takes indexes 20 to 29 of the sixth
    // line. Text there would be mixed up with the live value.
    EXPECT_EQ(
        line.substr(static_cast<std::size_t>(p.column - 2), static_cast<std::size_t>(p.width)),
        std::string(static_cast<std::size_t>(p.width), ' '))
        << "row " << p.row << " column " << p.column;
    // The label must reach to two columns before the value. For column 22 that is index 18, body
    // column 20, so a value cannot lose its label unnoticed.
    EXPECT_NE(line[static_cast<std::size_t>(p.column - 4)], ' ') << "its label, row " << p.row;
  }
}

}  // namespace
}  // namespace zn::shell

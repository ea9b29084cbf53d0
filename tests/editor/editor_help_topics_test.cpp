// Every help topic the editor's menu and screens open is in the help file the build makes.
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "editor/dtmf_fields.h"
#include "editor/mode_fields.h"
#include "editor/mode_utility_fields.h"
#include "editor/mtq_fields.h"
#include "editor/page_tone_fields.h"
#include "editor/pulse_code_fields.h"
#include "editor/radio_wide_fields.h"
#include "editor/scan_list_fields.h"
#include "editor/scan_options_fields.h"
#include "editor/single_tone_fields.h"
#include "editor_fixture.h"
#include "shell/help_file.h"
#include "support/paths.h"

namespace zn::editor {
namespace {

class HelpTopicsTest : public EditorTest {
 protected:
  std::optional<shell::HelpFile> BuiltHelpFile() const {
    // Binary mode keeps the bytes as they are on disk. If the file cannot be opened, the vector
    // stays empty.
    std::ifstream in(testing::BinaryDir() / "data" / "ZN410.HLP", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    return shell::HelpFile::FromBytes(std::move(bytes));
  }
};

TEST_F(HelpTopicsTest, EveryTopicTheEditorOpensIsInTheHelpFile) {
  // A set, because fields on different screens may share a topic and each number needs looking up
  // once.
  std::set<int> topics = {4000, 2700};  // the menu, the control head type field
  for (int topic = 4280; topic <= 4299; ++topic) topics.insert(topic);  // the signalling screens
  // Takes any table whose rows carry look.help_topic, whatever the row type.
  const auto add = [&](const auto& table) {
    for (const auto& row : table) topics.insert(shell::NumberOf(row.look.help_topic));
  };
  add(PulseCodeFieldTable());
  add(DtmfFieldTable());
  add(SingleToneFieldTable());
  add(PageToneFieldTable());
  for (std::string_view model : {kUhfClamshell, kUhfHandheld, kUhfAdvanced}) {
    LoadCodeplug(model);
    image.signalling_type = codeplug::SignallingType::kDtmf;
    for (const auto& row : RadioWideFieldTable())
      topics.insert(shell::NumberOf(row.look.help_topic));
    for (const auto& row : ModeFieldTable()) topics.insert(shell::NumberOf(row.look.help_topic));
  }
  // The scan options table is asked for by model class, so the set takes the union over classes 0,
  // 1 and 2.
  for (int model_class : {0, 1, 2}) {
    for (const auto& row : ScanOptionsFieldTable(model_class))
      topics.insert(shell::NumberOf(row.look.help_topic));
  }
  for (const auto& row : ScanListFieldTable()) topics.insert(shell::NumberOf(row.look.help_topic));
  for (const auto& row : MtqFieldTable()) topics.insert(shell::NumberOf(row.look.help_topic));
  // Neither number is among those put in by hand above, so they prove that the field tables were
  // really read. Without such checks an empty table would pass unnoticed.
  EXPECT_TRUE(topics.contains(4250) && topics.contains(4560));
  for (const auto& row : ModeUtilityFieldTable())
    topics.insert(shell::NumberOf(row.look.help_topic));
  for (int topic = 4580; topic <= 4585; ++topic) EXPECT_TRUE(topics.contains(topic)) << topic;
  // The numbers put in by hand come to 2 + 20 = 22, so reaching 26 takes at least four more from
  // the tables.
  EXPECT_GE(topics.size(), 26u);
  const std::optional<shell::HelpFile> file = BuiltHelpFile();
  // Must stop the test here, since the loop below dereferences the file.
  ASSERT_TRUE(file.has_value()) << "the build makes data/ZN410.HLP";
  for (int topic : topics) {
    const std::optional<shell::HelpTopic> found = file->Find(topic);
    // Stops before found is dereferenced; the topic number in the message names the one that is
    // missing.
    ASSERT_TRUE(found.has_value()) << topic;
    EXPECT_FALSE(found->pages.empty()) << topic;
  }
}

}  // namespace
}  // namespace zn::editor

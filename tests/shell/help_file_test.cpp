/*
 * Checks how help files are parsed, from raw bytes to topics to text lines, and how they are read
 * from disk. FromBytes judges only the header; an entry's page count and position are judged when
 * Find looks its topic up, so a file can be accepted and still give no topic. HelpPageLines then
 * turns the bytes of one page into lines.
 */
#include "shell/help_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "help_fixture.h"

namespace zn::shell {
namespace {

using testing::RawEntry;
using testing::RawHelpFile;

// Takes the length from the view, so bytes that include a zero need a string built with an
// explicit size; a plain literal would stop at the zero.
std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

struct HeaderCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool trusted;
};

TEST(HelpFileHeader, IsTrustedOnlyWhenItFitsTheFileAndHoldsWholeEntries) {
  // The first two bytes give the header's length, low byte first, and count themselves, so 2 means
  // no entries. A length of 5 fits its file but leaves three bytes, less than an entry; a length
  // of 10 exceeds its file of six bytes.
  const HeaderCase cases[] = {
      {"empty file", {}, false},
      {"one byte", {0x02}, false},
      {"header length 0", {0x00, 0x00}, false},
      {"header length 1", {0x01, 0x00}, false},
      {"part of an entry", Bytes(std::string("\x05\x00\x01\x02\x03", 5)), false},
      {"longer than the file", {0x0A, 0x00, 0xE8, 0x03, 0x01, 0x00}, false},
      {"no entries", {0x02, 0x00}, true},
      {"one entry, no text", RawHelpFile({{1000, 1, 0}}, ""), true},
  };
  for (const auto& c : cases) {
    const auto file = HelpFile::FromBytes(c.bytes);
    EXPECT_EQ(file.has_value(), c.trusted) << c.name;
    if (file) {
      EXPECT_FALSE(file->Find(1000).has_value()) << c.name;
    }
  }
}

struct TopicCase {
  const char* name;
  std::vector<RawEntry> entries;
  std::string text;
};

TEST(HelpFileTopic, IsMissingWhenItsEntryOrPagesDoNotFitTheFile) {
  // Eleven pages are refused although the text holds eleven page ends, so it is the count that
  // fails. The last case has a second entry for 1000 that would fit, but the search stops at the
  // first.
  const TopicCase cases[] = {
      {"no pages", {{1000, 0, 0}}, "A\n\x04"},
      {"eleven pages", {{1000, 11, 0}}, std::string(11, '\x04')},
      {"position past the end", {{1000, 1, 3}}, "A\n\x04"},
      {"position at the end", {{1000, 1, 3}}, "A\x04"},
      {"position that wraps", {{1000, 1, 0xFFFFFFFF}}, "A\n\x04"},
      {"page without its end", {{1000, 1, 0}}, "A\nB\n"},
      {"second page without its end",
       {{1000, 2, 0}},
       "A\n\x04"
       "B\n"},
      {"the first entry decides", {{1000, 2, 0}, {1000, 1, 0}}, "A\n\x04"},
  };
  for (const auto& c : cases) {
    const auto file = HelpFile::FromBytes(RawHelpFile(c.entries, c.text));
    ASSERT_TRUE(file.has_value()) << c.name;
    EXPECT_FALSE(file->Find(1000).has_value()) << c.name;
  }
}

TEST(HelpFileTopic, PagesAreTheBytesBeforeEachEnd) {
  // Positions count from the start of the text, after the header: the page of 1300 takes three
  // bytes, so topic 1000 starts at 3. The entries need not be in order of number.
  const auto file = HelpFile::FromBytes(RawHelpFile({{1300, 1, 0}, {1000, 2, 3}},
                                                    "K\n\x04"
                                                    "P1\n\x04"
                                                    "P2\n\x04"));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->entry_count(), 2u);
  const auto topic = file->Find(1000);
  ASSERT_TRUE(topic.has_value());
  EXPECT_EQ(topic->number, 1000);
  ASSERT_EQ(topic->pages.size(), 2u);
  EXPECT_EQ(std::string(topic->pages[0].begin(), topic->pages[0].end()), "P1\n");
  EXPECT_EQ(std::string(topic->pages[1].begin(), topic->pages[1].end()), "P2\n");
  EXPECT_FALSE(file->Find(9000).has_value());
}

struct LinesCase {
  const char* name;
  std::string page;
  std::vector<std::string> lines;
};

TEST(HelpPageLines, ExpandBlankRunsDropCarriageReturnsAndStayWithinTheFormat) {
  // A byte from 0x80 up stands for as many blanks as its low seven bits say: 0x83 gives three and
  // 0x80 none. Two 0xFF bytes make 254 blanks, so the cut at 98 also loses the Z. The split
  // literals keep the B from being read as part of the hex escape.
  const LinesCase cases[] = {
      {"lines", "AB\nCD\n", {"AB", "CD"}},
      {"last line without its end", "AB\nCD", {"AB", "CD"}},
      {"blank run",
       "A\x83"
       "B\n",
       {"A   B"}},
      {"empty run byte", "\x80\n", {""}},
      {"carriage returns", "\r\nX\r\n\r", {"", "X"}},
      {"empty page", "", {}},
      {"control characters are characters", "\x01\x1B\n", {"\x01\x1B"}},
      {"line cut to 98", "\xFF\xFFZ\n", {std::string(98, ' ')}},
  };
  for (const auto& c : cases) {
    const HelpBytes page(reinterpret_cast<const std::uint8_t*>(c.page.data()), c.page.size());
    EXPECT_EQ(HelpPageLines(page), c.lines) << c.name;
  }
}

TEST(HelpPageLines, ADamagedPageGivesAtMost100Lines) {
  // Each line end closes an empty line, so without the limit this page would give 150 lines.
  const std::string page(150, '\n');
  const HelpBytes bytes(reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
  EXPECT_EQ(HelpPageLines(bytes).size(), kMaxHelpPageLines);
}

class ReadHelpFileTest : public testing::HelpTest {};

TEST_F(ReadHelpFileTest, ReadsTheNamedFile) {
  UseHelpSource("@topic 1000\nMAIN\n");
  const auto file = ReadHelpFile(rs);
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(file->Find(1000).has_value());
}

TEST_F(ReadHelpFileTest, GivesNothingForAMissingFolderOrUnreadableFile) {
  rs.help_file = dir / "MISSING.HLP";
  EXPECT_FALSE(ReadHelpFile(rs).has_value());
  rs.help_file = dir.path();
  EXPECT_FALSE(ReadHelpFile(rs).has_value());
  UseHelpSource("@topic 1000\nMAIN\n");
  // The help file is valid again at this point, so only the injected EIO can make the read fail.
  rs.files.SetFaultHook([](platform::FileStep, const std::filesystem::path&) { return EIO; });
  EXPECT_FALSE(ReadHelpFile(rs).has_value());
}

}  // namespace
}  // namespace zn::shell

/*
 * Tests the help compiler in layers: the source reader with its faults, the packing of blanks, the
 * built image, and the helpc program itself. Text goes into a HelpSource through Add, Finish
 * closes it, and then either its errors are read or its topics go to BuildHelpImage. One test
 * hands the image to the shell's own reader, so writer and reader must agree on the format. The
 * program tests compare the file helpc writes with what the library builds in this process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/help_file.h"
#include "support/paths.h"
#include "tools/helpc/help_image.h"
#include "tools/helpc/help_source.h"

namespace zn::helpc {
namespace {

// Returns all faults as text, in the order they were recorded, so a comparison with the whole list
// also catches extra ones. The file name is fixed, which is why the expected messages start with
// test.hlp.txt.
std::vector<std::string> Errors(std::string_view text) {
  HelpSource source;
  source.Add("test.hlp.txt", text);
  source.Finish();
  std::vector<std::string> errors;
  for (const auto& e : source.errors()) errors.push_back(FormatError(e));
  return errors;
}

// Each copy gets a line end, and the text may itself span lines: Lines(9, "X\n@page") makes nine
// pages and opens a tenth, which still needs text after it.
std::string Lines(int n, std::string_view text = "TEXT") {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += std::string(text) + "\n";
  return lines;
}

struct FaultCase {
  const char* name;
  std::string source;
  std::string error;  // the one fault expected
};

TEST(HelpSourceFaults, AreEachReportedWithFileAndLine) {
  const FaultCase cases[] = {
      {"page over 15 lines", "@topic 1\n" + Lines(16),
       "test.hlp.txt:17: page has more than 15 lines"},
      {"text after a blank 16th line", "@topic 1\n" + Lines(15) + "\nMORE\n",
       "test.hlp.txt:18: page has more than 15 lines"},
      {"line over 98 characters", "@topic 1\n" + std::string(99, 'x') + "\n",
       "test.hlp.txt:2: line of 99 characters; at most 98"},
      {"more than 10 pages", "@topic 1\n" + Lines(10, "X\n@page") + "X\n",
       "test.hlp.txt:21: topic 1 has more than 10 pages"},
      {"tab", "@topic 1\nA\tB\n", "test.hlp.txt:2: column 2: a tab; use blanks"},
      {"not ASCII", "@topic 1\nCaf\xC3\xA9\n",
       "test.hlp.txt:2: column 4: not a printable ASCII character"},
      {"unknown directive", "@topic 1\nA\n@pgae\n",
       "test.hlp.txt:3: unknown directive \"@pgae\" (use @topic, @page, @# for a comment or @@ "
       "for a line starting with @)"},
      {"text outside a topic", "TEXT\n@topic 1\nA\n",
       "test.hlp.txt:1: text outside a topic (start one with @topic)"},
      {"topic without a number", "@topic MAIN\nA\n",
       "test.hlp.txt:1: @topic needs a topic number from 0 to 65535"},
      {"topic number too big", "@topic 65536\nA\n",
       "test.hlp.txt:1: @topic needs a topic number from 0 to 65535"},
      {"empty page", "@topic 7\n@page\nA\n", "test.hlp.txt:1: page 1 of topic 7 has no text"},
      {"empty last page", "@topic 7\nA\n@page\n\n",
       "test.hlp.txt:3: page 2 of topic 7 has no text"},
      {"page outside a topic", "@page\n", "test.hlp.txt:1: @page outside a topic"},
      {"topic twice", "@topic 1000\nA\n@topic 1000\nB\n",
       "test.hlp.txt:3: topic 1000 is already defined at test.hlp.txt:1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Errors(c.source), std::vector<std::string>{c.error}) << c.name;
  }
}

TEST(HelpSourceFaults, LimitsThemselvesAreAllowed) {
  // The largest topic number with 15 lines of 98 characters; the blank lines after them do not
  // count towards the page. The next check takes the smallest number with ten pages.
  EXPECT_TRUE(Errors("@topic 65535\n" + Lines(15, std::string(98, 'x')) + "\n\n").empty());
  EXPECT_TRUE(Errors("@topic 0\n" + Lines(9, "X\n@page") + "X\n").empty());
}

TEST(HelpSourceFaults, TopicsAreCheckedAcrossFiles) {
  HelpSource source;
  source.Add("a.hlp.txt", "@topic 1000\nA\n");
  source.Add("b.hlp.txt", "@# the same number again\n@topic 1000\nB\n");
  source.Finish();
  ASSERT_EQ(source.errors().size(), 1u);
  EXPECT_EQ(FormatError(source.errors()[0]),
            "b.hlp.txt:2: topic 1000 is already defined at a.hlp.txt:1");
}

TEST(HelpSource, ReadsTopicsPagesAndLines) {
  HelpSource source;
  source.Add("t.hlp.txt",
             "@# comment\r\n\r\n@topic 9300 PC CONFIGURATION\r\n  INDENTED   \r\n\r\n"
             "@@SIGN\r\n\r\n\r\n@page\r\nTWO");
  source.Finish();
  EXPECT_TRUE(source.errors().empty());
  ASSERT_EQ(source.topics().size(), 1u);
  const HelpTopic& t = source.topics()[0];
  EXPECT_EQ(t.number, 9300);
  ASSERT_EQ(t.pages.size(), 2u);
  // Leading blanks and the blank line between texts are kept, while trailing blanks and the blank
  // lines before @page go. The words after the topic number are not page text, and @@ comes out as
  // one @.
  EXPECT_EQ(t.pages[0].lines, (std::vector<std::string>{"  INDENTED", "", "@SIGN"}));
  EXPECT_EQ(t.pages[1].lines, std::vector<std::string>{"TWO"});
  EXPECT_EQ(Errors("@topic 2"),
            std::vector<std::string>{"test.hlp.txt:1: page 1 of topic 2 has no text"});
}

TEST(PackBlanks, PacksRunsOfTwoOrMore) {
  // A run of n blanks becomes the byte 0x80 + n, with at most 127 in one byte: 130 blanks give
  // 0xFF for 127 and 0x83 for 3. A single blank stays a blank, but one left over from a longer run
  // is packed, so 128 give 0xFF 0x81. Some literals are split because B is a hex digit and would
  // be read as part of the escape before it.
  const struct {
    std::string line;
    std::string packed;
  } cases[] = {
      {"A B", "A B"},
      {"A  B",
       "A\x82"
       "B"},
      {"   X", "\x83X"},
      {std::string(127, ' ') + "X", "\xFFX"},
      {std::string(130, ' ') + "X", "\xFF\x83X"},
      {std::string(128, ' ') + "X", "\xFF\x81X"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PackBlanks(c.line), c.packed) << c.line;
}

std::vector<std::uint8_t> Compile(std::string_view text) {
  HelpSource source;
  source.Add("t.hlp.txt", text);
  source.Finish();
  // An ASSERT would not compile here, since it returns without a value; a faulty source therefore
  // fails the test but still builds an image.
  EXPECT_TRUE(source.errors().empty());
  return BuildHelpImage(source.topics()).bytes;
}

TEST(HelpImage, HasTheIndexInTopicOrderThenThePages) {
  const auto bytes = Compile("@topic 1300\nK\n@topic 1000\nA  B\n@page\nC\n");
  // Numbers are stored low byte first, and page offsets count from the end of the header. Topic
  // 1000 takes 5 + 3 = 8 bytes, so topic 1300 starts at 8 although it came first in the source.
  // The length 29 (18 + 8 + 3) has to be given, because the text holds zero bytes and would
  // otherwise end at the first.
  const std::string expected(
      "\x12\x00"                          // header length 2 + 2 x 8
      "\xE8\x03\x02\x00\x00\x00\x00\x00"  // 1000: 2 pages at 0
      "\x14\x05\x01\x00\x08\x00\x00\x00"  // 1300: 1 page at 8
      "A\x82"
      "B\n\x04"
      "C\n\x04"
      "K\n\x04",
      29);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(HelpImage, IsReadBackByTheProgramAsWritten) {
  // 6 + 40 + 3 + 45 = 94 characters, within the 98 allowed, with a long run of blanks that is
  // packed on writing and must be unpacked on reading.
  const std::string wide = "COLUMN" + std::string(40, ' ') + "FAR" + std::string(45, 'x');
  auto file = shell::HelpFile::FromBytes(
      Compile("@topic 9301\nONE\n\n   THREE\n@page\n" + wide + "\n@topic 1000\nM\n"));
  ASSERT_TRUE(file.has_value());
  const auto topic = file->Find(9301);
  ASSERT_TRUE(topic.has_value());
  ASSERT_EQ(topic->pages.size(), 2u);
  EXPECT_EQ(shell::HelpPageLines(topic->pages[0]),
            (std::vector<std::string>{"ONE", "", "   THREE"}));
  EXPECT_EQ(shell::HelpPageLines(topic->pages[1]), std::vector<std::string>{wide});
  EXPECT_TRUE(file->Find(1000).has_value());
}

struct ToolRun {
  int status = -1;
  std::string output;
};

ToolRun Helpc(const std::string& arguments) {
  // Inside namespace zn this testing is zn::testing with the path helpers, not GoogleTest's. The
  // program is run from the build tree, so it has to be built before these tests run.
  const auto tool = testing::BinaryDir() / "tools" / "helpc" / "helpc";
  const std::string command = tool.string() + " " + arguments + " 2>&1";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void Write(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(HelpcProgram, WritesTheHelpFileOfItsSources) {
  testing::TempDir dir;
  Write(dir / "a.hlp.txt", "@topic 1300\nK\n");
  Write(dir / "b.hlp.txt", "@topic 1000\nA  B\n@page\nC\n");
  const auto out = dir / "ZN410.HLP";
  const ToolRun run = Helpc("-o " + out.string() + " " + (dir / "a.hlp.txt").string() + " " +
                            (dir / "b.hlp.txt").string());
  EXPECT_EQ(run.status, 0) << run.output;
  std::ifstream in(out, std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  // Two files must give the same image as one source holding both texts.
  EXPECT_EQ(written, Compile("@topic 1300\nK\n@topic 1000\nA  B\n@page\nC\n"));
}

TEST(HelpcProgram, FailsTheBuildOnAFaultAndWritesNothing) {
  testing::TempDir dir;
  const auto source = dir / "bad.hlp.txt";
  Write(source, "@topic 1000\nA\n" + std::string(99, 'x') + "\n");
  const auto out = dir / "ZN410.HLP";
  const ToolRun run = Helpc("-o " + out.string() + " " + source.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, source.string() + ":3: line of 99 characters; at most 98\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(HelpcProgram, RefusesBadArgumentsAndMissingSources) {
  testing::TempDir dir;
  EXPECT_EQ(Helpc("").status, 2);
  // An output without any source is a wrong call, status 2, the same as a source that cannot be
  // read.
  EXPECT_EQ(Helpc("-o " + (dir / "X.HLP").string()).status, 2);
  const ToolRun missing =
      Helpc("-o " + (dir / "X.HLP").string() + " " + (dir / "none.txt").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("none.txt: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace zn::helpc

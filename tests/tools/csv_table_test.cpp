/*
 * Checks how CSV text is split into records, how the separator is picked and how a field is
 * written back. Tables of cases feed text to ParseCsv, which must yield either records with their
 * rows or a fault with a row, a message and no records. DetectSeparator is tested apart from the
 * parser, which is handed its separator directly where a test needs another than the comma. The
 * last test joins CsvField results into a line and parses it, tying writer to reader.
 */
#include "tools/codeplug/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn::codeplug_tool {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvTableTest, ReadsRecordsAsRfc4180WritesThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Fields> records;
    // Expected row of each record, counted from 1. Blank lines add to it, so b after two of them
    // is row 4; a line end inside quotes does not, so y is row 2.
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"LF and no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"empty fields", ",x,\n", {{"", "x", ""}}, {1}},
      {"quoted comma", "\"146,52\",b\n", {{"146,52", "b"}}, {1}},
      {"doubled quote", "\"say \"\"hi\"\"\",b\n", {{"say \"hi\"", "b"}}, {1}},
      {"quoted line end stays in its row",
       "\"two\r\nlines\",x\ny\n",
       {{"two\r\nlines", "x"}, {"y"}},
       {1, 2}},
      {"blank lines pass but count", "a\n\n\r\nb\n", {{"a"}, {"b"}}, {1, 4}},
      {"byte-order mark", "\xEF\xBB\xBFLocation,Name\n", {{"Location", "Name"}}, {1}},
      {"empty quoted field", "\"\",x\n", {{"", "x"}}, {1}},
  };
  for (const Case& c : cases) {
    const CsvParse parse = ParseCsv(c.text);
    ASSERT_FALSE(parse.fault) << c.name << ": " << parse.fault->message;
    // Must stop the test on a mismatch, since the loop below indexes parse.records by the expected
    // count.
    ASSERT_EQ(parse.records.size(), c.records.size()) << c.name;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(parse.records[i].fields, c.records[i]) << c.name;
      EXPECT_EQ(parse.records[i].row, c.rows[i]) << c.name;
    }
  }
}

TEST(CsvTableTest, MalformedRecordsAreRefusedWithTheirRow) {
  struct Case {
    std::string text;
    int row;
    const char* message;
  };
  const Case cases[] = {
      {"a\n\"open,b\n", 2, "without its closing quote"},
      {"a\nx\"y\n", 2, "a quote inside a field"},
      {"a\nb\n\"q\"z,1\n", 3, "text after the closing quote"},
      {"a\rb\n", 1, "carriage return"},
  };
  for (const Case& c : cases) {
    const CsvParse parse = ParseCsv(c.text);
    // Asserted, not just expected, because the next lines dereference the fault.
    ASSERT_TRUE(parse.fault) << c.text;
    EXPECT_EQ(parse.fault->row, c.row) << c.text;
    EXPECT_NE(parse.fault->message.find(c.message), std::string::npos) << parse.fault->message;
    // Sound records before the bad one are dropped too, such as a and b in the third case.
    EXPECT_TRUE(parse.records.empty());
  }
}

// Text holding no separator, even empty text, gives the comma.
TEST(CsvTableTest, TheSeparatorIsTheOneTheFirstRecordHoldsMost) {
  const struct {
    std::string text;
    char separator;
  } cases[] = {
      {"a,b,c\n1;2;3;4;5\n", ','},  // the first record decides
      {"a;b;c\n", ';'},
      {"a\tb\tc\n", '\t'},
      {"a;b,c\n", ','},                 // a tie keeps the comma
      {"\"x;y;z\",b\n", ','},           // quoted separators do not count
      {"\"two\nlines;;\";b;c\n", ';'},  // nor quoted line ends
      {"Frequency\n", ','},
      {"", ','},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectSeparator(c.text), c.separator) << c.text;
  const CsvParse parse = ParseCsv("a;\"b;c\";d\n", ';');
  ASSERT_EQ(parse.records.size(), 1u);
  EXPECT_EQ(parse.records[0].fields, (Fields{"a", "b;c", "d"}));
}

TEST(CsvTableTest, FieldsAreQuotedOnlyWhenThemselvesNeedIt) {
  EXPECT_EQ(CsvField("MODE  12"), "MODE  12");
  EXPECT_EQ(CsvField(""), "");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  // Both fields need quoting to survive: the line feed would otherwise end the record, and q" is
  // written as "q""".
  const std::string line = CsvField("x\ny") + "," + CsvField("q\"") + "\r\n";
  const CsvParse parse = ParseCsv(line);
  ASSERT_EQ(parse.records.size(), 1u);
  EXPECT_EQ(parse.records[0].fields, (Fields{"x\ny", "q\""}));
}

}  // namespace
}  // namespace zn::codeplug_tool

#include "shell/error_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/paths.h"

namespace zn::shell {
namespace {

// `lines` lines, line k (from 0) reading "L<k>", each ended with `end`.
std::string NumberedLines(int lines, const std::string& end = "\n") {
  std::string text;
  for (int k = 0; k < lines; ++k) text += "L" + std::to_string(k) + end;
  return text;
}

int Load(ErrorMessages& store, const std::string& text) {
  std::istringstream in(text);
  return LoadErrorMessages(store, in);
}

TEST(ErrorFileTest, TheFileMustHoldAll236Lines) {
  struct Case {
    std::string text;
    int result;
  };
  const Case cases[] = {
      {"", kErrorsTooShort},
      {NumberedLines(235), kErrorsTooShort},
      {NumberedLines(236), kErrorsLoaded},
      {NumberedLines(237), kErrorsLoaded},  // the 237th line is not read
      {NumberedLines(236, "\r\n"), kErrorsLoaded},
      {NumberedLines(235) + "L235", kErrorsLoaded},  // the last line without its line end
  };
  for (const auto& c : cases) {
    ErrorMessages store;
    EXPECT_EQ(Load(store, c.text), c.result) << c.text.size();
    EXPECT_EQ(store.loaded, c.result == kErrorsLoaded);
    if (c.result != kErrorsLoaded) continue;
    EXPECT_EQ(GetErrorMessage(store, 0)[0], "L0");
    EXPECT_EQ(GetErrorMessage(store, 58)[3], "L235");  // no line end is left in a line
  }
}

TEST(ErrorFileTest, AFailedLoadLeavesTheStoreAsItWas) {
  ErrorMessages store;
  ASSERT_EQ(Load(store, NumberedLines(236)), kErrorsLoaded);
  EXPECT_EQ(Load(store, NumberedLines(10)), kErrorsTooShort);
  EXPECT_EQ(GetErrorMessage(store, 58)[3], "L235");
}

TEST(ErrorFileTest, LinesOfFortyStayWholeAndLongerOnesAreCutInPlace) {
  const std::string forty(40, 'F');
  std::string text;
  for (int n = 0; n < kErrorMessageCount; ++n) {
    // Message 7 has a 40-character line; message 9 lines of 41, 300 and 41 characters (the
    // last with CR LF); an empty line is an empty message line.
    if (n == 7) {
      text += forty + "\nb\n\nd\n";
    } else if (n == 9) {
      text += std::string(41, 'x') + "\n" + std::string(300, 'y') + "\n\n" + std::string(39, 'z') +
              "zz\r\n";
    } else {
      text += "M" + std::to_string(n) + "\nb\nc\nd\n";
    }
  }
  ErrorMessages store;
  ASSERT_EQ(Load(store, text), kErrorsLoaded);
  EXPECT_EQ(GetErrorMessage(store, 7), (MessageLines{forty, "b", "", "d"}));
  EXPECT_EQ(GetErrorMessage(store, 9), (MessageLines{std::string(40, 'x'), std::string(40, 'y'), "",
                                                     std::string(39, 'z') + "z"}));
  for (int n : {8, 10, 58}) {
    EXPECT_EQ(GetErrorMessage(store, n)[0], "M" + std::to_string(n));
    EXPECT_EQ(GetErrorMessage(store, n)[3], "d");
  }
}

TEST(ErrorFileTest, ANumberOutsideTheTableGivesMessageZero) {
  ErrorMessages store;
  ASSERT_EQ(Load(store, NumberedLines(236)), kErrorsLoaded);
  for (int n : {83, 59, -1}) EXPECT_EQ(GetErrorMessage(store, n)[0], "L0") << n;
  EXPECT_EQ(GetErrorMessage(store, 58)[0], "L232");
}

TEST(ErrorFileTest, AMissingFileIsCodeOne) {
  testing::TempDir dir;
  ErrorMessages store;
  EXPECT_EQ(LoadErrorMessages(store, dir / "ERRORS.DAT"), kErrorsNotOpened);
}

// The program's own file: every message in place, each with something to say.
TEST(ErrorFileTest, TheShippedFileLoadsWhole) {
  const auto file = testing::SourceDir() / "data" / "ERRORS.DAT";
  std::ifstream in(file, std::ios::binary);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_LE(line.size(), kErrorLineLength) << "line " << lines;
    EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << lines;
  }
  EXPECT_EQ(lines, 236);
  ErrorMessages store;
  ASSERT_EQ(LoadErrorMessages(store, file), kErrorsLoaded);
  for (int n = 0; n < kErrorMessageCount; ++n) {
    EXPECT_FALSE(GetErrorMessage(store, n)[0].empty()) << "message " << n;
  }
}

}  // namespace
}  // namespace zn::shell

// Report tests: a headless run state whose printer is a file of the test's own folder, a fixed
// date and time for the page headers, and the expected printer output kept as files beside the
// tests (tests/print/expected/NAME.txt).
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "shell/help_fixture.h"
#include "support/paths.h"

namespace zn::print {

class PrintTest : public testing::HelpTest {
 protected:
  PrintTest() {
    clock.SetLocalTime({1995, 3, 5, 8, 7, 0});
    rs.software_version = "R01.00.00A";
    rs.menu_id = shell::kPrintMenuId;
  }

  static std::string Expected(std::string_view name) {
    const auto path =
        testing::SourceDir() / "tests" / "print" / "expected" / (std::string(name) + ".txt");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

}  // namespace zn::print

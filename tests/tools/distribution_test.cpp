// What ships beside the programs: the manual pages name every command and setting the programs
// take, and the package carries the licence and a maintainer of the builder's choosing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/paths.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

// The words after the program's name on each usage line of its --help.
std::set<std::string> Commands(const std::string& help, const std::string& program) {
  std::set<std::string> commands;
  const std::regex line("(usage:|\\n) +" + program + " ([a-z]+)");
  for (std::sregex_iterator it(help.begin(), help.end(), line), end; it != end; ++it) {
    commands.insert((*it)[2]);
  }
  return commands;
}

TEST(DistributionTest, TheCodeplugToolsManualPageDescribesEveryCommand) {
  const std::string page = ReadText(zn::testing::SourceDir() / "man" / "zn410-codeplug.1");
  const std::set<std::string> commands =
      Commands(Output(ZN_CODEPLUG_TOOL " --help"), "zn410-codeplug");
  EXPECT_GE(commands.size(), 7u);
  for (const std::string& command : commands) {
    EXPECT_NE(page.find("\n.B zn410-codeplug " + command), std::string::npos)
        << command << ": not in the synopsis";
    EXPECT_TRUE(std::regex_search(page, std::regex("\\n\\.TP\\n\\.B " + command + "( |\\n)")))
        << command << ": not described";
  }
}

// Every setting the README's table names is in zn410(1) and in zn410 --help.
TEST(DistributionTest, EverySettingIsInTheManualPageAndTheHelp) {
  const std::string readme = ReadText(zn::testing::SourceDir() / "README.md");
  const std::string page = ReadText(zn::testing::SourceDir() / "man" / "zn410.1");
  const std::string help = Output(ZN_MAIN_PROGRAM " --help");
  const std::regex setting("\\n\\| `(ZN410_[A-Z_0-9]+)`");
  int settings = 0;
  for (std::sregex_iterator it(readme.begin(), readme.end(), setting), end; it != end; ++it) {
    const std::string name = (*it)[1];
    ++settings;
    EXPECT_NE(page.find(name), std::string::npos) << name << " is not in zn410(1)";
    EXPECT_NE(help.find(name), std::string::npos) << name << " is not in zn410 --help";
  }
  EXPECT_GE(settings, 4);
}

// The licence at the top of the tree, the Debian copyright file made from it (each of its lines
// one blank in, an empty line as " ."), and the maintainer the package is built with: the
// builder's setting, not a placeholder address.
TEST(DistributionTest, ThePackageCarriesTheLicenceAndTheBuildersMaintainer) {
  const std::string licence = ReadText(zn::testing::SourceDir() / "LICENSE");
  ASSERT_NE(licence.find("Apache License\n                           Version 2.0, January 2004"),
            std::string::npos);
  EXPECT_NE(licence.find("END OF TERMS AND CONDITIONS"), std::string::npos);
  const std::string copyright = ReadText(zn::testing::BinaryDir() / "generated" / "copyright");
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u);
  EXPECT_NE(copyright.find("\nFiles: *\nCopyright: "), std::string::npos) << copyright;
  const std::string text = "\nLicense: Apache-2.0\n";
  const std::size_t body = copyright.find(text, copyright.find(text) + 1);
  ASSERT_NE(body, std::string::npos) << copyright;
  std::string back;
  std::istringstream lines(copyright.substr(body + text.size()));
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line[0], ' ') << line;
    back += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  std::string trimmed = std::regex_replace(licence, std::regex("[ \\t]+\\n"), "\n");
  trimmed = std::regex_replace(trimmed, std::regex("^\\n+|\\n+$"), "");
  EXPECT_EQ(back, trimmed + "\n");

  const std::string cache = ReadText(zn::testing::BinaryDir() / "CMakeCache.txt");
  std::smatch maintainer;
  ASSERT_TRUE(std::regex_search(cache, maintainer,
                                std::regex("\\nZN_PACKAGE_MAINTAINER:STRING=([^\\n]*)")));
  EXPECT_TRUE(std::regex_match(maintainer[1].str(), std::regex("[^<>]+ <[^<>@ ]+@[^<>@ ]+>")))
      << maintainer[1];
  const std::string cpack = ReadText(zn::testing::BinaryDir() / "CPackConfig.cmake");
  EXPECT_NE(cpack.find("set(CPACK_DEBIAN_PACKAGE_MAINTAINER \"" + maintainer[1].str() + "\")"),
            std::string::npos);
  EXPECT_EQ(cpack.find("localhost"), std::string::npos);
  const std::string install = ReadText(zn::testing::BinaryDir() / "cmake_install.cmake");
  EXPECT_NE(install.find("share/doc/zn410\" TYPE FILE FILES \"" +
                         (zn::testing::BinaryDir() / "generated" / "copyright").string()),
            std::string::npos);
}

}  // namespace

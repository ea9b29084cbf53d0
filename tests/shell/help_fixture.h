// Help files for screen tests: compiled from source text by the help compiler's own code, or put
// together byte by byte when a test needs what the compiler refuses (a damaged file, a page of
// more than 15 lines). Each test gets its own folder for the help file and the printer file.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/shell_fixture.h"
#include "tools/helpc/help_image.h"
#include "tools/helpc/help_source.h"

namespace zn::testing {

// The help file helpc makes of `text`; a fault in the source fails the test.
inline std::vector<std::uint8_t> CompileHelpSource(std::string_view text) {
  helpc::HelpSource source;
  source.Add("test.hlp.txt", text);
  source.Finish();
  for (const auto& e : source.errors()) ADD_FAILURE() << helpc::FormatError(e);
  return helpc::BuildHelpImage(source.topics()).bytes;
}

struct RawEntry {
  int topic;
  int pages;
  std::uint32_t position;  // from the start of the text area
};

// A help file exactly as given: the index entries, then the text area.
inline std::vector<std::uint8_t> RawHelpFile(const std::vector<RawEntry>& entries,
                                             std::string_view text) {
  std::vector<std::uint8_t> bytes;
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(2 + 8 * entries.size()), 2);
  for (const auto& e : entries) {
    put(static_cast<std::uint32_t>(e.topic), 2);
    put(static_cast<std::uint32_t>(e.pages), 1);
    put(0, 1);
    put(e.position, 4);
  }
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

class HelpTest : public ShellTest {
 protected:
  HelpTest() { rs.print.destination = (dir / "LPT1.TXT").string(); }

  void UseHelpFile(const std::vector<std::uint8_t>& bytes) {
    const auto path = dir / "ZN410.HLP";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    rs.help_file = path;
  }
  void UseHelpSource(std::string_view text) { UseHelpFile(CompileHelpSource(text)); }

  std::string PrinterOutput() const {
    std::ifstream in(dir / "LPT1.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir dir;
};

}  // namespace zn::testing

/*
 * Turns the body of a screen into UTF-8 text, then either writes that text to a picture file or
 * compares it with the one already there. The environment is read again on every call to choose
 * between the two. Both branches get the same string, so what one run writes is what a later run
 * compares against.
 */
#include "support/body_picture.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/environment.h"
#include "platform/whole_file.h"
#include "support/paths.h"
#include "support/screen_rows.h"
#include "support/utf8.h"

namespace zn::testing {
namespace {

constexpr int kBodyRows = 15;
// Ample room: 15 rows of 78 characters, at three UTF-8 bytes each, make 3525 bytes with the
// newlines.
constexpr std::uint64_t kLargestPicture = 64 * 1024;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path PicturePath(std::string_view folder, std::string_view name) {
  return SourceDir() / "tests" / std::string(folder) / "pictures" / (std::string(name) + ".txt");
}

// Unset, empty and exactly "0" mean compare; another value, even "false", rewrites the pictures.
bool Rebuilding() {
  const auto value = platform::EnvironmentValue("ZN_REBUILD_PICTURES");
  return value && !value->empty() && *value != "0";
}

// A failed ASSERT_EQ returns from this function only, which must therefore be void.
void Write(const std::filesystem::path& path, const std::string& picture) {
  std::filesystem::create_directories(path.parent_path());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.data());
  ASSERT_EQ(platform::ReplaceFile(path, std::span(bytes, picture.size())), 0) << path;
}

void Compare(const std::filesystem::path& path, const std::string& drawn) {
  const platform::FileContent file = platform::ReadWholeFile(path, kLargestPicture);
  ASSERT_EQ(file.error, 0) << path << ": no picture (ZN_REBUILD_PICTURES=1 writes it)";
  const std::string kept(file.bytes.begin(), file.bytes.end());
  if (kept == drawn) return;
  const std::vector<std::string> want = Lines(kept);
  const std::vector<std::string> got = Lines(drawn);
  std::ostringstream why;
  // Runs to the longer text and treats a missing row as empty, so neither index passes its end.
  for (std::size_t row = 0; row < std::max(want.size(), got.size()); ++row) {
    const std::string w = row < want.size() ? want[row] : "";
    const std::string g = row < got.size() ? got[row] : "";
    if (w != g)
      why << "body row " << row + 1 << "\n  picture: [" << w << "]\n  drawn:   [" << g << "]\n";
  }
  ADD_FAILURE() << path << " differs from the screen:\n" << why.str();
}

}  // namespace

std::string BodyPicture(const platform::Screen& screen) {
  std::string picture;
  for (int row = 1; row <= kBodyRows; ++row) {
    for (const char byte : BodyTrimmed(screen, row)) {
      // The cast keeps bytes from 80h up from turning negative where char is signed.
      picture += Utf8(platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    // A blank row still gives its newline, so line N is body row N.
    picture += '\n';
  }
  return picture;
}

void ExpectBodyPicture(const platform::Screen& screen, std::string_view folder,
                       std::string_view name) {
  const std::filesystem::path path = PicturePath(folder, name);
  const std::string drawn = BodyPicture(screen);
  if (Rebuilding()) {
    Write(path, drawn);
  } else {
    Compare(path, drawn);
  }
}

}  // namespace zn::testing

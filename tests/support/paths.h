// Where tests find the source tree, the build tree and scratch folders.
#pragma once

#include <filesystem>
#include <string>

namespace zn::testing {

// The trees the tests were built from (ZN_SOURCE_DIR / ZN_BINARY_DIR override them).
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

// A fresh empty folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace zn::testing

/*
 * Resolves the test trees from the environment with built-in fallbacks, and ties scratch folders
 * to the life of an object.
 */
#include "support/paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zn::testing {
namespace {

std::filesystem::path FromEnv(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? fallback : value;
}

}  // namespace

std::filesystem::path SourceDir() {
  return FromEnv("ZN_SOURCE_DIR", ZN_DEFAULT_SOURCE_DIR);
}
std::filesystem::path BinaryDir() {
  return FromEnv("ZN_BINARY_DIR", ZN_DEFAULT_BINARY_DIR);
}

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the X's in place, so `pattern` then holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "zn410-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zn::testing

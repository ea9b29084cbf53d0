// A text file that lines are appended to as they happen (the bus trace for support), opened
// close-on-exec so that a program started later does not inherit it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zn::platform {

class TextLog {
 public:
  // Appends to `path`, created when missing; nullptr when it cannot be opened.
  static std::unique_ptr<TextLog> OpenForAppend(const std::filesystem::path& path);
  ~TextLog();
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;

  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Flush();

 private:
  explicit TextLog(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

}  // namespace zn::platform

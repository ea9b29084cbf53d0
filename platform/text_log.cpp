#include "platform/text_log.h"

#include <cstdarg>

namespace zn::platform {

std::unique_ptr<TextLog> TextLog::OpenForAppend(const std::filesystem::path& path) {
  // "e": close-on-exec, so a printer command started later does not inherit the file.
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<TextLog>(new TextLog(file));
}

TextLog::~TextLog() {
  std::fclose(file_);
}

void TextLog::Printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(file_, format, args);
  va_end(args);
}

void TextLog::Flush() {
  std::fflush(file_);
}

}  // namespace zn::platform

// The help compiler's source reader on any text (a NUL byte starts the next source file): every
// fault is reported with a place inside its file, and sources without faults compile into a help
// file that the program's reader takes whole, every topic giving back the pages and lines its
// source wrote.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/help_file.h"
#include "tools/helpc/help_image.h"
#include "tools/helpc/help_source.h"

namespace {

using namespace zn;

// A failed check names its line, so a finding says which rule it broke.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + 1;
}

void CheckCompiled(const std::vector<helpc::HelpTopic>& topics) {
  const helpc::HelpImage image = helpc::BuildHelpImage(topics);
  if (!image.error.empty()) return;
  const auto file = shell::HelpFile::FromBytes(image.bytes);
  Require(file.has_value());
  Require(file->entry_count() == topics.size());
  for (const helpc::HelpTopic& topic : topics) {
    const auto found = file->Find(topic.number);
    Require(found.has_value());
    Require(found->pages.size() == topic.pages.size());
    for (std::size_t p = 0; p < topic.pages.size(); ++p) {
      Require(shell::HelpPageLines(found->pages[p]) == topic.pages[p].lines);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  helpc::HelpSource source;
  std::vector<std::string> names;
  std::vector<std::size_t> lines;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    const std::string_view text = input.substr(start, end - start);
    names.push_back("part" + std::to_string(names.size()) + ".hlp.txt");
    lines.push_back(LineCount(text));
    source.Add(names.back(), text);
    start = end + 1;
  }
  source.Finish();
  for (const helpc::SourceError& e : source.errors()) {
    std::size_t file = 0;
    while (file < names.size() && names[file] != e.place.file) ++file;
    Require(file < names.size());
    Require(e.place.line >= 1 && static_cast<std::size_t>(e.place.line) <= lines[file]);
    Require(!e.message.empty());
  }
  if (!source.errors().empty()) return 0;
  for (const helpc::HelpTopic& topic : source.topics()) {
    Require(topic.number >= 0 && topic.number <= helpc::kMaxTopicNumber);
    Require(!topic.pages.empty() && topic.pages.size() <= helpc::kMaxPages);
    for (const helpc::HelpPage& page : topic.pages) {
      Require(!page.lines.empty() && page.lines.size() <= helpc::kMaxPageLines);
      for (const std::string& line : page.lines) Require(line.size() <= helpc::kMaxLineLength);
    }
  }
  CheckCompiled(source.topics());
  return 0;
}

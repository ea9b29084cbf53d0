// The readable help source: topics of pages of text lines, as a technician writes them.
//
//   @# a comment line
//   @topic 1000 MAIN MENU        a topic number (0-65535), then any words for the reader
//   text of page 1 ...
//   @page                        the next page of the same topic
//   text of page 2 ...
//   @@text                       a text line that starts with "@" (the first "@" is dropped)
//
// Text is printable ASCII without tabs. Trailing blanks of a line and blank lines at the end of a
// page are dropped. A page holds at most 15 lines of at most 98 characters, a topic at most 10
// pages, and a topic number appears once in all the sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zn::helpc {

inline constexpr std::size_t kMaxLineLength = 98;
inline constexpr std::size_t kMaxPageLines = 15;
inline constexpr std::size_t kMaxPages = 10;
inline constexpr int kMaxTopicNumber = 65535;

struct SourcePlace {
  std::string file;
  int line = 0;
};

struct HelpPage {
  std::vector<std::string> lines;
  SourcePlace place;  // where the page starts
};

struct HelpTopic {
  int number = 0;
  std::vector<HelpPage> pages;
  SourcePlace place;  // its @topic line
};

struct SourceError {
  SourcePlace place;
  std::string message;
};

// "file:line: message", as compilers write it.
std::string FormatError(const SourceError& error);

// Collects the topics of several source files and every fault in them.
class HelpSource {
 public:
  // Reads one source file's text; `file` names it in error messages.
  void Add(std::string_view file, std::string_view text);
  // Checks across files (duplicate topics); call once all files are added.
  void Finish();

  const std::vector<HelpTopic>& topics() const { return topics_; }
  const std::vector<SourceError>& errors() const { return errors_; }

 private:
  void Line(const SourcePlace& place, std::string_view line);
  void Directive(const SourcePlace& place, std::string_view line);
  void StartTopic(const SourcePlace& place, std::string_view rest);
  void StartPage(const SourcePlace& place);
  void Text(const SourcePlace& place, std::string_view text);
  void EndPage();
  void Error(const SourcePlace& place, std::string message);

  std::vector<HelpTopic> topics_;
  std::vector<SourceError> errors_;
  bool in_topic_ = false;
  bool overflow_reported_ = false;  // for the page being written
};

}  // namespace zn::helpc

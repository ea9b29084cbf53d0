/*
 * Parses help sources line by line into topics and pages, collecting faults instead of stopping at
 * the first. Add splits a file into lines, Line sorts them into directives and text, and the rest
 * work on the last page of the last topic while in_topic_ is set. Faulty topics, pages and lines
 * are stored as well, so callers must check errors() before using topics(). Finish comes after the
 * last Add, because a topic number may be repeated in another file.
 */
#include "tools/helpc/help_source.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace zn::helpc {
namespace {

constexpr int kNoNumber = -1;  // a topic whose @topic line was refused

std::string_view TrimRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

std::string_view TrimLeft(std::string_view s) {
  const auto start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

bool StartsWithWord(std::string_view line, std::string_view word) {
  // The word must end the line or be followed by a blank, so "@topics" is not taken for "@topic".
  return line.substr(0, word.size()) == word &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

// The first character the help file cannot carry: bytes of 80h and more stand for blank runs,
// and control characters would end pages or lines.
std::size_t FirstUnprintable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the cast, bytes of 80h and more would be negative where char is signed.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c > 0x7E) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string FormatError(const SourceError& error) {
  return error.place.file + ":" + std::to_string(error.place.line) + ": " + error.message;
}

void HelpSource::Add(std::string_view file, std::string_view text) {
  // A topic does not carry over from one file to the next; text before the first @topic of a file
  // is a fault.
  in_topic_ = false;
  SourcePlace place{std::string(file), 0};
  std::size_t start = 0;
  while (start < text.size()) {
    // A last line without a line end runs to the end of the text; a line end that closes the text
    // adds no extra blank line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    ++place.line;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(place, line);
    start = end + 1;
  }
  // Must run before in_topic_ is cleared, since EndPage does nothing outside a topic.
  EndPage();
  in_topic_ = false;
}

void HelpSource::Line(const SourcePlace& place, std::string_view line) {
  // The doubled form is tested first and goes straight to Text, so "@@page" becomes the text
  // "@page" and not a directive.
  if (line.substr(0, 2) == "@@") return Text(place, line.substr(1));
  if (line.substr(0, 2) == "@#") return;
  if (!line.empty() && line.front() == '@') return Directive(place, line);
  Text(place, line);
}

void HelpSource::Directive(const SourcePlace& place, std::string_view line) {
  if (StartsWithWord(line, "@topic")) return StartTopic(place, TrimLeft(line.substr(6)));
  // @page takes no words after it: "@page 2" falls through to the unknown directive message.
  if (TrimRight(line) == "@page") return StartPage(place);
  Error(place, "unknown directive \"" + std::string(TrimRight(line)) +
                   "\" (use @topic, @page, @# for a comment or @@ for a line starting with @)");
}

void HelpSource::StartTopic(const SourcePlace& place, std::string_view rest) {
  // Closes the last page of the previous topic while it is still the back of topics_.
  EndPage();
  const std::string_view digits = rest.substr(0, rest.find(' '));
  int number = -1;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole word must be digits: "12a" stops the conversion at the "a", so ptr falls short of
  // the end and the number is refused.
  if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size() || number < 0 ||
      number > kMaxTopicNumber) {
    Error(place, "@topic needs a topic number from 0 to 65535");
    number = kNoNumber;  // its text is still read, so one fault gives one message
  }
  // A topic begins with one page, so pages.back() is valid as long as a topic is open. That page
  // takes the @topic line as its place.
  topics_.push_back(HelpTopic{number, {HelpPage{{}, place}}, place});
  in_topic_ = true;
  overflow_reported_ = false;
}

void HelpSource::StartPage(const SourcePlace& place) {
  if (!in_topic_) return Error(place, "@page outside a topic");
  EndPage();
  HelpTopic& topic = topics_.back();
  // Testing for equality reports the excess once: the eleventh page gives the message and is still
  // added, so the twelfth finds 11 pages and stays silent.
  if (topic.pages.size() == kMaxPages) {
    Error(place, "topic " + std::to_string(topic.number) + " has more than 10 pages");
  }
  topic.pages.push_back(HelpPage{{}, place});
  overflow_reported_ = false;
}

void HelpSource::Text(const SourcePlace& place, std::string_view text) {
  text = TrimRight(text);
  if (!in_topic_) {
    // Blank lines before the first topic are allowed.
    if (!text.empty()) Error(place, "text outside a topic (start one with @topic)");
    return;
  }
  // One message per line at most: a line with a bad character is not also reported as too long.
  if (const auto bad = FirstUnprintable(text); bad != std::string_view::npos) {
    Error(place, "column " + std::to_string(bad + 1) + ": " +
                     (text[bad] == '\t' ? std::string("a tab; use blanks")
                                        : std::string("not a printable ASCII character")));
  } else if (text.size() > kMaxLineLength) {
    Error(place, "line of " + std::to_string(text.size()) + " characters; at most 98");
  }
  HelpPage& page = topics_.back().pages.back();
  // The line is kept even when faulty, so that its page is not reported as having no text too.
  page.lines.emplace_back(text);
  // Blank lines at the end of a page are dropped, so only a line with text can overflow it.
  if (!text.empty() && page.lines.size() > kMaxPageLines && !overflow_reported_) {
    Error(place, "page has more than 15 lines");
    // Later lines of the same page stay silent; StartTopic and StartPage clear the flag.
    overflow_reported_ = true;
  }
}

// Drops the blank lines at the end of the page being written; an empty page is a fault.
void HelpSource::EndPage() {
  if (!in_topic_ || topics_.empty()) return;
  HelpTopic& topic = topics_.back();
  HelpPage& page = topic.pages.back();
  while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
  if (page.lines.empty()) {
    // Reported at the line that opened the page, as there is no text line to point to.
    Error(page.place, "page " + std::to_string(topic.pages.size()) + " of topic " +
                          std::to_string(topic.number) + " has no text");
  }
}

void HelpSource::Finish() {
  std::map<int, SourcePlace> first;
  for (const HelpTopic& topic : topics_) {
    if (topic.number == kNoNumber) continue;
    // emplace leaves an existing entry alone, so a third definition also points to the first one.
    const auto [it, added] = first.emplace(topic.number, topic.place);
    if (!added) {
      Error(topic.place, "topic " + std::to_string(topic.number) + " is already defined at " +
                             it->second.file + ":" + std::to_string(it->second.line));
    }
  }
}

void HelpSource::Error(const SourcePlace& place, std::string message) {
  errors_.push_back(SourceError{place, std::move(message)});
}

}  // namespace zn::helpc

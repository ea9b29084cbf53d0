/*
 * Lays out the help file in memory from parsed topics. BuildHelpImage sorts the topics, reserves a
 * zeroed header, then fills in one index entry per topic while appending that topic's packed pages
 * to a separate text, which is joined on at the end.
 */
#include "tools/helpc/help_image.h"

#include <algorithm>

namespace zn::helpc {
namespace {

// The largest run one byte can carry: 0x80 + 127 is 0xFF.
constexpr std::size_t kLongestRun = 127;
constexpr char kLineEnd = 0x0A;
constexpr char kPageEnd = 0x04;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  // Low byte first, into space that must already exist: 0x1234 in two bytes becomes 34 12.
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xFF;
}

std::string TopicText(const HelpTopic& topic) {
  std::string text;
  for (const HelpPage& page : topic.pages) {
    for (const std::string& line : page.lines) text += PackBlanks(line) + kLineEnd;
    text += kPageEnd;
  }
  return text;
}

}  // namespace

std::string PackBlanks(std::string_view line) {
  std::string packed;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != ' ') {
      packed += line[i++];
      continue;
    }
    std::size_t run = 0;
    while (i + run < line.size() && line[i + run] == ' ') ++run;
    i += run;
    if (run == 1) {
      packed += ' ';
      continue;
    }
    // Long runs are split: 200 blanks become 0xFF and 0xC9 (127 + 73). A remainder of one is still
    // packed, so 128 blanks give 0xFF 0x81.
    for (; run > 0; run -= std::min(run, kLongestRun)) {
      packed += static_cast<char>(0x80 + std::min(run, kLongestRun));
    }
  }
  return packed;
}

HelpImage BuildHelpImage(const std::vector<HelpTopic>& topics) {
  HelpImage image;
  if (topics.size() > kMaxTopics) {
    image.error = "more than " + std::to_string(kMaxTopics) + " topics";
    return image;
  }
  std::vector<const HelpTopic*> ordered;
  for (const HelpTopic& t : topics) ordered.push_back(&t);
  // Sorting pointers leaves the caller's topics in place and avoids copying their pages.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const HelpTopic* a, const HelpTopic* b) { return a->number < b->number; });
  const std::size_t header = 2 + 8 * ordered.size();
  auto& out = image.bytes;
  out.assign(header, 0);
  PutWord(out, 0, static_cast<std::uint32_t>(header), 2);
  std::string text;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const std::size_t entry = 2 + 8 * i;
    PutWord(out, entry, static_cast<std::uint32_t>(ordered[i]->number), 2);
    PutWord(out, entry + 2, static_cast<std::uint32_t>(ordered[i]->pages.size()), 1);
    // The offset counts from the start of the text, not of the file, so it must be taken before
    // this topic is appended. Byte 3 of the entry keeps its zero.
    PutWord(out, entry + 4, static_cast<std::uint32_t>(text.size()), 4);
    text += TopicText(*ordered[i]);
  }
  out.insert(out.end(), text.begin(), text.end());
  return image;
}

}  // namespace zn::helpc

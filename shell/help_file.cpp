/*
 * Loads the help file and takes it apart: LoadHelpFile reads the bytes, FromBytes checks the
 * header, Find searches the index, and TopicAt cuts a topic's pages out of the text area. Pages
 * are views, not copies, so the HelpFile must stay alive as long as a topic found in it is in use.
 */
#include "shell/help_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/whole_file.h"
#include "shell/data_folders.h"

namespace zn::shell {
namespace {

// Makes no bounds check: the caller must know that b[at + 1] exists. The bytes 34h 12h give 1234h.
std::uint32_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Long(const std::vector<std::uint8_t>& b, std::size_t at) {
  return Word(b, at) | (Word(b, at + 2) << 16);
}

std::optional<std::filesystem::path> HelpFilePath(const RunState& rs) {
  if (!rs.help_file.empty()) return rs.help_file;
  return FindDataFile(kHelpFileName);
}

}  // namespace

std::optional<HelpFile> HelpFile::FromBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t header = Word(bytes, 0);
  // A header of 18 is the length word and two entries, 2 is an empty index, and 20 is refused
  // because 18 % 8 is 2. This check lets EntryTopic and TopicAt read entries below entry_count()
  // without checks of their own.
  if (header < 2 || header > bytes.size() || (header - 2) % kHelpIndexEntrySize != 0) {
    return std::nullopt;
  }
  return HelpFile(std::move(bytes), header);
}

int HelpFile::EntryTopic(std::size_t i) const {
  return static_cast<int>(Word(bytes_, 2 + i * kHelpIndexEntrySize));
}

std::optional<HelpTopic> HelpFile::TopicAt(std::size_t i) const {
  const std::size_t entry = 2 + i * kHelpIndexEntrySize;
  const int pages = bytes_[entry + 2];
  if (pages < 1 || pages > kMaxHelpPages) return std::nullopt;
  // The sum is done in 64 bits: a position near 4 GiB must not wrap round into the file.
  std::uint64_t start = std::uint64_t{header_length_} + Long(bytes_, entry + 4);
  HelpTopic topic{EntryTopic(i), {}};
  const HelpBytes all(bytes_);
  for (int p = 0; p < pages; ++p) {
    if (start >= all.size()) return std::nullopt;
    const auto rest = all.subspan(static_cast<std::size_t>(start));
    const auto end = std::find(rest.begin(), rest.end(), kHelpPageEnd);
    // One page without its end byte drops the whole topic, so a topic found has as many pages as
    // its entry says.
    if (end == rest.end()) return std::nullopt;
    const auto length = static_cast<std::size_t>(end - rest.begin());
    topic.pages.push_back(rest.first(length));
    // The pages of a topic lie back to back: after 20 bytes from position 100 and the 04h, the
    // next starts at 121.
    start += length + 1;
  }
  return topic;
}

std::optional<HelpTopic> HelpFile::Find(int number) const {
  for (std::size_t i = 0; i < entry_count(); ++i) {
    // The search stops at the first match, so a later entry with the same number is not tried even
    // when this one is bad.
    if (EntryTopic(i) == number) return TopicAt(i);
  }
  return std::nullopt;
}

std::vector<std::string> HelpPageLines(HelpBytes page) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // the current line has had a byte other than 0Dh
  for (const std::uint8_t b : page) {
    if (b == 0x0A) {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (lines.size() == kMaxHelpPageLines) return lines;
      continue;
    }
    if (b == 0x0D) continue;
    open = true;
    // With 90 characters in the line, a byte of 94h asks for 20 blanks but gets 8.
    const std::size_t room = kMaxHelpLineLength - line.size();
    if (b >= 0x80) {
      line.append(std::min<std::size_t>(b - 0x80u, room), ' ');
    } else if (room > 0) {
      line.push_back(static_cast<char>(b));
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

HelpFileLoad LoadHelpFile(RunState& rs) {
  HelpFileLoad load;
  const auto path = HelpFilePath(rs);
  if (!path) return load;
  auto read = platform::ReadFilePrefix(*path, kMaxHelpFileSize, rs.files.faults());
  // A path set in the run state is not looked up beforehand, so its absence shows only here; the
  // state keeps its default, kMissing.
  if (read.error == ENOENT) return load;
  if ((load.error = read.error) != 0) {
    load.state = HelpFileState::kUnreadable;
    return load;
  }
  load.file = HelpFile::FromBytes(std::move(read.bytes));
  load.state = load.file ? HelpFileState::kRead : HelpFileState::kDamaged;
  return load;
}

std::optional<HelpFile> ReadHelpFile(RunState& rs) {
  return LoadHelpFile(rs).file;
}

}  // namespace zn::shell

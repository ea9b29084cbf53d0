// ZN410.HLP, the help file: a little-endian header length H, an index of 8-byte entries (topic
// number, page count, reserved byte, position of the first page from the start of the text area),
// then the text area, whose pages each end in 04h. In a page 0Ah ends a line, 0Dh is ignored and
// a byte of 80h or more stands for (byte - 80h) blanks.
//
// Nothing in the file is trusted before it is checked against the file: the header length, each
// entry's page count and position, and the end of every page of a topic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr std::string_view kHelpFileName = "ZN410.HLP";
inline constexpr int kMaxHelpPages = 10;
inline constexpr std::uint8_t kHelpPageEnd = 0x04;
inline constexpr std::size_t kHelpIndexEntrySize = 8;
// What the format allows for a line, and what a damaged page may show or print at most.
inline constexpr std::size_t kMaxHelpLineLength = 98;
inline constexpr std::size_t kMaxHelpPageLines = 100;
// A help file is read whole; a larger file is read up to here, and topics beyond are missing.
inline constexpr std::size_t kMaxHelpFileSize = std::size_t{8} << 20;

using HelpBytes = std::span<const std::uint8_t>;

// A topic whose pages all end inside the file; the pages are views into the HelpFile.
struct HelpTopic {
  int number = 0;
  std::vector<HelpBytes> pages;  // the bytes of each page before its 04h
};

class HelpFile {
 public:
  // The file, when its header length fits it and covers whole index entries.
  static std::optional<HelpFile> FromBytes(std::vector<std::uint8_t> bytes);

  std::size_t entry_count() const { return (header_length_ - 2) / kHelpIndexEntrySize; }
  int EntryTopic(std::size_t i) const;
  // The first entry for `number`, when its page count is 1 to 10 and its pages end in the file.
  std::optional<HelpTopic> Find(int number) const;

 private:
  HelpFile(std::vector<std::uint8_t> bytes, std::size_t header_length)
      : bytes_(std::move(bytes)), header_length_(header_length) {}
  std::optional<HelpTopic> TopicAt(std::size_t i) const;

  std::vector<std::uint8_t> bytes_;
  std::size_t header_length_;
};

// The lines of a page: blank runs expanded, carriage returns dropped, each line cut to 98
// characters, and no more than 100 lines. Text after the last line end is a line when it has any
// characters.
std::vector<std::string> HelpPageLines(HelpBytes page);

enum class HelpFileState {
  kRead,
  kMissing,     // no file of that name in the data folders
  kDamaged,     // there, but its header cannot be trusted
  kUnreadable,  // there, but not readable, or not a regular file (error says why)
};

struct HelpFileLoad {
  HelpFileState state = HelpFileState::kMissing;
  int error = 0;  // errno of a failed read
  std::optional<HelpFile> file;
};

// Reads the help file (rs.help_file, else ZN410.HLP from the data folders), without blocking on
// something that is not a regular file.
HelpFileLoad LoadHelpFile(RunState& rs);
// The file, or nullopt for every state but kRead.
std::optional<HelpFile> ReadHelpFile(RunState& rs);

}  // namespace zn::shell

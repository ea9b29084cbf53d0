/*
 * Collects what the checks find in whatever order they run and turns it into text at the end.
 * Fault, Note and Unused only record; Faults and Notes build their lines from copies, so calling
 * them changes nothing, and RowsText words the rows gathered for one kind of unused value.
 */
#include "tools/codeplug/channel_findings.h"

#include <algorithm>

namespace zn::codeplug_tool {
namespace {

constexpr std::size_t kRowsNamed = 6;

}  // namespace

void ChannelFindings::Fault(int row, std::string text) {
  faults_.push_back({row, std::move(text)});
}

std::vector<std::string> ChannelFindings::Faults() const {
  std::vector<RowFault> sorted = faults_;
  // An unstable sort could swap two faults of the same row.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RowFault& a, const RowFault& b) { return a.row < b.row; });
  std::vector<std::string> lines;
  for (RowFault& fault : sorted) lines.push_back(std::move(fault.text));
  return lines;
}

void ChannelFindings::Note(std::string text) {
  notes_.push_back(std::move(text));
}

void ChannelFindings::Unused(int row, std::string_view note) {
  // The whole note text is the key, "%s" included, so rows are gathered only under identical
  // wording.
  const auto same = [note](const UnusedValues& u) { return u.note == note; };
  auto it = std::find_if(unused_.begin(), unused_.end(), same);
  if (it == unused_.end()) it = unused_.insert(unused_.end(), {std::string(note), {}});
  it->rows.push_back(row);
}

std::vector<std::string> ChannelFindings::Notes() const {
  std::vector<std::string> lines = notes_;
  for (const UnusedValues& u : unused_) {
    std::string line = u.note;
    const std::size_t at = line.find("%s");
    if (at != std::string::npos) line.replace(at, 2, RowsText(u.rows));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string RowsText(const std::vector<int>& rows) {
  if (rows.empty()) return "no row";
  if (rows.size() == 1) return "row " + std::to_string(rows.front());
  const std::size_t named = std::min(rows.size(), kRowsNamed);
  std::string text = "rows ";
  for (std::size_t i = 0; i + 1 < named; ++i) {
    text += std::to_string(rows[i]) + (i + 2 < named ? ", " : "");
  }
  // For rows 2 to 9 the loop leaves "rows 2, 3, 4, 5, 6" and this adds ", 7 and 2 more".
  if (rows.size() > named) {
    return text + ", " + std::to_string(rows[named - 1]) + " and " +
           std::to_string(rows.size() - named) + " more";
  }
  return text + " and " + std::to_string(rows.back());
}

}  // namespace zn::codeplug_tool

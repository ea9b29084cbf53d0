#include "editor/frequency_entry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "codeplug/number_text.h"

namespace zn::editor {
namespace {

constexpr long long kShownUnitHz = 100;  // the fourth decimal of a MHz
constexpr long long kNarrowStepHz = 6250;
// Far above every band; an entry beyond it is no channel, and the sums below stay in range.
constexpr double kLargestMhz = 100'000.0;

bool HasFourDecimals(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || text.size() - point - 1 != 4) return false;
  for (std::size_t i = point + 1; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// The 6.25 kHz channel half a shown unit away from the entry, written out in full.
std::optional<std::string> NarrowChannelText(std::string_view text) {
  const std::string_view trimmed = codeplug::TrimBlanks(text);
  if (!HasFourDecimals(trimmed)) return std::nullopt;
  const std::optional<double> mhz = codeplug::ReadNumber(trimmed);
  if (!mhz || !(*mhz > 0.0 && *mhz < kLargestMhz)) return std::nullopt;
  const long long hz = std::llround(*mhz * 10'000.0) * kShownUnitHz;
  for (const long long channel : {hz - kShownUnitHz / 2, hz + kShownUnitHz / 2}) {
    if (channel % kNarrowStepHz == 0) {
      return codeplug::FormatText("%lld.%06lld", channel / 1'000'000, channel % 1'000'000);
    }
  }
  return std::nullopt;
}

// The prompt of each range, 1 to 10, in the order of the codec's range windows.
constexpr std::array<shell::Prompt, 10> kRangePrompts = {
    shell::prompt::kEnterFrequency860, shell::prompt::kEnterFrequency32,
    shell::prompt::kEnterFrequency38,  shell::prompt::kEnterFrequency48,
    shell::prompt::kEnterFrequency141, shell::prompt::kEnterFrequency159,
    shell::prompt::kEnterFrequency422, shell::prompt::kEnterFrequency451,
    shell::prompt::kEnterFrequency474, shell::prompt::kEnterFrequency505,
};

}  // namespace

shell::Prompt FrequencyPromptOf(codeplug::RangeCode range_code) {
  if (range_code < 1 || range_code > 10) return shell::prompt::kEnterFrequency860;
  return kRangePrompts[static_cast<std::size_t>(range_code - 1)];
}

codeplug::FrequencyEntry EnterShownFrequency(std::string_view text, codeplug::Direction direction,
                                             codeplug::RangeCode range_code) {
  const codeplug::FrequencyEntry exact = codeplug::EnterFrequency(text, direction, range_code);
  if (exact.accepted) return exact;
  const std::optional<std::string> channel = NarrowChannelText(text);
  if (!channel) return exact;
  return codeplug::EnterFrequency(*channel, direction, range_code);
}

}  // namespace zn::editor

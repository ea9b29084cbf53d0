#include "editor/mtq_checks.h"

#include <cmath>
#include <optional>

#include "codeplug/digital_code.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"
#include "editor/editor_screen.h"

namespace zn::editor {
namespace {

using codeplug::Direction;
using codeplug::FormatText;

constexpr int kEnabledMatchLength = 1;
constexpr int kTypeMatchLength = 7;
constexpr double kLowestTone = 67.0;  // Hz
constexpr double kHighestTone = 250.3;
// Lets a limit typed as text pass even if its binary value falls a hair outside; the result is
// rounded to tenths afterwards.
constexpr double kToneSlack = 1e-6;

// Returns a reference into the context, so assigning to its members changes what the fields show
// next.
MtqDirectionView& ViewOf(MtqContext& c, Direction d) {
  return d == Direction::kReceive ? c.rx : c.tx;
}

// The entry number is passed as it stands, from 1, while the enabled flags are indexed from 0.
codeplug::MtqEntry& EntryOf(MtqContext& c) {
  return c.image.personality.mtq(c.entry);
}

// Type and code are written together, so a new type is never left beside a code of the old kind.
void Store(MtqContext& c, Direction d, codeplug::SquelchType type, codeplug::SquelchCode code) {
  codeplug::MtqEntry& e = EntryOf(c);
  if (d == Direction::kReceive) {
    e.receive_squelch = type;
    e.receive_code = std::move(code);
  } else {
    e.transmit_squelch = type;
    e.transmit_code = std::move(code);
  }
}

// A direction stored from what its fields show; a code field in its blank form stores Carrier.
void StoreFromView(MtqContext& c, Direction d) {
  const MtqDirectionView& v = ViewOf(c, d);
  const codeplug::SquelchType type = SquelchTypeOfChoice(v.choice);
  if (v.choice == kTqChoice) {
    // The blank form does not read as a number. Without a tone there is nothing to pair with TQ,
    // so Carrier is stored while the view keeps TQ as its choice.
    const std::optional<double> hz = codeplug::ReadNumber(v.tone);
    if (!hz) return Store(c, d, codeplug::SquelchType::kCarrier, {});
    // Stored as four digits of tenths: "192.8" gives "1928" and " 67.0" gives "0670". Rounding
    // matters because a product such as 192.8 * 10 may not be exact in binary.
    return Store(c, d, type, FormatText("%04ld", std::lround(*hz * 10.0)));
  }
  if (v.choice == kDtqChoice || v.choice == kInvertedDtqChoice) {
    if (!codeplug::DigitalDigitsOfCode(v.digital)) {
      return Store(c, d, codeplug::SquelchType::kCarrier, {});
    }
    return Store(c, d, type, v.digital);
  }
  Store(c, d, codeplug::SquelchType::kCarrier, {});
}

// "B" or "CSQ" asks for no code.
bool AsksForBlank(std::string_view text) {
  const std::string_view trimmed = codeplug::TrimBlanks(text);
  return (!trimmed.empty() && trimmed.front() == 'B') || trimmed.starts_with("CSQ");
}

// The blank form of a code is only shown: nothing is stored, and the key is a refusal key.
shell::Checked ShownOnly() {
  return {.done = shell::KeyDone::kRefill,
          .stored = false,
          .spent = true,
          .status = shell::status::kClear};
}

// A tone from its table code (the text's first two characters) or as Hz from 67.0 to 250.3.
std::optional<int> ToneTenths(std::string_view text) {
  const std::string_view trimmed = codeplug::TrimBlanks(text);
  // The table code is tried first, so Hz is read only when the first two characters are not a
  // code. A shorter text skips the lookup, which needs two characters.
  if (trimmed.size() >= 2) {
    if (auto tenths = codeplug::TenthsOfTqCode(trimmed.substr(0, 2))) return tenths;
  }
  const std::optional<double> hz = codeplug::ReadNumber(trimmed);
  if (!hz || *hz < kLowestTone - kToneSlack || *hz > kHighestTone + kToneSlack) {
    return std::nullopt;
  }
  return static_cast<int>(std::lround(*hz * 10.0));
}

}  // namespace

shell::Stepped StepMtqEnabled(const MtqContext& c, std::string_view text, bool up) {
  if (c.entry == 1 && MtqEntryEnabled(c))
    return {.text = std::string(text), .box = shell::box::kMtqEntry1Stays};
  return {StepChoice(c.choices, text, kMtqDisabledChoice, kMtqDisabledChoice + 1, up)};
}

shell::Checked CheckMtqEnabled(MtqContext& c, std::string_view text) {
  const int match = shell::MatchChoice(text, kEnabledMatchLength, c.choices, kMtqDisabledChoice,
                                       kMtqDisabledChoice + 1);
  // The match counts within the two choices given: 1 is Disabled and 2 is Enabled, 0 is no match.
  // Subtracting 1 below turns it into the stored flag of 0 or 1.
  if (match == 0 || (c.entry == 1 && match == 1)) return shell::Refused();
  c.image.radio_wide.mtq_enabled[static_cast<std::size_t>(c.entry - 1)] =
      static_cast<std::uint8_t>(match - 1);
  // The other fields are hidden or shown by this flag, so the view is reloaded and the whole
  // screen refilled.
  ShowMtqEntry(c);
  return shell::Refilled();
}

template <Direction D>
shell::Stepped StepMtqType(const MtqContext& c, std::string_view text, bool up) {
  return {StepChoice(c.choices, text, kTqChoice, kCarrierChoice, up)};
}

template <Direction D>
shell::Checked CheckMtqType(MtqContext& c, std::string_view text) {
  const int match =
      shell::MatchChoice(text, kTypeMatchLength, c.choices, kTqChoice, kCarrierChoice);
  if (match == 0) return shell::Refused();
  // The match can serve as the choice number directly because the range starts at choice 1. The
  // view must be changed before StoreFromView, which reads the choice from it.
  ViewOf(c, D).choice = match;
  StoreFromView(c, D);
  return shell::Refilled();
}

template <Direction D>
shell::Checked CheckMtqTone(MtqContext& c, std::string_view text) {
  MtqDirectionView& v = ViewOf(c, D);
  if (AsksForBlank(text)) {
    v.tone = codeplug::kNoToneText;
    return ShownOnly();
  }
  const std::optional<int> tenths = ToneTenths(text);
  if (!tenths) return shell::Refused(shell::status::kOutOfRange);
  v.tone = FormatText("%5.1f", *tenths / 10.0);
  Store(c, D, SquelchTypeOfChoice(v.choice), FormatText("%04d", *tenths));
  return shell::Refilled();
}

template <Direction D>
shell::Checked CheckMtqDigital(MtqContext& c, std::string_view text) {
  MtqDirectionView& v = ViewOf(c, D);
  if (AsksForBlank(text)) {
    v.digital = codeplug::kNoDigitalCodeText;
    return ShownOnly();
  }
  const std::optional<long> number = codeplug::ReadWholeNumber(codeplug::TrimBlanks(text));
  if (!number || !codeplug::IsDtqCode(*number))
    return shell::Refused(shell::status::kNotAValidCode);
  v.digital = FormatText("%03ld", *number);
  Store(c, D, SquelchTypeOfChoice(v.choice), v.digital);
  return shell::Accepted(v.digital);
}

bool GotoMtqEntry(MtqContext& c, std::string_view text) {
  const std::optional<long> n = codeplug::ReadWholeNumber(codeplug::TrimBlanks(text));
  // The range is tested on the long value before it is narrowed to int; a failed test leaves the
  // current entry shown.
  if (!n || *n < 1 || *n > c.entry_count) return false;
  c.entry = static_cast<int>(*n);
  ShowMtqEntry(c);
  return true;
}

// The template bodies are visible only in this file, while the field table takes their addresses
// elsewhere. Each direction therefore has to be instantiated here, or the program does not link.
template shell::Stepped StepMtqType<Direction::kReceive>(const MtqContext&, std::string_view, bool);
template shell::Stepped StepMtqType<Direction::kTransmit>(const MtqContext&, std::string_view,
                                                          bool);
template shell::Checked CheckMtqType<Direction::kReceive>(MtqContext&, std::string_view);
template shell::Checked CheckMtqType<Direction::kTransmit>(MtqContext&, std::string_view);
template shell::Checked CheckMtqTone<Direction::kReceive>(MtqContext&, std::string_view);
template shell::Checked CheckMtqTone<Direction::kTransmit>(MtqContext&, std::string_view);
template shell::Checked CheckMtqDigital<Direction::kReceive>(MtqContext&, std::string_view);
template shell::Checked CheckMtqDigital<Direction::kTransmit>(MtqContext&, std::string_view);

}  // namespace zn::editor

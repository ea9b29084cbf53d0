// Typed entries of the editor screens: whatever text a field is given, its check and its arrows
// must not fail, and an accepted entry must leave a codeplug that encodes. The first byte picks
// the screen, the field and the radio's range; the rest is the text, made as wide as the field
// (the width the line editor gives).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "editor/frequency_entry.h"
#include "editor/mode_checks.h"
#include "editor/mode_fields.h"
#include "editor/radio_wide_checks.h"
#include "editor/radio_wide_fields.h"

namespace {

using namespace zn;

constexpr std::size_t kLongestField = 16;
constexpr std::size_t kFrequencyWidth = 8;  // "451.6500": the frequency fields hold no more
constexpr std::string_view kModels[] = {"V24QRN5SC8_W", "V57QRN5SC8_W", "V58QRN5SC8_W"};
constexpr codeplug::RangeCode kRanges[] = {4, 6, 8};

void Require(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<codeplug::CodeplugImage> Codeplug(int radio) {
  auto image = std::make_unique<codeplug::CodeplugImage>();
  Require(codeplug::BuildDefaultCodeplug(*image, kModels[radio], kRanges[radio], "7760000001") ==
          0);
  image->personality.mode(1).receive_squelch = codeplug::SquelchType::kTq;
  image->personality.mode(1).receive_code = "1928";
  image->personality.mode(1).transmit_squelch = codeplug::SquelchType::kDtq;
  image->personality.mode(1).transmit_code = "031";
  image->signalling_type = codeplug::SignallingType::kDtmf;
  return image;
}

// The line editor gives a field's text as wide as its value.
std::string AsEdited(std::string text, const shell::FieldDescriptor& field) {
  text.resize(field.value.size(), ' ');
  return text;
}

bool Encodes(codeplug::CodeplugImage& image) {
  codeplug::BlankRawImage(image.raw);
  return codeplug::EncodeCodeplug(image) == 0;
}

void ModeField(int radio, int n, bool up, const std::string& typed) {
  auto image = Codeplug(radio);
  editor::ModeContext context{*image};
  context.mode_count = image->personality.decoded_modes;
  const editor::ModeRow& row = editor::ModeFieldTable()[static_cast<std::size_t>(n - 1)];
  shell::FieldDescriptor field = row.look;
  if (row.fill != nullptr) field.value = row.fill(context);
  const std::string text = AsEdited(typed, field);
  if (row.step != nullptr) (void)row.step(context, text, up);
  if (row.check == nullptr) return;
  const shell::Checked checked = row.check(context, text);
  if (!(checked.spent && checked.done == shell::KeyDone::kStay)) {
    Require(Encodes(*image));
    Require(context.mode >= 1 && context.mode <= context.mode_count);
  }
}

void RadioWideField(int radio, int n, bool up, const std::string& typed) {
  auto image = Codeplug(radio);
  editor::RadioWideContext context{*image};
  const editor::RadioWideRow& row = editor::RadioWideFieldTable()[static_cast<std::size_t>(n - 1)];
  shell::FieldDescriptor field = row.look;
  if (row.fill != nullptr) field.value = row.fill(context);
  const std::string text = AsEdited(typed, field);
  if (row.step != nullptr) (void)row.step(context, text, up);
  if (row.check == nullptr) return;
  const shell::Checked checked = row.check(context, text);
  if (!(checked.spent && checked.done == shell::KeyDone::kStay)) {
    Require(!checked.shown.empty());
    Require(Encodes(*image));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  const int radio = (pick >> 6) % 3;
  const bool up = (pick & 0x20) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (text.size() > kLongestField) text.resize(kLongestField);
  if ((pick & 0x10) != 0) {
    RadioWideField(radio, 1 + pick % editor::kRadioWideFieldCount, up, text);
  } else {
    ModeField(radio, 1 + pick % editor::kModeFieldCount, up, text);
  }
  const std::string frequency = text.substr(0, kFrequencyWidth);
  for (const auto direction : {codeplug::Direction::kReceive, codeplug::Direction::kTransmit}) {
    const codeplug::FrequencyEntry entry =
        editor::EnterShownFrequency(frequency, direction, kRanges[radio]);
    if (entry.accepted) Require(codeplug::EncodeFrequency(entry.khz, kRanges[radio]).result == 0);
  }
  return 0;
}

// Typed entries of the signalling screens: whatever text a field is given, its check and its
// arrows must not fail, and an accepted entry must leave settings that encode into the signalling
// block and decode back unchanged (an ID the block's BCD or nibbles cannot hold would not). The
// first byte picks the screen and the field and the direction of the arrow; the rest is the text,
// made as wide as the field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "editor/dtmf_fields.h"
#include "editor/page_tone_fields.h"
#include "editor/pulse_code_fields.h"
#include "editor/single_tone_fields.h"

namespace {

using namespace zn;
using codeplug::SignallingType;

constexpr std::size_t kLongestField = 16;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<codeplug::CodeplugImage> Codeplug(SignallingType type) {
  auto image = std::make_unique<codeplug::CodeplugImage>();
  Require(codeplug::BuildDefaultCodeplug(*image, "V58QRN5SC8_W", 8, "7760000305") == 0);
  image->signalling_type = type;
  codeplug::ApplyPulseCodeDefaults(image->radio_wide, image->personality.serial_number);
  codeplug::ApplyDtmfDefaults(image->radio_wide.dtmf, image->personality.serial_number);
  image->radio_wide.dtmf.call_alert = 1;
  return image;
}

// Encodes and decodes a copy: the signalling type and the settings of `type` come back.
template <class Settings>
void RequireRoundTrip(const codeplug::CodeplugImage& image,
                      Settings codeplug::RadioWideRecord::*settings) {
  auto copy = std::make_unique<codeplug::CodeplugImage>(image);
  codeplug::BlankRawImage(copy->raw);
  Require(codeplug::EncodeCodeplug(*copy) == 0);
  Require(codeplug::DecodeCodeplug(*copy).code == 0);
  Require(copy->signalling_type == image.signalling_type);
  Require(copy->radio_wide.*settings == image.radio_wide.*settings);
}

template <class Ctx, class Settings>
void Field(Ctx& context, std::span<const shell::FieldRow<Ctx>> table, std::uint8_t pick,
           const std::string& typed, Settings codeplug::RadioWideRecord::*settings,
           void (*finish)(codeplug::CodeplugImage&)) {
  const shell::FieldRow<Ctx>& row = table[pick % table.size()];
  const bool up = (pick & 0x80) != 0;
  std::string text = typed;
  text.resize(row.fill != nullptr ? row.fill(context).size() : 0, ' ');
  if (row.step != nullptr) (void)row.step(context, text, up);
  if (row.check == nullptr) return;
  const shell::Checked checked = row.check(context, text);
  if (checked.spent && checked.done == shell::KeyDone::kStay) return;
  if (!checked.spent && checked.done == shell::KeyDone::kStay) Require(!checked.shown.empty());
  if (finish != nullptr) finish(context.image);
  RequireRoundTrip(context.image, settings);
}

void FinishDtmf(codeplug::CodeplugImage& image) {
  editor::FinishDtmfSettings(image.radio_wide.dtmf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (text.size() > kLongestField) text.resize(kLongestField);
  switch ((pick >> 5) & 3) {
    case 0: {
      auto image = Codeplug(SignallingType::kPulseCode);
      editor::PulseCodeContext c{.image = *image, .mode_count = image->personality.decoded_modes};
      editor::RepairPulseCodeSettings(*image, c.mode_count);
      Field(c, editor::PulseCodeFieldTable(), pick, text, &codeplug::RadioWideRecord::pulse_code,
            nullptr);
      break;
    }
    case 1: {
      auto image = Codeplug(SignallingType::kDtmf);
      editor::PrepareDtmfSettings(image->radio_wide.dtmf);
      editor::DtmfContext c{.image = *image};
      Field(c, editor::DtmfFieldTable(), pick, text, &codeplug::RadioWideRecord::dtmf, FinishDtmf);
      break;
    }
    case 2: {
      auto image = Codeplug(SignallingType::kSingleTone);
      editor::SingleToneContext c{.image = *image};
      Field(c, editor::SingleToneFieldTable(), pick, text, &codeplug::RadioWideRecord::single_tone,
            nullptr);
      break;
    }
    default: {
      auto image = Codeplug(SignallingType::kPageTone);
      editor::PageToneContext c{.image = *image};
      Field(c, editor::PageToneFieldTable(), pick, text, &codeplug::RadioWideRecord::page_tone,
            nullptr);
      break;
    }
  }
  return 0;
}

// Every field table of the change/view screens, generically: a run of edits on one screen, as a
// technician makes them one after another. Byte 0 picks the table and the radio; then each edit
// is a byte that picks the field (bit 7 the arrow's direction, bit 6 whether an arrow is pressed
// first), a length byte and that many typed characters, made as wide as the field. Before each
// edit every field is filled, labelled, prompted and its access asked, as a refill does; a field
// the cursor cannot reach is not edited. An accepted value fits the field,
// and after every edit that stored something the codeplug still encodes and decodes, with the
// screen's settings coming back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "editor/dtmf_fields.h"
#include "editor/mode_fields.h"
#include "editor/mode_utility_fields.h"
#include "editor/mtq_fields.h"
#include "editor/page_tone_fields.h"
#include "editor/pulse_code_fields.h"
#include "editor/radio_wide_fields.h"
#include "editor/scan_list_fields.h"
#include "editor/scan_options_fields.h"
#include "editor/single_tone_fields.h"
#include "shell/fields.h"

namespace {

using namespace zn;
using codeplug::CodeplugImage;
using codeplug::SignallingType;

constexpr std::size_t kLongestTyping = 16;
constexpr int kMostEdits = 12;
constexpr std::string_view kModels[] = {"V24QRN5SC8_W", "V57QRN5SC8_W", "V58QRN5SC8_W"};
constexpr codeplug::RangeCode kRanges[] = {4, 6, 8};

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t Next() { return done() ? 0 : data_[at_++]; }
  std::string Text(std::size_t n) {
    n = std::min(n, size_ - at_);
    std::string text(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::unique_ptr<CodeplugImage> Codeplug(int radio, SignallingType type) {
  auto image = std::make_unique<CodeplugImage>();
  Require(codeplug::BuildDefaultCodeplug(*image, kModels[radio], kRanges[radio], "7760000305") ==
          0);
  image->signalling_type = type;
  codeplug::ApplyPulseCodeDefaults(image->radio_wide, image->personality.serial_number);
  codeplug::ApplyDtmfDefaults(image->radio_wide.dtmf, image->personality.serial_number);
  image->radio_wide.dtmf.call_alert = 1;
  image->personality.mode(1).receive_squelch = codeplug::SquelchType::kTq;
  image->personality.mode(1).receive_code = "1928";
  image->personality.mode(1).transmit_squelch = codeplug::SquelchType::kDtq;
  image->personality.mode(1).transmit_code = "031";
  return image;
}

// What each screen's settings are, and what its screen does to them before they are kept.
struct NoSettings {
  friend bool operator==(const NoSettings&, const NoSettings&) = default;
};
template <class Ctx>
struct ScreenRules {
  static NoSettings Settings(const CodeplugImage&) { return {}; }
  static void Finish(CodeplugImage&) {}
};
template <>
struct ScreenRules<editor::PulseCodeContext> {
  static auto Settings(const CodeplugImage& i) { return i.radio_wide.pulse_code; }
  static void Finish(CodeplugImage&) {}
};
template <>
struct ScreenRules<editor::DtmfContext> {
  static auto Settings(const CodeplugImage& i) { return i.radio_wide.dtmf; }
  static void Finish(CodeplugImage& i) { editor::FinishDtmfSettings(i.radio_wide.dtmf); }
};
template <>
struct ScreenRules<editor::SingleToneContext> {
  static auto Settings(const CodeplugImage& i) { return i.radio_wide.single_tone; }
  static void Finish(CodeplugImage&) {}
};
template <>
struct ScreenRules<editor::PageToneContext> {
  static auto Settings(const CodeplugImage& i) { return i.radio_wide.page_tone; }
  static void Finish(CodeplugImage&) {}
};

// The codeplug as the screen leaves it encodes, decodes, and gives back the screen's settings.
template <class Ctx>
void RequireEncodes(const CodeplugImage& image) {
  auto copy = std::make_unique<CodeplugImage>(image);
  ScreenRules<Ctx>::Finish(*copy);
  codeplug::BlankRawImage(copy->raw);
  Require(codeplug::EncodeCodeplug(*copy) == 0);
  auto back = std::make_unique<CodeplugImage>(*copy);
  Require(codeplug::DecodeCodeplug(*back).code == 0);
  Require(back->signalling_type == copy->signalling_type);
  Require(ScreenRules<Ctx>::Settings(*back) == ScreenRules<Ctx>::Settings(*copy));
}

template <class Ctx>
void Refill(const Ctx& context, std::span<const shell::FieldRow<Ctx>> table) {
  for (const auto& row : table) {
    if (row.fill != nullptr) (void)row.fill(context);
    if (row.label != nullptr) Require(row.label(context).size() <= 31);
    if (row.prompt != nullptr) (void)row.prompt(context);
    if (row.access != nullptr) {
      const int access = row.access(context);
      Require(access >= shell::kFieldEditable && access <= shell::kFieldHidden);
    }
  }
}

template <class Ctx>
void Edit(Ctx& context, std::span<const shell::FieldRow<Ctx>> table, Input& in) {
  const std::uint8_t pick = in.Next();
  const auto& row = table[pick % table.size()];
  std::string text = in.Text(in.Next() % (kLongestTyping + 1));
  Refill(context, table);
  const int access = row.access != nullptr ? row.access(context) : row.look.access;
  if (access != shell::kFieldEditable) return;
  const std::size_t width = row.fill != nullptr ? row.fill(context).size() : row.look.value.size();
  text.resize(width, ' ');
  if ((pick & 0x40) != 0 && row.step != nullptr) {
    const shell::Stepped stepped = row.step(context, text, (pick & 0x80) != 0);
    if (stepped.text) text = *stepped.text;  // as the screen checks it, wider or not
  }
  if (row.check == nullptr) return;
  const shell::Checked checked = row.check(context, text);
  if (checked.spent && checked.done == shell::KeyDone::kStay) return;
  // The field shows the accepted form, or the text itself when there is none.
  if (!checked.spent && checked.done == shell::KeyDone::kStay) {
    Require((checked.shown.empty() ? text : checked.shown).size() <= width);
  }
  RequireEncodes<Ctx>(context.image);
}

template <class Ctx>
void EditRun(Ctx& context, std::span<const shell::FieldRow<Ctx>> table, Input& in) {
  for (int n = 0; n < kMostEdits && !in.done(); ++n) Edit(context, table, in);
  Refill(context, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t pick = in.Next();
  const int radio = (pick >> 4) % 3;
  switch (pick % 10) {
    case 0: {
      auto image = Codeplug(radio, SignallingType::kDtmf);
      editor::ModeContext c{*image};
      c.mode_count = image->personality.decoded_modes;
      EditRun(c, editor::ModeFieldTable(), in);
      Require(c.mode >= 1 && c.mode <= c.mode_count);
      break;
    }
    case 1: {
      auto image = Codeplug(radio, SignallingType::kDtmf);
      editor::RepairRadioWideOptions(*image);
      editor::RadioWideContext c{*image};
      EditRun(c, editor::RadioWideFieldTable(), in);
      break;
    }
    case 2: {
      auto image = Codeplug(2, SignallingType::kPulseCode);
      editor::PulseCodeContext c{.image = *image, .mode_count = image->personality.decoded_modes};
      editor::RepairPulseCodeSettings(*image, c.mode_count);
      EditRun(c, editor::PulseCodeFieldTable(), in);
      break;
    }
    case 3: {
      auto image = Codeplug(2, SignallingType::kDtmf);
      editor::PrepareDtmfSettings(image->radio_wide.dtmf);
      editor::DtmfContext c{.image = *image};
      EditRun(c, editor::DtmfFieldTable(), in);
      break;
    }
    case 4: {
      auto image = Codeplug(2, SignallingType::kSingleTone);
      editor::SingleToneContext c{.image = *image};
      EditRun(c, editor::SingleToneFieldTable(), in);
      break;
    }
    case 6: {
      auto image = Codeplug(radio, SignallingType::kNone);
      editor::ScanOptionsContext c{*image};
      EditRun(c, editor::ScanOptionsFieldTable(image->radio_wide.model_class), in);
      break;
    }
    case 7: {
      auto image = Codeplug(radio, SignallingType::kNone);
      editor::ScanListContext c{.image = *image, .mode_count = image->personality.decoded_modes};
      EditRun(c, editor::ScanListFieldTable(), in);
      Require(c.mode >= 1 && c.mode <= c.mode_count);
      break;
    }
    case 8: {
      auto image = Codeplug(2, SignallingType::kNone);
      editor::MtqContext c{*image};
      editor::ShowMtqEntry(c);
      EditRun(c, editor::MtqFieldTable(), in);
      Require(c.entry >= 1 && c.entry <= c.entry_count);
      break;
    }
    case 9: {
      auto image = Codeplug(radio, SignallingType::kNone);
      editor::ModeUtilityContext c{*image};
      EditRun(c, editor::ModeUtilityFieldTable(), in);
      break;
    }
    default: {
      auto image = Codeplug(2, SignallingType::kPageTone);
      editor::PageToneContext c{.image = *image};
      EditRun(c, editor::PageToneFieldTable(), in);
      break;
    }
  }
  return 0;
}

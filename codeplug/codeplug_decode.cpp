/*
 * Turns the raw image into the personality and radio-wide records. Decoder works on a scratch
 * Decoded, radio area first, because that supplies the mode count and range code the personality
 * area needs. Mismatches are collected as findings and do not stop the decode; only a bad mode
 * count or an unknown model does. DecodeCodeplug then moves the scratch into the codeplug if the
 * code is 0.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "codeplug/codeplug_codec.h"
#include "codeplug/mode_block.h"
#include "codeplug/number_text.h"
#include "codeplug/radio_wide_options.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

constexpr std::size_t kToneCodeDigits = 4;  // tenths of a Hz: at most 999.9 Hz

// What a decode builds before it is taken into the codeplug.
struct Decoded {
  PersonalityRecord personality;
  RadioWideRecord radio_wide;
  SignallingType signalling_type = SignallingType::kNone;
};

class Decoder {
 public:
  explicit Decoder(const RawImage& raw) : raw_(raw) {}

  DecodeResult Run(Decoded& out) {
    RadioErrorCode code = DecodeRadioArea(out);
    // Skipped after an error, when the mode count or range code may not be set. Findings made up
    // to then are still returned.
    if (code == 0) DecodePersonalityArea(out);
    return {code, std::move(findings_)};
  }

 private:
  std::uint8_t At(int offset) const { return raw_[static_cast<std::size_t>(offset)]; }
  void Inform(int message) { findings_.push_back({DecodeFinding::Kind::kErrorMessage, message}); }

  // Told rather than silent: such a tone is programmed back as carrier squelch.
  void FindTonesTooHigh(const ModeRecord& mode, int number) {
    // The code is tested only where the squelch type is kTq, and each direction by itself, so one
    // mode can give two findings.
    if (mode.receive_squelch == SquelchType::kTq && IsToneTooHigh(mode.receive_code)) {
      findings_.push_back({DecodeFinding::Kind::kReceiveToneTooHigh, number});
    }
    if (mode.transmit_squelch == SquelchType::kTq && IsToneTooHigh(mode.transmit_code)) {
      findings_.push_back({DecodeFinding::Kind::kTransmitToneTooHigh, number});
    }
  }

  bool MarkerOk(int at) const {
    // The 18 marker characters must match and be followed by a 0x00, 19 bytes in all.
    return std::memcmp(raw_.data() + at, kImageMarker.data(), kImageMarker.size()) == 0 &&
           At(at + static_cast<int>(kImageMarker.size())) == 0x00;
  }

  RadioErrorCode DecodeRadioArea(Decoded& out) {
    PersonalityRecord& p = out.personality;
    RadioWideRecord& r = out.radio_wide;
    if (!MarkerOk(kRadioAreaOffset)) Inform(kRadioMarkerMessage);
    DecodeIdentity(p);
    DecodeRadioAreaOptions(raw_, r);
    const int count = At(0x025);
    // This count later bounds the loop over the modes, so a value outside 1 to kMaxModes ends the
    // decode here.
    if (count < 1 || count > kMaxModes) return kErrorInRadioCodePlug;
    p.decoded_modes = p.defined_modes = count;
    // Must come after DecodeRadioAreaOptions: it reads model_variant from that record, and the
    // class and limits it sets have to be the last word. The alignment and mtq steps below need
    // its range_code.
    if (!TakeModel(out)) return kUnknownModelCode;
    // Only the low two bits of the byte are compared, so 0x47 stands for class 3. On a mismatch
    // the model's class stays.
    if (r.model_class != (At(0x020) & 0x03)) Inform(kModelClassMessage);
    if (ImageChecksum(raw_, 0x000, 0x02E) != At(0x02E)) Inform(kHeaderChecksumMessage);
    DecodeAlignment(r);
    for (int k = 1; k <= kMtqEntryCount; ++k) {
      const DecodedMtqEntry entry = DecodeMtqEntry(raw_, k, r.range_code);
      p.mtq(k) = entry.entry;
      r.mtq_enabled[static_cast<std::size_t>(k - 1)] = entry.enabled ? 1 : 0;
    }
    p.mtq_entry_count = kMtqEntryCount;
    DecodeSignalling(out);
    return kNoRadioError;
  }

  void DecodeIdentity(PersonalityRecord& p) const {
    const char* serial = reinterpret_cast<const char*>(raw_.data() + kSerialNumberOffset);
    // The field has a fixed length and need not end in 0x00, so the view is given its length. Only
    // zeros at the end are dropped.
    std::string_view serial_text(serial, kSerialNumberLength);
    // A shorter serial number was written with 0x00 after it.
    while (!serial_text.empty() && serial_text.back() == '\0') serial_text.remove_suffix(1);
    p.serial_number = std::string(serial_text);
    const char digits[2] = {static_cast<char>(At(0x01D)), static_cast<char>(At(0x01E))};
    const std::optional<long> number = ReadWholeNumber(std::string_view(digits, 2));
    // Text that does not read as a number, or reads as a negative one, gives 0; two characters
    // cannot exceed 99, so the cast loses nothing.
    p.two_digit_number = number && *number >= 0 ? static_cast<std::uint16_t>(*number) : 0;
  }

  // The model decides the range, class, slots and limits, whatever the image bits say.
  static void TakeModelTraits(int code, RadioWideRecord& r) {
    const ModelTraits traits = ModelTraitsOf(code);
    r.model_class = static_cast<std::uint8_t>(traits.model_class);
    r.mode_slots = static_cast<std::uint16_t>(traits.mode_slots);
    r.mode_limit = static_cast<std::uint16_t>(traits.mode_limit);
    r.scan_available = traits.scan_available ? 1 : 0;
    // Only class 0 gets these two from the model, both 1 or both 0; for other classes this step
    // leaves them alone.
    if (traits.model_class == 0) {
      r.non_priority_modes = traits.priority_defaults ? 1 : 0;
      r.priority_mode = traits.priority_defaults ? 1 : 0;
    }
  }

  bool TakeModel(Decoded& out) const {
    const int code = At(kModelCodeOffset);
    // The code alone does not settle the lookup: model_variant is passed with it. An unknown code
    // returns before any field is changed.
    const ModelLookup lookup = LookUpModel(code, out.radio_wide.model_variant != 0);
    if (!lookup.found) return false;
    out.personality.model_number = lookup.model_number;
    out.radio_wide.range_code = lookup.range_code;
    TakeModelTraits(code, out.radio_wide);
    return true;
  }

  void DecodeAlignment(RadioWideRecord& r) {
    // The bytes are taken as they stand, even when the band byte or constants below do not fit the
    // model's range; the user is only informed.
    std::copy(raw_.begin() + kAlignmentOffset, raw_.begin() + kAlignmentOffset + kAlignmentSize,
              r.alignment.begin());
    if (At(kBandByteOffset) != BandByte(r.range_code)) Inform(kBandByteMessage);
    const auto constants = BandConstants(r.range_code);
    if (!std::equal(constants.begin(), constants.end(), raw_.begin() + kBandConstantsOffset)) {
      Inform(kBandConstantsMessage);
    }
  }

  SignallingType SignallingTypeOf(const RadioWideRecord& r) const {
    switch (At(kSignallingTypeOffset)) {
      case kSingleToneTypeByte:
        return SignallingType::kSingleTone;
      case kPageToneTypeByte:
        return SignallingType::kPageTone;
      case kDtmfTypeByte:
        return SignallingType::kDtmf;
      case kPulseCodeTypeByte:
        return SignallingType::kPulseCode;
      default:
        // When the byte is none of the four known types, the pulse_code_signaling flag decides
        // between pulse code and no signalling.
        return r.pulse_code_signaling ? SignallingType::kPulseCode : SignallingType::kNone;
    }
  }

  void DecodeSignalling(Decoded& out) const {
    RadioWideRecord& r = out.radio_wide;
    out.signalling_type = SignallingTypeOf(r);
    SignallingBlock block;
    std::copy(raw_.begin() + kSignallingBlockOffset,
              raw_.begin() + kSignallingBlockOffset + kSignallingBlockSize, block.begin());
    // The same block is read differently for each type, so only the record of the type found is
    // filled from it.
    switch (out.signalling_type) {
      case SignallingType::kPulseCode:
        r.pulse_code = DecodePulseCodeBlock(block);
        break;
      case SignallingType::kDtmf:
        r.dtmf = DecodeDtmfBlock(block);
        break;
      case SignallingType::kSingleTone:
        r.single_tone = DecodeSingleToneBlock(block);
        break;
      case SignallingType::kPageTone:
        r.page_tone = DecodePageToneBlock(block);
        break;
      default:
        break;
    }
    // The tone systems that were not decoded hold their defaults.
    if (out.signalling_type != SignallingType::kSingleTone) ApplySingleToneDefaults(r.single_tone);
    if (out.signalling_type != SignallingType::kPageTone) ApplyPageToneDefaults(r.page_tone);
  }

  void DecodePersonalityArea(Decoded& out) {
    PersonalityRecord& p = out.personality;
    RadioWideRecord& r = out.radio_wide;
    if (!MarkerOk(kPersonalityAreaOffset)) Inform(kPersonalityMarkerMessage);
    DecodePersonalityOptions(raw_, r);
    for (int i = 1; i <= p.decoded_modes; ++i) {
      // Set before the block is decoded, so a direction for which DecodeModeBlock sets no squelch
      // type ends as carrier squelch.
      p.mode(i).receive_squelch = SquelchType::kCarrier;
      p.mode(i).transmit_squelch = SquelchType::kCarrier;
      DecodeModeBlock(raw_, i, r.range_code, p.mode(i), r.aux(i));
      // A mode with a bad checksum is kept and still checked for high tones, so its checksum
      // finding comes before its tone findings.
      if (!ModeBlockChecksumOk(raw_, i)) {
        findings_.push_back({DecodeFinding::Kind::kModeChecksum, i});
      }
      FindTonesTooHigh(p.mode(i), i);
    }
    const ScanBlock scan = DecodeScanBlock(raw_);
    r.scan_lists = scan.lists;
    r.scan_value_a = scan.scan_value_a;
    r.scan_value_b = scan.scan_value_b;
  }

  // Held by reference: the image must outlive the Decoder and stay unchanged during Run.
  const RawImage& raw_;
  std::vector<DecodeFinding> findings_;
};

}  // namespace

std::string ModeChecksumLine(int mode_number) {
  return FormatText("%02d", mode_number);
}

DecodeResult DecodeCodeplug(CodeplugImage& image) {
  // A fresh Decoded keeps values of the codeplug in memory from showing through; fields the decode
  // does not set take their initial values.
  auto scratch = std::make_unique<Decoded>();
  DecodeResult result = Decoder(image.raw).Run(*scratch);
  if (result.code == 0) {
    image.personality = std::move(scratch->personality);
    image.radio_wide = std::move(scratch->radio_wide);
    image.signalling_type = scratch->signalling_type;
  }
  return result;
}

bool IsToneTooHigh(std::string_view code) {
  // Counts characters in a code of tenths: "9999" is 999.9 Hz and fits, "10000" is 1000.0 Hz and
  // does not.
  return code.size() > kToneCodeDigits;
}

std::array<std::string, 2> ToneFindingLines(const DecodeFinding& finding) {
  // Any kind but the receive one is worded as "Tx", so pass only the two tone kinds. A receive
  // finding for mode 7 starts "Mode 07 Rx Tone".
  const bool receive = finding.kind == DecodeFinding::Kind::kReceiveToneTooHigh;
  return {FormatText("Mode %s %s Tone Of 1000 Hz Or More;",
                     ModeChecksumLine(finding.number).c_str(), receive ? "Rx" : "Tx"),
          "Programmed As Carrier Squelch."};
}

}  // namespace zn::codeplug

// Valid decoded codeplugs made at random, in the form a decode gives them back, for round trips,
// the benchmark and seed images.
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "codeplug/codeplug_image.h"
#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug::testing {

// One generator feeds all draws, so the seed and the order of calls fix the result: a second Make
// continues the sequence, and a draw added or removed shifts the values after it.
class RandomCodeplug {
 public:
  explicit RandomCodeplug(unsigned seed) : rng_(seed) {}

  // A codeplug for the model code, as DecodeCodeplug would give it back.
  // `modes` 0 picks a count between the model's slots and its limit.
  CodeplugImage Make(int code, SignallingType type, int modes = 0) {
    CodeplugImage image;
    // Pass a listed code. For others the lookup gives an empty model number and range code 0,
    // leaving no range for the frequencies to fit.
    const ModelLookup model = LookUpModel(code, Flip());
    const ModelTraits traits = ModelTraitsOf(code);
    PersonalityRecord& p = image.personality;
    RadioWideRecord& r = image.radio_wide;
    image.signalling_type = type;
    p.model_number = model.model_number;
    p.serial_number = Serial();
    p.two_digit_number = static_cast<std::uint16_t>(Int(0, 99));
    // A count above 0 is taken as it is, without a check against the limit. With 0, code 81 gives
    // 1 to 99 modes and code 25 exactly 16.
    p.defined_modes = p.decoded_modes =
        modes > 0 ? modes : Int(traits.mode_slots, traits.mode_limit);
    r.range_code = model.range_code;
    // Read from the model number instead of the flip above, so the two agree.
    r.model_variant = p.model_number[0] == 'X' ? 1 : 0;
    r.model_class = static_cast<std::uint8_t>(traits.model_class);
    r.mode_slots = static_cast<std::uint16_t>(traits.mode_slots);
    r.mode_limit = static_cast<std::uint16_t>(traits.mode_limit);
    r.scan_available = traits.scan_available;
    MakeOptions(r, traits);
    MakeAlignment(r);
    // Modes count from 1, and the range code must be set by now since the frequencies are drawn
    // from it.
    for (int i = 1; i <= p.defined_modes; ++i) MakeMode(p.mode(i), r.aux(i), r.range_code, type);
    for (int k = 1; k <= kMtqEntryCount; ++k) {
      MakeMtq(p.mtq(k));
      r.mtq_enabled[static_cast<std::size_t>(k - 1)] = Flip();
    }
    p.mtq_entry_count = kMtqEntryCount;
    for (auto& list : r.scan_lists) {
      // About half the entries are 0, the empty mark, and they may stand between used ones; the
      // mode numbers may exceed the codeplug's count.
      for (auto& entry : list) entry = static_cast<std::uint16_t>(Flip() ? 0 : Int(1, 99));
    }
    r.scan_value_a = static_cast<std::uint16_t>(Int(0, 255));
    r.scan_value_b = static_cast<std::uint16_t>(Int(0, 255));
    MakeSignalling(image);
    return image;
  }

  // Both bounds are included, and low must not be above high.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint8_t Flip() { return static_cast<std::uint8_t>(Int(0, 1)); }

 private:
  std::string Serial() {
    static constexpr char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Seven characters follow the fixed three to make ten. Index 35 is Z, so the string's closing
    // null is never picked.
    std::string serial = "776";
    while (serial.size() < 10) serial += kCharacters[Int(0, 35)];
    return serial;
  }

  void MakeOptions(RadioWideRecord& r, const ModelTraits& traits) {
    // Kept within one byte, because the encoded image stores only the low byte: 300 would come
    // back as 44.
    r.time_out_timer = static_cast<std::uint16_t>(Int(0, 255));
    r.talk_around = Flip();
    r.audible_tones = Flip();
    r.unmuting_type = static_cast<std::uint8_t>(Int(0, 2));
    r.home_mode = static_cast<std::uint16_t>(Int(0, 255));
    r.mtq = Flip();
    r.horn_duration = static_cast<std::uint16_t>(Int(0, 255));
    r.lights_duration = static_cast<std::uint16_t>(Int(0, 255));
    r.fr_control_head = Flip();
    r.zone_mode_display = Flip();
    // Model class 0 takes both priority options from its traits; the other classes draw them
    // freely.
    r.non_priority_modes = traits.model_class == 0 ? traits.priority_defaults : Flip();
    r.priority_mode = traits.model_class == 0 ? traits.priority_defaults : Flip();
    r.priority_sample_rate = Flip();
    r.priority_alert_tone = Flip();
    r.carrier_squelch_scan = Flip();
    r.hang_up_box_operation = Flip();
    r.minimum_hole_size = Flip();
    r.rx_hangtime = static_cast<std::uint16_t>(Int(0, 255));
    r.tx_hangtime = static_cast<std::uint16_t>(Int(0, 255));
  }

  // Random values with the band byte and both checksums right, as an encoded image holds them.
  void MakeAlignment(RadioWideRecord& r) {
    for (auto& byte : r.alignment) byte = static_cast<std::uint8_t>(Int(0, 255));
    r.alignment[0] = BandByte(r.range_code);
    const auto constants = BandConstants(r.range_code);
    // Array index 0 stands for image address 0x03B, hence the subtraction: 0x084 is index 73. The
    // constants must be in place before the checksums are worked out.
    std::copy(constants.begin(), constants.end(), r.alignment.begin() + (0x084 - 0x03B));
    // Sets the checksum so that it and its block add up to 0 modulo 256. A sum of 300 leaves 44,
    // so 212 is stored; a sum that leaves 0 would give 256, which the outer % 256 turns into 0.
    const auto fix = [&r](std::size_t first, std::size_t checksum) {
      unsigned sum = 0;
      for (std::size_t i = first; i < checksum; ++i) sum += r.alignment[i];
      r.alignment[checksum] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
    };
    // Indexes 0 to 67 with the checksum at 68, then 69 to 80 with the checksum at 81.
    fix(0, 0x07F - 0x03B);
    fix(0x080 - 0x03B, 0x08C - 0x03B);
  }

  float Frequency(RangeCode range) {
    const RangeWindow window = RangeWindowOf(range);
    // Draws words until one decodes to a frequency inside the window, whose bounds count in steps
    // of 100 kHz, and encodes back to itself, so a round trip keeps it. The loop has no other way
    // out.
    for (;;) {
      const std::uint16_t word = static_cast<std::uint16_t>(Int(0, 0xFFFE));
      const float khz = DecodeFrequency(word, range);
      if (khz >= window.low * 100.0f && khz <= window.high * 100.0f &&
          EncodeFrequency(khz, range).word == word) {
        return khz;
      }
    }
  }

  // Gives each type a code text that fits it, four characters wide: 885 becomes " 885" for kTq and
  // 23 becomes "023 " for the other coded types, while carrier squelch has an empty code.
  void MakeSquelch(SquelchType& type, SquelchCode& code) {
    type = static_cast<SquelchType>(Int(1, 4));
    if (type == SquelchType::kTq) {
      code = FormatText("%4d", kTqCodeTable[static_cast<std::size_t>(Int(0, 40))].tenths);
    } else if (type == SquelchType::kCarrier) {
      code.clear();
    } else {
      code = FormatText("%03d ", kDtqCodeSet[static_cast<std::size_t>(Int(0, 82))]);
    }
  }

  void MakeMode(ModeRecord& mode, ModeAux& aux, RangeCode range, SignallingType type) {
    mode.receive_frequency = Frequency(range);
    mode.transmit_frequency = Flip() ? 0.0f : Frequency(range);
    MakeSquelch(mode.receive_squelch, mode.receive_code);
    MakeSquelch(mode.transmit_squelch, mode.transmit_code);
    mode.carried_flag = Flip();
    mode.op_select_scan = Flip();
    aux.scan_pointer = static_cast<std::uint16_t>(Int(0, 32));
    aux.carried_value_a = static_cast<std::uint16_t>(Int(0, 255));
    aux.carried_value_b = static_cast<std::uint16_t>(Int(0, 255));
    aux.carried_flag = Flip();
    // The condition groups as (no signalling or Flip()): without signalling the value is 0xFF for
    // sure, otherwise 0xFF or 0x00 by chance.
    aux.signalling_block = type == SignallingType::kNone || Flip() ? 0xFF : 0x00;
  }

  void MakeMtq(MtqEntry& entry) {
    MakeSquelch(entry.receive_squelch, entry.receive_code);
    MakeSquelch(entry.transmit_squelch, entry.transmit_code);
  }

  void MakeSignalling(CodeplugImage& image) {
    RadioWideRecord& r = image.radio_wide;
    // Both tone settings get their defaults whatever the type; the switch then overwrites at most
    // the one in use.
    ApplySingleToneDefaults(r.single_tone);
    ApplyPageToneDefaults(r.page_tone);
    switch (image.signalling_type) {
      case SignallingType::kPulseCode:
        MakePulseCode(r);
        break;
      case SignallingType::kDtmf:
        MakeDtmf(r.dtmf);
        break;
      case SignallingType::kSingleTone:
        MakeSingleTone(r.single_tone);
        break;
      case SignallingType::kPageTone:
        MakePageTone(r.page_tone);
        break;
      default:
        break;
    }
  }

  void MakePulseCode(RadioWideRecord& r) {
    // These three flags reach the image only with pulse code signalling, so they are not drawn for
    // other types, where a round trip would lose them.
    r.pulse_code_signaling = Flip();
    r.emergency_switch = Flip();
    r.mode_steering = Flip();
    PulseCodeSettings& s = r.pulse_code;
    s.receive_holdoff_delay = static_cast<std::uint16_t>(Int(0, 15));
    s.system_delay = static_cast<std::uint16_t>(Int(0, 15));
    s.data_mode = static_cast<std::uint16_t>(Int(1, 99));
    s.unit_id = static_cast<std::uint16_t>(Int(1, 9999));
    s.fleet_id = static_cast<std::uint16_t>(Int(0, 9));
    s.group_id = static_cast<std::uint16_t>(Int(0, 99));
    s.ptt_id = Flip();
    s.unmute_condition = Flip();
  }

  void MakeDtmf(DtmfSettings& s) {
    s.telephone_interconnect = Flip();
    s.call_alert = Flip();
    // sel_call can be on only while call_alert is off.
    s.sel_call = s.call_alert ? 0 : Flip();
    s.unmute_condition = Flip();
    s.wrong_digit_lockout = Flip();
    s.extra_digit_lockout = Flip();
    s.smart_tone = Flip();
    s.wild_card = Flip();
    for (auto& c : s.individual_id) c = static_cast<std::uint16_t>(Int(0, 15));
    for (auto& c : s.group_id) c = static_cast<std::uint16_t>(Int(0, 15));
    // The lengths are drawn apart from the digits, which are filled above whatever length comes
    // out.
    s.group_id_length = static_cast<std::uint16_t>(Int(0, 8));
    s.individual_id_length = static_cast<std::uint16_t>(Int(0, 8));
    s.fade_resistance = static_cast<std::uint16_t>(Int(0, 15));
    s.wild_card_digit = static_cast<std::uint16_t>(Int(0, 15));
    s.interdigit_time = static_cast<std::uint16_t>(Int(0, 15));
    s.smart_tone_digit = static_cast<std::uint16_t>(Int(0, 15));
    s.ack_frequency = static_cast<std::uint16_t>(Int(0, 10));
    s.ack_tone_duration = static_cast<std::uint16_t>(Int(0, 7));
    s.ack_channel_sense_off = Flip();
  }

  void MakeSingleTone(SingleToneSettings& s) {
    for (auto& tone : s.tones) tone = static_cast<std::uint16_t>(Int(0, 85));
    // Either 255 or 1 to 16; values between do not occur.
    s.duration = static_cast<std::uint16_t>(Flip() ? 255 : Int(1, 16));
    s.pretime = static_cast<std::uint16_t>(Int(0, 16));
    s.tone_display = Flip();
    s.talk_inhibit_alert_tone = Flip();
  }

  void MakePageTone(PageToneSettings& s) {
    s.tone_a = static_cast<std::uint16_t>(Int(kLowestPageToneWord, kHighestPageToneWord));
    s.tone_b = static_cast<std::uint16_t>(Int(kLowestPageToneWord, kHighestPageToneWord));
    s.tone_c = static_cast<std::uint16_t>(Flip() ? 0 : Int(787, 6750));
    s.call_format = static_cast<std::uint16_t>(Int(0, 7));
    s.ack_duration = static_cast<std::uint16_t>(Int(0, 7));
    s.ack_frequency = static_cast<std::uint16_t>(Int(0, 10));
    s.qualify_message = Flip();
    s.tone_acknowledge = Flip();
    s.channel_sense = Flip();
    s.ack_strip = Flip();
    s.call_type = Flip();
    s.unmute_condition = Flip();
    s.ack_pretime = static_cast<std::uint16_t>(Int(0, 125));
  }

  std::mt19937 rng_;
};

}  // namespace zn::codeplug::testing

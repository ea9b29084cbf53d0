/*
 * Turns a decoded image into named groups of text settings, for printing and for comparison.
 * CodeplugSettings calls one builder per group; each fills a Group and gives up its contents
 * through Take, while PulseCode, Dtmf, SingleTone and PageTone add to the Group that Signalling
 * passes them. The builders only read the image, and turn stored steps and zero-based numbers into
 * the units and numbers shown.
 */
#include "tools/codeplug/codeplug_settings.h"

#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug_tool {
namespace {

using namespace zn::codeplug;

// Settings as a group fills them.
class Group {
 public:
  explicit Group(std::string title) { group_.title = std::move(title); }
  void Add(std::string name, std::string value) {
    group_.settings.push_back({std::move(name), std::move(value)});
  }
  void Add(std::string name, unsigned value) { Add(std::move(name), std::to_string(value)); }
  // Moves the group out, so the object is not to be used after this call.
  SettingGroup Take() { return std::move(group_); }

 private:
  SettingGroup group_;
};

SettingGroup Identity(const CodeplugImage& image) {
  const PersonalityRecord& p = image.personality;
  const RadioWideRecord& r = image.radio_wide;
  Group g("Identity");
  g.Add("model number", p.model_number);
  g.Add("range", FormatText("%d (%s MHz)", r.range_code, RangeText(r.range_code).c_str()));
  g.Add("model class",
        FormatText("%d, %d mode slots, up to %d modes", r.model_class, r.mode_slots, r.mode_limit));
  g.Add("serial number", Printable(p.serial_number));
  g.Add("two-digit number", FormatText("%02d", p.two_digit_number));
  g.Add("modes", static_cast<unsigned>(p.decoded_modes));
  return g.Take();
}

SettingGroup Options(const RadioWideRecord& r) {
  static const char* const kUnmuting[] = {"Std/Std", "And/Std", "And/Or"};
  Group g("Radio-wide options");
  // Zero is not shown as a time: here it prints OFF, for the two durations below INF.
  g.Add("TIME OUT TIMER (seconds)", r.time_out_timer ? std::to_string(r.time_out_timer) : "OFF");
  g.Add("TALK AROUND", FlagText(r.talk_around));
  g.Add("AUDIBLE TONES", FlagText(r.audible_tones));
  // The table has three names, so a stored value above 2 prints ? instead of reading past its end.
  g.Add("UNMUTING/MUTING TYPE", r.unmuting_type <= 2 ? kUnmuting[r.unmuting_type] : "?");
  // Stored from zero: 0 is shown as mode 1.
  g.Add("HOME MODE", static_cast<unsigned>(r.home_mode + 1));
  g.Add("MTQ", FlagText(r.mtq));
  g.Add("HORN DURATION (seconds)", r.horn_duration ? std::to_string(r.horn_duration) : "INF");
  // Stored in steps of a third of a minute: 15 prints 5.
  g.Add("LIGHTS DURATION (minutes)",
        r.lights_duration ? std::to_string(r.lights_duration / 3) : "INF");
  g.Add("F/R CONTROL HEAD", FlagText(r.fr_control_head));
  g.Add("ZONE/MODE DISPLAY", FlagText(r.zone_mode_display));
  g.Add("model variant", FlagText(r.model_variant));
  return g.Take();
}

SettingGroup ScanOptions(const RadioWideRecord& r) {
  Group g("Scan options");
  g.Add("scan available", FlagText(r.scan_available));
  g.Add("NON-PRIORITY MODES", r.non_priority_modes ? "Mode Slave" : "Op Select");
  g.Add("PRIORITY MODE", r.priority_mode ? "Sel Mode" : "Op Select");
  g.Add("PRIORITY SAMPLE RATE", r.priority_sample_rate ? "High" : "Low");
  g.Add("PRIORITY ALERT TONE", FlagText(r.priority_alert_tone));
  g.Add("CARRIER SQUELCH SCAN", FlagText(r.carrier_squelch_scan));
  g.Add("HANG UP BOX OPERATION", r.hang_up_box_operation ? "Stop Scan" : "CSQ Scan");
  g.Add("MINIMUM HOLE SIZE", FlagText(r.minimum_hole_size));
  // Both hang times are stored in quarter seconds; dividing by 4.0 keeps the fraction, so 3 prints
  // 0.75.
  g.Add("RX HANGTIME (seconds)", FormatText("%.2f", r.rx_hangtime / 4.0));
  g.Add("TX HANGTIME (seconds)", FormatText("%.2f", r.tx_hangtime / 4.0));
  g.Add("scan values A, B", FormatText("%u, %u", r.scan_value_a, r.scan_value_b));
  return g.Take();
}

SettingGroup Modes(const CodeplugImage& image) {
  const PersonalityRecord& p = image.personality;
  Group g("Modes");
  // Modes count from 1, and only the decoded ones are listed. The numbered prefix makes each name
  // unique in the group, which SettingsDiff needs to pair them.
  for (int i = 1; i <= p.decoded_modes; ++i) {
    const ModeRecord& m = p.mode(i);
    const ModeAux& aux = image.radio_wide.aux(i);
    const std::string mode = FormatText("MODE %03d ", i);
    g.Add(mode + "Rx FREQUENCY", ShownFrequency(m.receive_frequency, p.model_number));
    g.Add(mode + "Rx SQUELCH", SquelchText(m.receive_squelch, m.receive_code));
    g.Add(mode + "Tx FREQUENCY", ShownFrequency(m.transmit_frequency, p.model_number));
    g.Add(mode + "Tx SQUELCH", SquelchText(m.transmit_squelch, m.transmit_code));
    g.Add(mode + "scan flag", m.op_select_scan);
    // The pointer is stored from zero, so 0 is shown as list 1, matching the names from LIST 01
    // onward in ScanLists.
    g.Add(mode + "scan list", aux.scan_pointer + 1u);
    // Zero reads as Enabled here, the reverse of FlagText.
    g.Add(mode + "SIGNALING BLOCK", aux.signalling_block == 0 ? "Enabled" : "Disabled");
    g.Add(mode + "carried values", FormatText("%u %u %02X %02X", m.carried_flag, aux.carried_flag,
                                              aux.carried_value_a, aux.carried_value_b));
  }
  return g.Take();
}

SettingGroup ScanLists(const RadioWideRecord& r) {
  Group g("Scan lists");
  for (std::size_t list = 0; list < r.scan_lists.size(); ++list) {
    std::string members;
    for (std::uint16_t mode : r.scan_lists[list]) {
      // A zero is an empty place and is skipped: 3, 0, 7 prints as "3 7".
      if (mode != 0) members += (members.empty() ? "" : " ") + std::to_string(mode);
    }
    g.Add(FormatText("LIST %02zu", list + 1), members.empty() ? "(empty)" : members);
  }
  return g.Take();
}

void PulseCode(const RadioWideRecord& r, Group& g) {
  const PulseCodeSettings& s = r.pulse_code;
  g.Add("PULSE CODE SIGNALING", FlagText(r.pulse_code_signaling));
  g.Add("UNIT ID", FormatText("%04u", s.unit_id));
  g.Add("GROUP ID", FormatText("%02u", s.group_id));
  g.Add("FLEET ID", s.fleet_id);
  // Both delays are stored in steps of 100 ms: 5 prints 500.
  g.Add("SYSTEM DELAY (ms)", s.system_delay * 100u);
  g.Add("RECEIVE HOLDOFF DELAY (ms)", s.receive_holdoff_delay * 100u);
  g.Add("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  g.Add("PTT ID", FlagText(s.ptt_id));
  g.Add("EMERGENCY SWITCH", FlagText(r.emergency_switch));
  g.Add("MODE STEERING", r.mode_steering ? "Data Mode" : "Sel Mode");
  g.Add("DATA MODE", s.data_mode);
}

std::string DtmfId(const std::array<std::uint16_t, 8>& id, unsigned length) {
  std::string text;
  // Stops at eight whatever the stored length, because the array has eight entries.
  for (unsigned i = 0; i < length && i < 8; ++i) text += DtmfCharacter(id[i]);
  return text;
}

void Dtmf(const DtmfSettings& s, Group& g) {
  g.Add("TELEPHONE INTERCONNECT", FlagText(s.telephone_interconnect));
  // sel_call is tested first and wins if both flags are set; Disabled needs both to be clear.
  g.Add("DTMF CALL OPTIONS", s.sel_call ? "Sel Call" : s.call_alert ? "Call Alert" : "Disabled");
  g.Add("INDIVIDUAL ID", DtmfId(s.individual_id, s.individual_id_length));
  g.Add("GROUP ID", DtmfId(s.group_id, s.group_id_length));
  g.Add("FADE RESISTANCE (index)", s.fade_resistance);
  // Quarter seconds, with the count starting at one step: 0 prints 0.25 and 3 prints 1.00.
  g.Add("INTERDIGIT TIME (seconds)", FormatText("%.2f", (s.interdigit_time + 1) * 0.25));
  g.Add("EXTRA DIGIT LOCKOUT", FlagText(s.extra_digit_lockout));
  g.Add("WRONG DIGIT LOCKOUT", FlagText(s.wrong_digit_lockout));
  g.Add("WILD CARD FEATURE", FlagText(s.wild_card));
  g.Add("WILD CARD DIGIT", std::string(1, DtmfCharacter(s.wild_card_digit)));
  g.Add("SMART TONE FEATURE", FlagText(s.smart_tone));
  g.Add("SMART TONE DIGIT", std::string(1, DtmfCharacter(s.smart_tone_digit)));
  g.Add("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  g.Add("ACK TONE DURATION (seconds)", FormatText("%.1f", s.ack_tone_duration * 0.5));
  // Steps of 100 Hz from 500: 0 prints 500 and 5 prints 1000.
  g.Add("ACK FREQUENCY (Hz)", 500u + 100u * s.ack_frequency);
  // The stored flag means off, so it is inverted to show whether the sense is on.
  g.Add("ACK CHANNEL SENSE", FlagText(!s.ack_channel_sense_off));
}

void SingleTone(const SingleToneSettings& s, Group& g) {
  for (std::size_t i = 0; i < s.tones.size(); ++i) {
    // Steps of 25 Hz above 875, with 0 kept for no tone: 1 prints 900 and 5 prints 1000.
    g.Add(FormatText("SINGLE TONE %zu (Hz)", i + 1),
          s.tones[i] ? std::to_string(875 + 25 * s.tones[i]) : "NO TONE");
  }
  // 255 is a special value printed as TST, not as 127.5; other values are half seconds, so 3
  // prints 1.5.
  g.Add("DURATION (seconds)", s.duration == 255 ? "TST" : FormatText("%.1f", s.duration * 0.5));
  g.Add("PRETIME (seconds)", s.pretime ? FormatText("%.2f", s.pretime * 0.25) : "OFF");
  g.Add("TALK INHIBIT ALERT TONE", FlagText(s.talk_inhibit_alert_tone));
  g.Add("TONE DISPLAY", FlagText(s.tone_display));
}

void PageTone(const PageToneSettings& s, Group& g) {
  g.Add("TONE A (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_a)));
  g.Add("TONE B (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_b)));
  g.Add("TONE C (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_c)));
  g.Add("CALL FORMAT (code)", s.call_format);
  g.Add("CALL TYPE", s.call_type ? "SelCall" : "Call Alert");
  g.Add("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  g.Add("QUALIFY MESSAGE WITH TQ/DTQ", FlagText(s.qualify_message));
  g.Add("TONE ACKNOWLEDGE", FlagText(s.tone_acknowledge));
  g.Add("ACK DURATION (sec)", FormatText("%.1f", s.ack_duration * 0.5));
  g.Add("ACK FREQUENCY (Hz)", 500u + 100u * s.ack_frequency);
  g.Add("CHANNEL SENSE", FlagText(s.channel_sense));
  // One step is 16 ms, as 1 / 62.5 is 0.016 seconds: 125 prints 2.0.
  g.Add("ACK PRETIME (sec)", FormatText("%.1f", s.ack_pretime / 62.5));
  g.Add("ACK STRIP TQ/DTQ", FlagText(s.ack_strip));
}

// Lists only the settings of the signalling type in use. Two codeplugs of different types
// therefore give different names in this group, and SettingsDiff shows the unmatched ones against
// (none).
SettingGroup Signalling(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  Group g("Signalling");
  switch (image.signalling_type) {
    case SignallingType::kPulseCode:
      g.Add("SIGNALING TYPE", "PULSE-CODE");
      PulseCode(r, g);
      break;
    case SignallingType::kDtmf:
      g.Add("SIGNALING TYPE", "DTMF");
      Dtmf(r.dtmf, g);
      break;
    case SignallingType::kSingleTone:
      g.Add("SIGNALING TYPE", "SNGL TONE");
      SingleTone(r.single_tone, g);
      break;
    case SignallingType::kPageTone:
      g.Add("SIGNALING TYPE", "PAGE TONE");
      PageTone(r.page_tone, g);
      break;
    default:
      g.Add("SIGNALING TYPE", "BLANK");
      break;
  }
  return g.Take();
}

SettingGroup Mtq(const CodeplugImage& image) {
  Group g("MTQ entries");
  for (int k = 1; k <= kMtqEntryCount; ++k) {
    const MtqEntry& entry = image.personality.mtq(k);
    const std::string name = FormatText("MTQ %02d ", k);
    // Entries count from 1 but mtq_enabled is indexed from 0, so entry 1 reads element 0.
    g.Add(name + "use", FlagText(image.radio_wide.mtq_enabled[static_cast<std::size_t>(k - 1)]));
    g.Add(name + "Rx", SquelchText(entry.receive_squelch, entry.receive_code));
    g.Add(name + "Tx", SquelchText(entry.transmit_squelch, entry.transmit_code));
  }
  return g.Take();
}

SettingGroup Alignment(const RadioWideRecord& r) {
  Group g("Alignment bytes (0x03B-0x08C)");
  for (std::size_t i = 0; i < r.alignment.size(); ++i) {
    // The name is the byte's offset in the image: element 0 prints as 03B, element 5 as 040.
    g.Add(FormatText("byte %03zX", 0x03B + i), FormatText("%02X", r.alignment[i]));
  }
  return g.Take();
}

}  // namespace

const char* FlagText(unsigned value) {
  return value ? "Enabled" : "Disabled";
}

std::string SquelchText(SquelchType type, const SquelchCode& code) {
  switch (type) {
    case SquelchType::kTq:
      return "TTQ " + ShownTone(code) + " (" + ShownTqCode(code) + ")";
    case SquelchType::kDtq:
      return "DTQ " + ShownDigitalCode(code);
    case SquelchType::kInvertedDtq:
      return "INV.DTQ " + ShownDigitalCode(code);
    case SquelchType::kCarrier:
      return "Carrier";
    default:
      // A value outside the types above prints its number, so it stays visible in the listing and
      // in a diff.
      return FormatText("type %d?", static_cast<int>(type));
  }
}

std::string Printable(const std::string& text) {
  std::string out;
  // The loop variable must be unsigned: as a signed char, a byte such as 0xFF would be negative
  // and print as more than two hex digits. Printable ASCII passes through, while a zero byte
  // becomes \x00.
  for (unsigned char c : text) {
    out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : FormatText("\\x%02X", c);
  }
  return out;
}

std::vector<SettingGroup> CodeplugSettings(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  // SettingsDiff pairs groups by position, so each image must yield the same groups in the same
  // order; a group with nothing to show must stay in the list.
  return {Identity(image), Options(r),        ScanOptions(r), Modes(image),
          ScanLists(r),    Signalling(image), Mtq(image),     Alignment(r)};
}

}  // namespace zn::codeplug_tool

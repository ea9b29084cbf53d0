#include "tools/codeplug/codeplug_text.h"

#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug_tool {
namespace {

using namespace zn::codeplug;

const char* Flag(unsigned value) {
  return value ? "Enabled" : "Disabled";
}

std::string Line(const char* label, const std::string& value) {
  return FormatText("  %-28s %s\n", label, value.c_str());
}
std::string Line(const char* label, unsigned value) {
  return Line(label, std::to_string(value));
}

// Bytes outside printable ASCII are shown as \xNN.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : FormatText("\\x%02X", c);
  }
  return out;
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
      return FormatText("type %d?", static_cast<int>(type));
  }
}

std::string Identity(const CodeplugImage& image) {
  const PersonalityRecord& p = image.personality;
  const RadioWideRecord& r = image.radio_wide;
  std::string text = "Identity\n";
  text += Line("model number", p.model_number);
  text += Line("range", FormatText("%d (%s MHz)", r.range_code, RangeText(r.range_code).c_str()));
  text += Line("model class", FormatText("%d, %d mode slots, up to %d modes", r.model_class,
                                         r.mode_slots, r.mode_limit));
  text += Line("serial number", Printable(p.serial_number));
  text += Line("two-digit number", FormatText("%02d", p.two_digit_number));
  text += Line("modes", static_cast<unsigned>(p.decoded_modes));
  return text;
}

std::string Options(const RadioWideRecord& r) {
  static const char* const kUnmuting[] = {"Std/Std", "And/Std", "And/Or"};
  std::string text = "Radio-wide options\n";
  text +=
      Line("TIME OUT TIMER (seconds)", r.time_out_timer ? std::to_string(r.time_out_timer) : "OFF");
  text += Line("TALK AROUND", Flag(r.talk_around));
  text += Line("AUDIBLE TONES", Flag(r.audible_tones));
  text += Line("UNMUTING/MUTING TYPE", r.unmuting_type <= 2 ? kUnmuting[r.unmuting_type] : "?");
  text += Line("HOME MODE", static_cast<unsigned>(r.home_mode + 1));
  text += Line("MTQ", Flag(r.mtq));
  text +=
      Line("HORN DURATION (seconds)", r.horn_duration ? std::to_string(r.horn_duration) : "INF");
  text += Line("LIGHTS DURATION (minutes)",
               r.lights_duration ? std::to_string(r.lights_duration / 3) : "INF");
  text += Line("F/R CONTROL HEAD", Flag(r.fr_control_head));
  text += Line("ZONE/MODE DISPLAY", Flag(r.zone_mode_display));
  text += Line("model variant", Flag(r.model_variant));
  return text;
}

std::string ScanOptions(const RadioWideRecord& r) {
  std::string text = "Scan options\n";
  text += Line("scan available", Flag(r.scan_available));
  text += Line("NON-PRIORITY MODES", r.non_priority_modes ? "Mode Slave" : "Op Select");
  text += Line("PRIORITY MODE", r.priority_mode ? "Sel Mode" : "Op Select");
  text += Line("PRIORITY SAMPLE RATE", r.priority_sample_rate ? "High" : "Low");
  text += Line("PRIORITY ALERT TONE", Flag(r.priority_alert_tone));
  text += Line("CARRIER SQUELCH SCAN", Flag(r.carrier_squelch_scan));
  text += Line("HANG UP BOX OPERATION", r.hang_up_box_operation ? "Stop Scan" : "CSQ Scan");
  text += Line("MINIMUM HOLE SIZE", Flag(r.minimum_hole_size));
  text += Line("RX HANGTIME (seconds)", FormatText("%.2f", r.rx_hangtime / 4.0));
  text += Line("TX HANGTIME (seconds)", FormatText("%.2f", r.tx_hangtime / 4.0));
  text += Line("scan values A, B", FormatText("%u, %u", r.scan_value_a, r.scan_value_b));
  return text;
}

std::string Modes(const CodeplugImage& image) {
  const PersonalityRecord& p = image.personality;
  std::string text = "Modes\n";
  for (int i = 1; i <= p.decoded_modes; ++i) {
    const ModeRecord& m = p.mode(i);
    const ModeAux& aux = image.radio_wide.aux(i);
    text += FormatText("  MODE %03d  Rx %-9s %-20s Tx %-9s %s\n", i,
                       ShownFrequency(m.receive_frequency, p.model_number).c_str(),
                       SquelchText(m.receive_squelch, m.receive_code).c_str(),
                       ShownFrequency(m.transmit_frequency, p.model_number).c_str(),
                       SquelchText(m.transmit_squelch, m.transmit_code).c_str());
    text += FormatText(
        "            scan %u, list %u, signalling block %s, carried %u %u %02X %02X\n",
        m.op_select_scan, aux.scan_pointer + 1u, aux.signalling_block == 0 ? "Enabled" : "Disabled",
        m.carried_flag, aux.carried_flag, aux.carried_value_a, aux.carried_value_b);
  }
  return text;
}

std::string ScanLists(const RadioWideRecord& r) {
  std::string text = "Scan lists (lists with members)\n";
  for (std::size_t list = 0; list < r.scan_lists.size(); ++list) {
    std::string members;
    for (std::uint16_t mode : r.scan_lists[list]) {
      if (mode != 0) members += FormatText(" %u", mode);
    }
    if (!members.empty()) text += FormatText("  LIST %02zu:%s\n", list + 1, members.c_str());
  }
  return text;
}

std::string PulseCodeText(const RadioWideRecord& r) {
  const PulseCodeSettings& s = r.pulse_code;
  std::string text;
  text += Line("PULSE CODE SIGNALING", Flag(r.pulse_code_signaling));
  text += Line("UNIT ID", FormatText("%04u", s.unit_id));
  text += Line("GROUP ID", FormatText("%02u", s.group_id));
  text += Line("FLEET ID", s.fleet_id);
  text += Line("SYSTEM DELAY (ms)", s.system_delay * 100u);
  text += Line("RECEIVE HOLDOFF DELAY (ms)", s.receive_holdoff_delay * 100u);
  text += Line("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  text += Line("PTT ID", Flag(s.ptt_id));
  text += Line("EMERGENCY SWITCH", Flag(r.emergency_switch));
  text += Line("MODE STEERING", r.mode_steering ? "Data Mode" : "Sel Mode");
  text += Line("DATA MODE", s.data_mode);
  return text;
}

std::string DtmfId(const std::array<std::uint16_t, 8>& id, unsigned length) {
  std::string text;
  for (unsigned i = 0; i < length && i < 8; ++i) text += DtmfCharacter(id[i]);
  return text;
}

std::string DtmfText(const DtmfSettings& s) {
  std::string text;
  text += Line("TELEPHONE INTERCONNECT", Flag(s.telephone_interconnect));
  text += Line("DTMF CALL OPTIONS", s.sel_call     ? "Sel Call"
                                    : s.call_alert ? "Call Alert"
                                                   : "Disabled");
  text += Line("INDIVIDUAL ID", DtmfId(s.individual_id, s.individual_id_length));
  text += Line("GROUP ID", DtmfId(s.group_id, s.group_id_length));
  text += Line("FADE RESISTANCE (index)", s.fade_resistance);
  text += Line("INTERDIGIT TIME (seconds)", FormatText("%.2f", (s.interdigit_time + 1) * 0.25));
  text += Line("EXTRA DIGIT LOCKOUT", Flag(s.extra_digit_lockout));
  text += Line("WRONG DIGIT LOCKOUT", Flag(s.wrong_digit_lockout));
  text += Line("WILD CARD FEATURE", Flag(s.wild_card));
  text += Line("WILD CARD DIGIT", std::string(1, DtmfCharacter(s.wild_card_digit)));
  text += Line("SMART TONE FEATURE", Flag(s.smart_tone));
  text += Line("SMART TONE DIGIT", std::string(1, DtmfCharacter(s.smart_tone_digit)));
  text += Line("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  text += Line("ACK TONE DURATION (seconds)", FormatText("%.1f", s.ack_tone_duration * 0.5));
  text += Line("ACK FREQUENCY (Hz)", 500u + 100u * s.ack_frequency);
  text += Line("ACK CHANNEL SENSE", Flag(!s.ack_channel_sense_off));
  return text;
}

std::string SingleToneText(const SingleToneSettings& s) {
  std::string text;
  for (std::size_t i = 0; i < s.tones.size(); ++i) {
    text += Line(FormatText("SINGLE TONE %zu (Hz)", i + 1).c_str(),
                 s.tones[i] ? std::to_string(875 + 25 * s.tones[i]) : "NO TONE");
  }
  text +=
      Line("DURATION (seconds)", s.duration == 255 ? "TST" : FormatText("%.1f", s.duration * 0.5));
  text += Line("PRETIME (seconds)", s.pretime ? FormatText("%.2f", s.pretime * 0.25) : "OFF");
  text += Line("TALK INHIBIT ALERT TONE", Flag(s.talk_inhibit_alert_tone));
  text += Line("TONE DISPLAY", Flag(s.tone_display));
  return text;
}

std::string PageToneText(const PageToneSettings& s) {
  std::string text;
  text += Line("TONE A (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_a)));
  text += Line("TONE B (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_b)));
  text += Line("TONE C (Hz)", FormatText("%.1f", PageToneHzOfWord(s.tone_c)));
  text += Line("CALL FORMAT (code)", s.call_format);
  text += Line("CALL TYPE", s.call_type ? "SelCall" : "Call Alert");
  text += Line("UNMUTE CONDITION", s.unmute_condition ? "TQ And ID" : "TQ Or ID");
  text += Line("QUALIFY MESSAGE WITH TQ/DTQ", Flag(s.qualify_message));
  text += Line("TONE ACKNOWLEDGE", Flag(s.tone_acknowledge));
  text += Line("ACK DURATION (sec)", FormatText("%.1f", s.ack_duration * 0.5));
  text += Line("ACK FREQUENCY (Hz)", 500u + 100u * s.ack_frequency);
  text += Line("CHANNEL SENSE", Flag(s.channel_sense));
  text += Line("ACK PRETIME (sec)", FormatText("%.1f", s.ack_pretime / 62.5));
  text += Line("ACK STRIP TQ/DTQ", Flag(s.ack_strip));
  return text;
}

std::string Signalling(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  switch (image.signalling_type) {
    case SignallingType::kPulseCode:
      return "Signalling: PULSE-CODE\n" + PulseCodeText(r);
    case SignallingType::kDtmf:
      return "Signalling: DTMF\n" + DtmfText(r.dtmf);
    case SignallingType::kSingleTone:
      return "Signalling: SNGL TONE\n" + SingleToneText(r.single_tone);
    case SignallingType::kPageTone:
      return "Signalling: PAGE TONE\n" + PageToneText(r.page_tone);
    default:
      return "Signalling: BLANK\n";
  }
}

std::string Mtq(const CodeplugImage& image) {
  std::string text = "MTQ entries\n";
  for (int k = 1; k <= kMtqEntryCount; ++k) {
    const MtqEntry& entry = image.personality.mtq(k);
    text += FormatText("  MTQ %02d  %-8s Rx %-20s Tx %s\n", k,
                       Flag(image.radio_wide.mtq_enabled[static_cast<std::size_t>(k - 1)]),
                       SquelchText(entry.receive_squelch, entry.receive_code).c_str(),
                       SquelchText(entry.transmit_squelch, entry.transmit_code).c_str());
  }
  return text;
}

std::string Alignment(const RadioWideRecord& r) {
  std::string text = "Alignment bytes (0x03B-0x08C)\n";
  for (std::size_t i = 0; i < r.alignment.size(); i += 16) {
    text += FormatText("  %03zX:", 0x03B + i);
    for (std::size_t j = i; j < i + 16 && j < r.alignment.size(); ++j) {
      text += FormatText(" %02X", r.alignment[j]);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

std::string ResultText(int code) {
  switch (code) {
    case 0:
      return "0 (done)";
    case 21:
      return "21 (Radio Not Supported)";
    case 51:
      return "51 (Error in Radio Code Plug: mode count outside 1 to 99)";
    case 90:
      return "90 (Bad Frequency)";
    case 93:
    case 94:
      return std::to_string(code) + " (Operation Was Aborted: unknown squelch type)";
    case 100:
      return "100 (Operation Was Aborted: model code not in the model table)";
    case 102:
    case 103:
      return std::to_string(code) + " (Operation Was Aborted: no model code)";
    default:
      return std::to_string(code);
  }
}

std::string FindingText(const DecodeFinding& finding) {
  if (finding.kind == DecodeFinding::Kind::kReceiveToneTooHigh ||
      finding.kind == DecodeFinding::Kind::kTransmitToneTooHigh) {
    const auto lines = ToneFindingLines(finding);
    return lines[0] + " " + lines[1];
  }
  if (finding.kind == DecodeFinding::Kind::kModeChecksum) {
    return std::string(kModeChecksumText) + " " + ModeChecksumLine(finding.number);
  }
  static const char* const kWhat[] = {"personality area marker",   "radio area marker",
                                      "model class bits at 0x020", "header checksum at 0x02E",
                                      "band byte at 0x03B",        "band constants at 0x084"};
  const int index = finding.number - 40;
  const char* what = index >= 0 && index < 6 ? kWhat[index] : "?";
  return FormatText("error message %d (%s)", finding.number, what);
}

std::string CodeplugText(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  return Identity(image) + Options(r) + ScanOptions(r) + Modes(image) + ScanLists(r) +
         Signalling(image) + Mtq(image) + Alignment(r);
}

}  // namespace zn::codeplug_tool

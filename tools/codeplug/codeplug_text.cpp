/*
 * Builds the whole `show` text from a decoded image. CodeplugText asks CodeplugSettings for the
 * named groups and prints some of them as they come, a title and then one padded line a setting.
 * Modes, scan lists, MTQ entries and alignment bytes are laid out from the records themselves in a
 * tighter form. Every piece ends with its own line end, so the blocks are simply joined.
 */
#include "tools/codeplug/codeplug_text.h"

#include "tools/codeplug/codeplug_settings.h"

#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug_tool {
namespace {

using namespace zn::codeplug;

// The label is padded to 28 columns but not cut, so a longer one pushes its value to the right.
std::string Line(const std::string& label, const std::string& value) {
  return FormatText("  %-28s %s\n", label.c_str(), value.c_str());
}

// A group of settings as lines under its title.
std::string Lines(const SettingGroup& group, std::size_t first = 0) {
  // `first` skips leading settings that the caller has already shown; a `first` past the end gives
  // empty text.
  std::string text;
  for (std::size_t i = first; i < group.settings.size(); ++i) {
    text += Line(group.settings[i].name, group.settings[i].value);
  }
  return text;
}

std::string Block(const SettingGroup& group) {
  return group.title + "\n" + Lines(group);
}

std::string Modes(const CodeplugImage& image) {
  const PersonalityRecord& p = image.personality;
  std::string text = "Modes\n";
  // Modes count from 1, in p.mode(i) as in radio_wide.aux(i), so the last mode is decoded_modes
  // itself and a count of 0 leaves only the title.
  for (int i = 1; i <= p.decoded_modes; ++i) {
    const ModeRecord& m = p.mode(i);
    const ModeAux& aux = image.radio_wide.aux(i);
    text += FormatText("  MODE %03d  Rx %-9s %-20s Tx %-9s %s\n", i,
                       ShownFrequency(m.receive_frequency, p.model_number).c_str(),
                       SquelchText(m.receive_squelch, m.receive_code).c_str(),
                       ShownFrequency(m.transmit_frequency, p.model_number).c_str(),
                       SquelchText(m.transmit_squelch, m.transmit_code).c_str());
    // scan_pointer counts lists from 0 and is shown from 1, so a stored 2 prints as list 3, the
    // number ScanLists gives the same list. The signalling flag is inverted: 0 means Enabled.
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
      // Mode 0 marks a free slot, which may stand between members: 5, 0, 9 prints as " 5 9".
      if (mode != 0) members += FormatText(" %u", mode);
    }
    // An empty list is left out but keeps its number, so the printed numbers can have gaps.
    if (!members.empty()) text += FormatText("  LIST %02zu:%s\n", list + 1, members.c_str());
  }
  return text;
}

// The signalling group begins with the system's name, which `show` puts in its title.
std::string Signalling(const SettingGroup& group) {
  // front() needs at least one setting in the group; starting Lines at 1 keeps the name in the
  // title from being printed twice.
  return "Signalling: " + group.settings.front().value + "\n" + Lines(group, 1);
}

std::string Mtq(const CodeplugImage& image) {
  std::string text = "MTQ entries\n";
  for (int k = 1; k <= kMtqEntryCount; ++k) {
    const MtqEntry& entry = image.personality.mtq(k);
    // mtq(k) counts from 1 while mtq_enabled is indexed from 0, hence k - 1.
    text += FormatText("  MTQ %02d  %-8s Rx %-20s Tx %s\n", k,
                       FlagText(image.radio_wide.mtq_enabled[static_cast<std::size_t>(k - 1)]),
                       SquelchText(entry.receive_squelch, entry.receive_code).c_str(),
                       SquelchText(entry.transmit_squelch, entry.transmit_code).c_str());
  }
  return text;
}

std::string Alignment(const RadioWideRecord& r) {
  std::string text = "Alignment bytes (0x03B-0x08C)\n";
  for (std::size_t i = 0; i < r.alignment.size(); i += 16) {
    // Each row starts with its offset in the image. The range in the title is 82 bytes: five full
    // rows from 03B and a last row of two bytes at 08B.
    text += FormatText("  %03zX:", 0x03B + i);
    for (std::size_t j = i; j < i + 16 && j < r.alignment.size(); ++j) {
      text += FormatText(" %02X", r.alignment[j]);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

std::string CodeplugText(const CodeplugImage& image) {
  const RadioWideRecord& r = image.radio_wide;
  const std::vector<SettingGroup> groups = CodeplugSettings(image);
  // The groups are picked by position, so a group added or moved in CodeplugSettings before index
  // 5 means changing these indexes as well.
  return Block(groups[0]) + Block(groups[1]) + Block(groups[2]) + Modes(image) + ScanLists(r) +
         Signalling(groups[5]) + Mtq(image) + Alignment(r);
}

}  // namespace zn::codeplug_tool

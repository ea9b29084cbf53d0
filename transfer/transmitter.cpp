#include "transfer/transmitter.h"

#include <optional>
#include <string>

#include "link/frame/radio_command.h"
#include "shell/colours.h"
#include "shell/input.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"

namespace zn::transfer {
namespace {

constexpr int kLongFormRow = 15;
constexpr std::string_view kOnLong = "TRANSMITTER ON Test Frequency ";
constexpr std::string_view kOnShort = "TRANSMITTER ON  ";
constexpr std::string_view kOnNote = "   (Note: Test Frequency)";
constexpr std::string_view kOff = "             TRANSMITTER OFF               ";
constexpr int kBrightWhiteBlinking = 15 + 16;

// An empty result means the read failed, which callers must keep apart from false, a radio that
// answered and is not keyed.
std::optional<bool> ReadKeyed(link::BusLink& link) {
  const auto state = link.ReadByte(link::kTransmitterAddress);
  if (!state) return std::nullopt;
  return (*state & link::kTransmitterKeyedBit) != 0;
}

// Presses PTT until the radio's state is `wanted`, at most twice; kOk when it is.
link::BusStatus Toggle(shell::RunState& rs, link::BusLink& link, bool wanted, bool& pressed) {
  for (int press = 0; press < 2; ++press) {
    // Set before the press goes out, so a press that reports a failure still counts as one that
    // may have reached the radio.
    pressed = true;
    if (link.PressPtt() != link::BusStatus::kOk) {
      ShowBusError(rs, link.status());
      return link.status();
    }
    const auto keyed = ReadKeyed(link);
    if (!keyed) return link.status();
    if (*keyed == wanted) return link::BusStatus::kOk;
  }
  // The bus calls themselves succeeded here, so the failure has to be recorded by hand for the box
  // and the caller to see it.
  link.set_status(link::BusStatus::kUndefinedReply);
  ShowBusError(rs, link.status());
  return link.status();
}

void WriteAt(shell::RunState& rs, int column, int row, std::string_view text) {
  rs.tty.GotoXY(column, row);
  rs.tty.WriteText(text);
}

}  // namespace

void DrawTransmitterIndicator(shell::RunState& rs, bool keyed, int row,
                              std::string_view frequency_text) {
  rs.tty.SelectWindow(shell::BodyWindow);
  if (keyed) {
    rs.tty.SetColour(kBrightWhiteBlinking, shell::RoleColour(rs, shell::kRoleBackground));
    if (row == kLongFormRow) {
      WriteAt(rs, 20, row, std::string(kOnLong) + std::string(frequency_text));
    } else {
      WriteAt(rs, 27, row, std::string(kOnShort) + std::string(frequency_text));
    }
    shell::SetNormalColours(rs);
    if (row != kLongFormRow) WriteAt(rs, 27, row + 1, kOnNote);
  } else {
    shell::SetNormalColours(rs);
    // The blanks around the text wipe the on form: with a 12-character frequency the long one runs
    // 42 characters from this same column.
    WriteAt(rs, 20, row, kOff);
    // The 27 blanks cover the 25 characters of the note that the short form puts on the next row.
    if (row != kLongFormRow) WriteAt(rs, 27, row + 1, std::string(27, ' '));
  }
  shell::Refresh(rs);
}

link::BusStatus SetTransmitter(shell::RunState& rs, link::BusLink& link, bool wanted, int row,
                               std::string_view frequency_text, bool* pressed) {
  bool any_press = false;
  // Cleared at once, so a failed first read returns with it false: no press has gone out by then.
  if (pressed != nullptr) *pressed = false;
  // Set before the first read, and still in force after the return.
  link.settings().idle = link::kServiceIdle;
  const auto keyed = ReadKeyed(link);
  if (!keyed) return link.status();
  if (*keyed != wanted && Toggle(rs, link, wanted, any_press) != link::BusStatus::kOk) {
    if (pressed != nullptr) *pressed = any_press;
    return link.status();
  }
  DrawTransmitterIndicator(rs, wanted, row, frequency_text);
  return link::BusStatus::kOk;
}

bool KeyedGuard(shell::RunState& rs, bool keyed) {
  if (!keyed) return true;
  shell::SetStatusLines(rs, "Function Not Available While Keyed.", "");
  shell::Beep(rs);
  shell::ShowStatus(rs, false, true, shell::status::kKept);
  return false;
}

}  // namespace zn::transfer

/*
 * Writes saved radio bytes back and reports those that could not be written. PutBack does the bus
 * work and records progress in each entry's restored flag, which the other functions read to pick
 * what to report. After a failure the caller can ask through RetryRestore and call PutBack again,
 * or give up and use ShowValuesLeft or ValuesLeftLine.
 */
#include "service/exit_restore.h"

#include <array>
#include <cstdio>

#include "shell/message_box.h"
#include "transfer/radio_error.h"

namespace zn::service {
namespace {

constexpr std::string_view kStillHeld = "The Radio Still Holds Working Values.";
constexpr std::string_view kRetryOrGiveUp = "CONTINUE Tries Again; ABORT Gives Up.";
constexpr std::string_view kNotRestored = "Not Restored: The Radio Still Holds";
constexpr std::string_view kAlignAgain = "Align The Radio Again Before Use.";

// "FFh At B640h (Stored Value 53h)"
std::string HeldText(const RestoreByte& b) {
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%02Xh At %04Xh (Stored Value %02Xh)", b.held, b.address,
                b.stored);
  return text.data();
}

}  // namespace

bool PutBack(link::BusLink& bus, std::span<RestoreByte> bytes) {
  for (RestoreByte& b : bytes) {
    // Skipping finished entries lets a repeated call resume at the byte that failed: if the second
    // of three fails, the next call starts there.
    if (b.restored) continue;
    if (bus.WriteByte(b.address, b.stored) != link::BusStatus::kOk) return false;
    // Set only after the write succeeded, so held keeps naming the working value after a failure.
    b.restored = true;
    b.held = b.stored;
  }
  return true;
}

bool RetryRestore(shell::RunState& rs, link::BusStatus status) {
  const codeplug::RadioErrorCode code = transfer::RadioErrorOf(status);
  return shell::MessageBox(rs, transfer::RadioErrorHeading(code), transfer::RadioErrorText(code),
                           kStillHeld, kRetryOrGiveUp, shell::kBoxContinueAbort) == shell::KeyF2;
}

void ShowValuesLeft(shell::RunState& rs, std::span<const RestoreByte> bytes) {
  std::array<std::string, 3> lines = {std::string(kAlignAgain), "", ""};
  std::size_t n = 0;
  for (const RestoreByte& b : bytes) {
    // The third line is reserved for the advice, so two bytes at most are shown.
    if (!b.restored && n < 2) lines[n++] = HeldText(b);
  }
  // With one byte left the advice moves to lines[1], with two to lines[2].
  if (n > 0) lines[n] = kAlignAgain;
  shell::MessageBox(rs, kNotRestored, lines[0], lines[1], lines[2], shell::kBoxContinue);
}

std::string ValuesLeftLine(std::span<const RestoreByte> bytes) {
  std::string line = "not restored in the radio:";
  for (const RestoreByte& b : bytes) {
    if (b.restored) continue;
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), " %04Xh holds %02Xh (stored %02Xh);", b.address, b.held,
                  b.stored);
    line += text.data();
  }
  return line;
}

}  // namespace zn::service

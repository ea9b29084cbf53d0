// The line settings of a serial device in plain terms, read and written through the kernel's
// termios2 calls (TCGETS2/TCSETS2), which take any rate in bit/s with BOTHER. The kernel header
// behind them clashes with <termios.h>, so it is included by posix_serial_termios2.cpp alone and
// nothing of it shows here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zn::platform {

// What this layer sets and checks of a line.
struct LineSettings {
  unsigned input_rate = 0;   // bit/s
  unsigned output_rate = 0;  // bit/s
  bool custom_rate = false;  // rate given in bit/s (BOTHER) rather than as a standard constant
  int data_bits = 8;
  bool parity = false;
  bool odd_parity = false;
  bool stick_parity = false;  // CMSPAR: parity bit always 1 (odd) or 0 (even)
  bool two_stop_bits = false;
  bool receiver_on = false;         // CREAD
  bool ignore_modem_lines = false;  // CLOCAL
  bool hang_up_on_close = false;    // HUPCL
  bool rts_cts = false;             // CRTSCTS
  bool check_parity = false;        // INPCK
  bool mark_errors = false;         // PARMRK
  bool ignore_errors = false;       // IGNPAR
  bool strip_bit7 = false;          // ISTRIP
  bool xon_xoff = false;            // IXON, IXOFF or IXANY
  bool ignore_break = false;        // IGNBRK
  bool break_interrupts = false;    // BRKINT
  bool translate_input = false;     // INLCR, IGNCR, ICRNL or IUCLC
  bool process_output = false;      // OPOST
  bool canonical = false;           // ICANON
  bool echo = false;                // ECHO and its relatives
  bool signals = false;             // ISIG
  bool extended_input = false;      // IEXTEN
  std::uint8_t vmin = 1;
  std::uint8_t vtime = 0;
  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// The radio bus line: raw, 7 data bits, even parity, 1 stop bit at `rate` in both directions;
// errors marked per character (INPCK with PARMRK), no flow control, modem lines ignored, no
// hang-up on close, and reads that return at once (VMIN 0, VTIME 0) because every wait is a
// poll().
LineSettings BusLineSettings(unsigned rate);

// The kernel's termios2 record in neutral types.
struct RawTermios {
  std::uint32_t iflag = 0;
  std::uint32_t oflag = 0;
  std::uint32_t cflag = 0;
  std::uint32_t lflag = 0;
  std::uint8_t line = 0;
  std::array<std::uint8_t, 19> cc{};
  std::uint32_t ispeed = 0;
  std::uint32_t ospeed = 0;
};

// nullopt with errno set when the device refuses.
std::optional<RawTermios> ReadRawTermios(int fd);
bool WriteRawTermios(int fd, const RawTermios& raw);

// `current` with everything LineSettings names replaced by `settings`; bits it does not name
// are kept.
RawTermios EncodeLine(const LineSettings& settings, RawTermios current);
LineSettings DecodeLine(const RawTermios& raw);

// The line as the device reports it now.
std::optional<LineSettings> ReadLineSettings(int fd);

}  // namespace zn::platform

// The one file that includes <asm/termbits.h>: its struct termios clashes with the C library's
// <termios.h>, and only it has termios2 with free bit rates.
#include "platform/posix_serial_termios2.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zn::platform {
namespace {

static_assert(sizeof(RawTermios::cc) == NCCS, "RawTermios must carry every control character");

// The rates the standard CBAUD constants stand for.
constexpr std::pair<tcflag_t, unsigned> kStandardRates[] = {
    {B0, 0},
    {B50, 50},
    {B75, 75},
    {B110, 110},
    {B134, 134},
    {B150, 150},
    {B200, 200},
    {B300, 300},
    {B600, 600},
    {B1200, 1200},
    {B1800, 1800},
    {B2400, 2400},
    {B4800, 4800},
    {B9600, 9600},
    {B19200, 19200},
    {B38400, 38400},
    {B57600, 57600},
    {B115200, 115200},
    {B230400, 230400},
    {B460800, 460800},
    {B500000, 500000},
    {B576000, 576000},
    {B921600, 921600},
    {B1000000, 1000000},
    {B1152000, 1152000},
    {B1500000, 1500000},
    {B2000000, 2000000},
    {B2500000, 2500000},
    {B3000000, 3000000},
    {B3500000, 3500000},
    {B4000000, 4000000},
};

constexpr tcflag_t kInputTranslation = INLCR | IGNCR | ICRNL | IUCLC;
constexpr tcflag_t kXonXoff = IXON | IXOFF | IXANY;
constexpr tcflag_t kEcho = ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOPRT | ECHOKE;

// A CBAUD field and the speed field beside it, as a rate in bit/s.
unsigned RateOf(tcflag_t code, speed_t speed) {
  if (code == BOTHER) return speed;
  for (const auto& [c, rate] : kStandardRates) {
    if (c == code) return rate;
  }
  return 0;
}

tcflag_t SizeBits(int data_bits) {
  switch (data_bits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

int DataBits(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5:
      return 5;
    case CS6:
      return 6;
    case CS7:
      return 7;
    default:
      return 8;
  }
}

tcflag_t Flag(bool on, tcflag_t bits) {
  return on ? bits : 0;
}

tcflag_t EncodeCflag(const LineSettings& s, tcflag_t cflag) {
  cflag &= ~(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CREAD | CLOCAL | HUPCL |
             CRTSCTS);
  // Both directions at a rate in bit/s.
  cflag |= BOTHER | (BOTHER << IBSHIFT);
  cflag |= SizeBits(s.data_bits);
  cflag |= Flag(s.two_stop_bits, CSTOPB) | Flag(s.parity, PARENB) | Flag(s.odd_parity, PARODD);
  cflag |= Flag(s.stick_parity, CMSPAR);
  cflag |= Flag(s.receiver_on, CREAD) | Flag(s.ignore_modem_lines, CLOCAL);
  cflag |= Flag(s.hang_up_on_close, HUPCL) | Flag(s.rts_cts, CRTSCTS);
  return cflag;
}

tcflag_t EncodeIflag(const LineSettings& s, tcflag_t iflag) {
  iflag &= ~(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | kInputTranslation | kXonXoff);
  iflag |= Flag(s.ignore_break, IGNBRK) | Flag(s.break_interrupts, BRKINT);
  iflag |= Flag(s.ignore_errors, IGNPAR) | Flag(s.mark_errors, PARMRK);
  iflag |= Flag(s.check_parity, INPCK) | Flag(s.strip_bit7, ISTRIP);
  iflag |= Flag(s.translate_input, ICRNL) | Flag(s.xon_xoff, IXON | IXOFF);
  return iflag;
}

tcflag_t EncodeLflag(const LineSettings& s, tcflag_t lflag) {
  lflag &= ~(ICANON | kEcho | ISIG | IEXTEN);
  lflag |= Flag(s.canonical, ICANON) | Flag(s.echo, ECHO) | Flag(s.signals, ISIG);
  lflag |= Flag(s.extended_input, IEXTEN);
  return lflag;
}

RawTermios FromKernel(const termios2& t) {
  RawTermios raw;
  raw.iflag = t.c_iflag;
  raw.oflag = t.c_oflag;
  raw.cflag = t.c_cflag;
  raw.lflag = t.c_lflag;
  raw.line = t.c_line;
  std::copy(std::begin(t.c_cc), std::end(t.c_cc), raw.cc.begin());
  raw.ispeed = t.c_ispeed;
  raw.ospeed = t.c_ospeed;
  return raw;
}

termios2 ToKernel(const RawTermios& raw) {
  termios2 t;
  std::memset(&t, 0, sizeof t);
  t.c_iflag = raw.iflag;
  t.c_oflag = raw.oflag;
  t.c_cflag = raw.cflag;
  t.c_lflag = raw.lflag;
  t.c_line = raw.line;
  std::copy(raw.cc.begin(), raw.cc.end(), std::begin(t.c_cc));
  t.c_ispeed = raw.ispeed;
  t.c_ospeed = raw.ospeed;
  return t;
}

}  // namespace

LineSettings BusLineSettings(unsigned rate) {
  LineSettings s;
  s.input_rate = rate;
  s.output_rate = rate;
  s.custom_rate = true;  // BOTHER: 952 and 7680 bit/s have no standard constant
  s.data_bits = 7;
  s.parity = true;  // even: PARODD stays clear
  s.two_stop_bits = false;
  s.receiver_on = true;         // CREAD: without it nothing is received
  s.ignore_modem_lines = true;  // CLOCAL: the LCB drives no carrier detect
  s.hang_up_on_close = false;   // no HUPCL: closing leaves the modem lines as they are
  s.rts_cts = false;            // no flow control of either kind: the LCB has none
  s.xon_xoff = false;
  s.check_parity = true;  // INPCK with PARMRK: every bad character arrives marked on its own
  s.mark_errors = true;
  s.ignore_errors = false;     // IGNPAR would drop the bad characters the bus must see
  s.strip_bit7 = false;        // ISTRIP would turn a marked 0xFF into 0x7F and break the marks
  s.ignore_break = false;      // a break is marked like a framing error...
  s.break_interrupts = false;  // ...and raises no signal
  s.translate_input = false;   // raw: no CR/NL translation in or out, no echo, no line editing
  s.process_output = false;
  s.canonical = false;
  s.echo = false;
  s.signals = false;
  s.extended_input = false;
  s.vmin = 0;  // reads return what is there; waits are poll()s with deadlines
  s.vtime = 0;
  return s;
}

std::optional<RawTermios> ReadRawTermios(int fd) {
  termios2 t;
  if (::ioctl(fd, TCGETS2, &t) != 0) return std::nullopt;
  return FromKernel(t);
}

bool WriteRawTermios(int fd, const RawTermios& raw) {
  const termios2 t = ToKernel(raw);
  return ::ioctl(fd, TCSETS2, &t) == 0;
}

RawTermios EncodeLine(const LineSettings& settings, RawTermios current) {
  current.cflag = EncodeCflag(settings, current.cflag);
  current.iflag = EncodeIflag(settings, current.iflag);
  current.oflag = settings.process_output ? (current.oflag | OPOST) : (current.oflag & ~OPOST);
  current.lflag = EncodeLflag(settings, current.lflag);
  current.ispeed = settings.input_rate;
  current.ospeed = settings.output_rate;
  current.cc[VMIN] = settings.vmin;
  current.cc[VTIME] = settings.vtime;
  return current;
}

LineSettings DecodeLine(const RawTermios& raw) {
  LineSettings s;
  const tcflag_t out_code = raw.cflag & CBAUD;
  const tcflag_t in_code = (raw.cflag >> IBSHIFT) & CBAUD;
  s.output_rate = RateOf(out_code, raw.ospeed);
  // An input code of B0 means "the same as the output".
  s.input_rate = in_code == B0 ? s.output_rate : RateOf(in_code, raw.ispeed);
  s.custom_rate = out_code == BOTHER;
  s.data_bits = DataBits(raw.cflag);
  s.parity = (raw.cflag & PARENB) != 0;
  s.odd_parity = (raw.cflag & PARODD) != 0;
  s.stick_parity = (raw.cflag & CMSPAR) != 0;
  s.two_stop_bits = (raw.cflag & CSTOPB) != 0;
  s.receiver_on = (raw.cflag & CREAD) != 0;
  s.ignore_modem_lines = (raw.cflag & CLOCAL) != 0;
  s.hang_up_on_close = (raw.cflag & HUPCL) != 0;
  s.rts_cts = (raw.cflag & CRTSCTS) != 0;
  s.check_parity = (raw.iflag & INPCK) != 0;
  s.mark_errors = (raw.iflag & PARMRK) != 0;
  s.ignore_errors = (raw.iflag & IGNPAR) != 0;
  s.strip_bit7 = (raw.iflag & ISTRIP) != 0;
  s.xon_xoff = (raw.iflag & kXonXoff) != 0;
  s.ignore_break = (raw.iflag & IGNBRK) != 0;
  s.break_interrupts = (raw.iflag & BRKINT) != 0;
  s.translate_input = (raw.iflag & kInputTranslation) != 0;
  s.process_output = (raw.oflag & OPOST) != 0;
  s.canonical = (raw.lflag & ICANON) != 0;
  s.echo = (raw.lflag & kEcho) != 0;
  s.signals = (raw.lflag & ISIG) != 0;
  s.extended_input = (raw.lflag & IEXTEN) != 0;
  s.vmin = raw.cc[VMIN];
  s.vtime = raw.cc[VTIME];
  return s;
}

std::optional<LineSettings> ReadLineSettings(int fd) {
  const auto raw = ReadRawTermios(fd);
  if (!raw) return std::nullopt;
  return DecodeLine(*raw);
}

}  // namespace zn::platform

// The command line of zn410-radiosim.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/faults.h"

namespace zn::radiosim {

struct Options {
  std::string image;  // --image FILE; empty with --blank
  bool blank = false;
  std::string link;             // --link PATH: a symbolic link to the device
  std::string dump;             // --dump FILE: the radio's image, at the end and on SIGUSR1
  std::string bench;            // --bench FILE: the latest bench reading; empty: each one on stderr
  std::string transmitter_log;  // --transmitter-log FILE: every keying and de-keying, appended
  std::chrono::microseconds turnaround = std::chrono::milliseconds(3);
  std::chrono::milliseconds adapter_latency{0};         // --adapter-latency MS
  bool busy_poll = false;                               // --busy-poll
  std::optional<std::chrono::milliseconds> unplug_for;  // --unplug-for MS
  std::vector<sim::Fault> faults;
};

inline constexpr std::string_view kUsage =
    "usage: zn410-radiosim (--image FILE | --blank) [--link PATH] [--dump FILE]\n"
    "                      [--bench FILE] [--transmitter-log FILE] [--turnaround MS]\n"
    "                      [--adapter-latency MS] [--busy-poll] [--unplug-for MS]\n"
    "                      [--fault SPEC]...\n"
    "The simulated radio on a pseudo-terminal with real line timing. Prints the device path;\n"
    "runs until SIGTERM or SIGINT; writes the radio's 2,560-byte image to the --dump FILE when\n"
    "it ends and on SIGUSR1.\n"
    "Each change of the transmitter's bench reading (carrier, power, deviation while keyed) is\n"
    "a line on standard error, or with --bench the one line of FILE, rewritten whole.\n"
    "--transmitter-log appends each keying and de-keying to FILE with its time, cause and\n"
    "(for a de-key) how long the transmitter was on: PTT, EndConnection or the radio's limit.\n"
    "--adapter-latency makes the PC's side a USB serial adapter: what it receives is held\n"
    "until its latency timer (0 to 255 ms) runs out or its buffer fills. 0 is a plain UART\n"
    "(the default), 1 an adapter in low-latency mode, 16 the usual default timer.\n"
    "--busy-poll polls the line instead of sleeping while it is in use, so each character\n"
    "is handed over within microseconds of its end and not a wake-up later; it keeps a CPU\n"
    "busy during transfers, for measuring the speed of the program under test.\n"
    "SIGUSR2 unplugs the line: the pseudo-terminal is closed and the --link removed, as when\n"
    "a USB adapter is pulled out; the next SIGUSR2 plugs it in again, a new pseudo-terminal\n"
    "at the same --link (its path on standard error). With --unplug-for it comes back by\n"
    "itself after MS milliseconds.\n"
    "SPEC is KIND[,index=N][,count=N][,ms=N][,mask=N]; KIND is one of lost-echo,\n"
    "changed-echo, noise, stall, corrupt-pair, busy-line, bad-checksum, nak, undefined-reply,\n"
    "no-reply, silent-after, oversize-reply. (Parity and framing errors cannot travel over a\n"
    "pseudo-terminal; the in-process simulated radio has them.)\n";

// The options, or nothing with `error` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error);
// One --fault SPEC.
std::optional<sim::Fault> ParseFault(std::string_view spec, std::string& error);

}  // namespace zn::radiosim

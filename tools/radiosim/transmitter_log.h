// The radio's transmitter as a log for --transmitter-log FILE: every keying and de-keying appended
// as it happens, with the seconds since the radio started, its cause, and for a de-key how long
// the transmitter was on ("192.701 de-keyed by PTT after 180.356 s"), so a journey can tell a
// de-key the program commanded from the radio's own time limit.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/text_log.h"
#include "sim/bench.h"

namespace zn::radiosim {

std::string_view TransmitterChangeText(sim::TransmitterChange change);

class TransmitterLog {
 public:
  // Nothing when the file cannot be opened.
  static std::unique_ptr<TransmitterLog> Open(const std::string& path, platform::TimePoint start);
  // Appends the events not yet written.
  void Catch(const std::vector<sim::TransmitterEvent>& events);

 private:
  TransmitterLog(std::unique_ptr<platform::TextLog> log, platform::TimePoint start)
      : log_(std::move(log)), start_(start) {}

  std::unique_ptr<platform::TextLog> log_;
  platform::TimePoint start_;
  platform::TimePoint keyed_at_{};
  std::size_t written_ = 0;
};

}  // namespace zn::radiosim

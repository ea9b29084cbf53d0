/*
 * Appends new transmitter events to a text log, with times relative to start_. Catch takes a list
 * that grows at its end and remembers in written_ how many entries it has handled: after three
 * written events, a list of five adds only indexes 3 and 4.
 */
#include "tools/radiosim/transmitter_log.h"

#include <array>

namespace zn::radiosim {
namespace {

double Seconds(platform::Duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

// The texts stand in the order of the enum's values, which index the array directly.
std::string_view TransmitterChangeText(sim::TransmitterChange change) {
  constexpr std::array<std::string_view, 5> kTexts = {
      "keyed by PTT", "de-keyed by PTT", "de-keyed by EndConnection",
      "de-keyed by the radio's time limit", "de-keyed by a power cycle"};
  return kTexts[static_cast<std::size_t>(change)];
}

std::unique_ptr<TransmitterLog> TransmitterLog::Open(const std::string& path,
                                                     platform::TimePoint start) {
  auto log = platform::TextLog::OpenForAppend(path);
  if (!log) return nullptr;
  return std::unique_ptr<TransmitterLog>(new TransmitterLog(std::move(log), start));
}

void TransmitterLog::Catch(const std::vector<sim::TransmitterEvent>& events) {
  for (; written_ < events.size(); ++written_) {
    const sim::TransmitterEvent& e = events[written_];
    const std::string text(TransmitterChangeText(e.change));
    if (e.change == sim::TransmitterChange::kKeyedByPtt) {
      // Kept across calls, because the de-key that needs this time may arrive in a later Catch.
      keyed_at_ = e.at;
      log_->Printf("%.3f %s\n", Seconds(e.at - start_), text.c_str());
    } else {
      log_->Printf("%.3f %s after %.3f s\n", Seconds(e.at - start_), text.c_str(),
                   Seconds(e.at - keyed_at_));
    }
  }
  log_->Flush();
}

}  // namespace zn::radiosim

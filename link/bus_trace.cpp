/*
 * Writes a time-stamped text log of bus traffic, one line per event. Each event method has Stamp
 * print the time first and then finishes the same line, so nothing may be printed between the two.
 * TracedDevice stands between an exchange and the real device and reports characters and line
 * settings as they pass, while requests, attempts and results are reported by the exchange code
 * itself.
 */
#include "link/bus_trace.h"

#include <chrono>

namespace zn::link {
namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

BusTrace::BusTrace(std::unique_ptr<platform::TextLog> log, const platform::Clock& clock)
    : log_(std::move(log)), clock_(clock), opened_(clock.Now()) {
  const platform::WallTime w = clock.LocalTime();
  log_->Printf("# zn410 bus trace opened %04d-%02d-%02d %02d:%02d:%02d\n", w.year, w.month, w.day,
               w.hour, w.minute, w.second);
  log_->Flush();
}

std::unique_ptr<BusTrace> BusTrace::Open(const std::filesystem::path& path,
                                         const platform::Clock& clock) {
  std::unique_ptr<platform::TextLog> log = platform::TextLog::OpenForAppend(path);
  if (!log) return nullptr;
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<BusTrace>(new BusTrace(std::move(log), clock));
}

std::unique_ptr<BusTrace> BusTrace::FromEnvironment(
    const platform::Clock& clock,
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
  const auto value = lookup("ZN410_TRACE");
  if (!value) return nullptr;
  const std::string path = Trimmed(*value);
  if (path.empty()) return nullptr;
  return Open(path, clock);
}

void BusTrace::Stamp() {
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(clock_.Now() - opened_).count();
  // Splits the microseconds so that the fraction keeps its leading zeros: 1,000,250 us gives "
  // 1.000250".
  log_->Printf("%6lld.%06lld ", static_cast<long long>(us / 1000000),
               static_cast<long long>(us % 1000000));
}

void BusTrace::Sent(std::uint8_t ch) {
  Stamp();
  // Characters outside 20h-7Eh print as a dot, so the request start character 04h gives "TX 04 .".
  log_->Printf("TX %02X %c\n", ch, ch >= 0x20 && ch < 0x7F ? ch : '.');
}

void BusTrace::Received(const platform::RxChar& rx) {
  Stamp();
  log_->Printf("RX %02X %c%s%s%s\n", rx.ch, rx.ch >= 0x20 && rx.ch < 0x7F ? rx.ch : '.',
               rx.parity_error ? " parity-error" : "", rx.framing_error ? " framing-error" : "",
               rx.overrun ? " overrun" : "");
}

void BusTrace::LineSet(unsigned rate, bool ok) {
  Stamp();
  log_->Printf("LINE %u bit/s 7E1%s\n", rate, ok ? "" : " FAILED");
}

void BusTrace::Request(const PacketHeader& header, std::size_t data_bytes) {
  Stamp();
  log_->Printf("REQUEST command %04X length %u address %04X, %zu data bytes\n", header.command_word,
               header.length, header.address, data_bytes);
}

void BusTrace::Attempt(int attempt, BusStatus status) {
  Stamp();
  log_->Printf("ATTEMPT %d status %d\n", attempt, StatusNumber(status));
}

void BusTrace::Result(std::string_view what, BusStatus status) {
  Stamp();
  // A string_view need not end in a zero byte, so the precision bounds what is printed.
  log_->Printf("STATUS %d %.*s\n", StatusNumber(status), static_cast<int>(what.size()),
               what.data());
  log_->Flush();
}

void BusTrace::Note(std::string_view text) {
  Stamp();
  log_->Printf("NOTE %.*s\n", static_cast<int>(text.size()), text.data());
}

bool TracedDevice::SetLine(unsigned rate) {
  const bool ok = inner_.SetLine(rate);
  trace_.LineSet(rate, ok);
  return ok;
}

bool TracedDevice::Write(std::uint8_t ch) {
  // Logged before the write, so a character whose write fails still has its TX line.
  trace_.Sent(ch);
  return inner_.Write(ch);
}

std::optional<platform::RxChar> TracedDevice::Read(platform::TimePoint deadline) {
  auto rx = inner_.Read(deadline);
  // A read that returns nothing leaves no line; the time-out shows only in the status of the
  // attempt.
  if (rx) trace_.Received(*rx);
  return rx;
}

}  // namespace zn::link

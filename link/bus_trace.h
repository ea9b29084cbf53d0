// The bus trace for support: when ZN410_TRACE names a file, every character sent and received
// (with its time and any line error), every line setting, every request and every status code is
// appended to it as one readable line. The file is opened once and flushed at the end of each
// exchange, so a trace of a crashed run ends with the last exchange that completed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/bus_status.h"
#include "link/frame/bus_frame.h"
#include "platform/clock.h"
#include "platform/serial_device.h"
#include "platform/text_log.h"

namespace zn::link {

class BusTrace {
 public:
  // Appends to `path` (created when missing); nullptr when it cannot be opened.
  static std::unique_ptr<BusTrace> Open(const std::filesystem::path& path,
                                        const platform::Clock& clock);
  // The file ZN410_TRACE names, as `lookup` finds it; nullptr when unset, blank or unusable.
  static std::unique_ptr<BusTrace> FromEnvironment(
      const platform::Clock& clock,
      const std::function<std::optional<std::string>(std::string_view)>& lookup);

  void Sent(std::uint8_t ch);
  void Received(const platform::RxChar& rx);
  void LineSet(unsigned rate, bool ok);
  void Request(const PacketHeader& header, std::size_t data_bytes);
  void Attempt(int attempt, BusStatus status);
  // The end of an exchange or of a request with its recovery; flushes the file.
  void Result(std::string_view what, BusStatus status);
  void Note(std::string_view text);

 private:
  BusTrace(std::unique_ptr<platform::TextLog> log, const platform::Clock& clock);
  // Seconds since the trace was opened, with microseconds.
  void Stamp();

  std::unique_ptr<platform::TextLog> log_;
  const platform::Clock& clock_;
  platform::TimePoint opened_;
};

// A serial device that tells the trace about every character that passes.
class TracedDevice final : public platform::SerialDevice {
 public:
  TracedDevice(platform::SerialDevice& inner, BusTrace& trace) : inner_(inner), trace_(trace) {}

  bool SetLine(unsigned rate) override;
  bool Write(std::uint8_t ch) override;
  std::optional<platform::RxChar> Read(platform::TimePoint deadline) override;
  void DiscardInput() override { inner_.DiscardInput(); }
  std::optional<platform::LineEnd> LastWritten() const override { return inner_.LastWritten(); }

 private:
  platform::SerialDevice& inner_;
  BusTrace& trace_;
};

}  // namespace zn::link

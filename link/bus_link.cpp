#include "link/bus_link.h"

#include <algorithm>
#include <string>
#include <utility>

#include "link/bus_transaction.h"
#include "link/frame/radio_command.h"

namespace zn::link {
namespace {

// BusRequest hands the reply's data bytes 1 to 9 (positions 7 to 15) to the caller at 0 to 8.
constexpr std::size_t kReplyDataFrom = 7;
constexpr std::size_t kReplyDataTo = 16;

}  // namespace

BusLink::BusLink(SerialPort& port, platform::Clock& clock, LinkHost& host, BusTrace* trace)
    : port_(port), clock_(clock), host_(host), trace_(trace) {}

void BusLink::Note(std::string_view text) {
  if (trace_ != nullptr) trace_->Note(text);
}

int BusLink::window() const {
  if (settings_.window) return std::clamp(*settings_.window, 1, kMaxBusWindow);
  return chooser_.window();
}

// The window of a new connection, said in the trace.
void BusLink::StartConnection() {
  in_connection_ = true;
  chooser_.Restart();
  Note(settings_.window ? "window " + std::to_string(window()) + " as ZN410_BUS_WINDOW sets it"
                        : std::string("window 1 chosen: a connection starts with one character in "
                                      "flight"));
}

// The port's device for the next exchange, opened again when it went away; the trace says so.
platform::SerialDevice* BusLink::ReadyDevice() {
  platform::SerialDevice* device = port_.Ready();
  if (device == nullptr) {
    if (port_.open_port() != 0) Note(port_.last_error());
    return nullptr;
  }
  if (std::exchange(device_opened_, port_.opened_count()) != port_.opened_count()) {
    if (in_connection_) Note(port_.DeviceName(port_.open_port()) + " opened again");
    in_connection_ = false;  // another device, perhaps another adapter: its window starts at 1
  }
  return device;
}

BusStatus BusLink::Transaction(std::span<std::uint8_t> buffer, const PacketHeader& header,
                               std::size_t n) {
  platform::SerialDevice* device = ReadyDevice();
  if (!in_connection_) StartConnection();
  const BusLine line{device, clock_, settings_, trace_, &chooser_};
  return BusTransaction(line, buffer, header, n);
}

BusStatus BusLink::Request(std::span<std::uint8_t> buffer, const PacketHeader& header,
                           std::size_t n) {
  host_.ShowAccessing();
  if (!buffer.empty()) buffer[0] = 0x00;
  n = std::min({n, buffer.size(), kMaxPacketData});
  // The request's own bytes, for the repeat after recovery: the reply overwrote the buffer.
  std::array<std::uint8_t, kMaxPacketData> kept{};
  std::copy_n(buffer.begin(), n, kept.begin());

  BusStatus s = FinishRequest(buffer, Transaction(buffer, header, n));
  // No acknowledge at all means nothing answered: there is no confused radio to bring back.
  if (s != BusStatus::kOk && s != BusStatus::kNoAcknowledge) {
    Recover();
    std::copy_n(kept.begin(), n, buffer.begin());
    const BusStatus repeat = Transaction(buffer, header, n);
    host_.ClearPrompt();
    s = FinishRequest(buffer, repeat);
  }
  if (trace_ != nullptr) trace_->Result("request", s);
  return status_ = s;
}

BusStatus BusLink::FinishRequest(std::span<std::uint8_t> buffer, BusStatus s) {
  if (s == BusStatus::kOk) {
    host_.ClearStatus();
    if (buffer.size() > 2 && buffer[2] == kUndefinedReplyCode) s = BusStatus::kUndefinedReply;
  }
  if (buffer.size() > kReplyDataFrom) {
    const std::size_t end = std::min(buffer.size(), kReplyDataTo);
    std::copy(buffer.begin() + kReplyDataFrom, buffer.begin() + end, buffer.begin());
  }
  return s;
}

// Brings a confused radio back to the state the connection had reached; the statuses of these
// exchanges do not matter, the repeated request tells.
void BusLink::Recover() {
  host_.ShowRecovery();
  if (trace_ != nullptr) trace_->Note("recovery");
  NormalSpeed();
  std::array<std::uint8_t, kCommandBufferSize> scratch{};
  if (flags_.fast) {
    scratch[0] = 0x00;
    scratch[1] = kFastSpeedCode;
    Transaction(scratch, {kSetBusSpeed, 2, 0}, 2);
    SetLine(kFastRate);
  }
  if (flags_.access) Transaction(scratch, {kAccessRadio, 0, 0}, 0);
  if (flags_.service) Transaction(scratch, {kEnterServiceMode, 0, 0}, 0);
}

void BusLink::SetLine(unsigned rate) {
  const bool ok = port_.SetLine(rate, kLineControl7E1) != kPortUnusable;
  if (trace_ != nullptr) trace_->LineSet(rate, ok);
}

void BusLink::NormalSpeed() {
  SetLine(kNormalRate);
}

void BusLink::FastSpeed() {
  if (settings_.fast_bus_allowed) SetLine(kFastRate);
}

BusStatus BusLink::OpenConnection() {
  Begin();
  NormalSpeed();
  if (AccessRadio() != BusStatus::kOk) return status_;
  if (SetBusSpeed() != BusStatus::kOk) return status_;
  FastSpeed();
  return status_;
}

BusStatus BusLink::CloseConnection(CloseForm form) {
  const BusStatus kept = status_;
  EndConnection();
  NormalSpeed();
  if (form == CloseForm::kProgram || kept != BusStatus::kOk) status_ = kept;
  return status_;
}

BusStatus BusLink::NormalSpeedEndConnection() {
  NormalSpeed();
  return EndConnection();
}

BusStatus BusLink::Finish(BusStatus s, bool show) {
  status_ = s;
  if (show && s != BusStatus::kOk) host_.ShowBusError(s);
  return s;
}

}  // namespace zn::link

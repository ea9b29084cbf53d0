#include "link/serial_port.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/environment.h"
#include "platform/posix_serial_device.h"
#include "platform/posix_serial_probe.h"

namespace zn::link {
namespace {

constexpr std::string_view kSimName = "sim";
constexpr std::string_view kSimPrefix = "sim:";

bool IsSim(std::string_view device) {
  // The colon matters: a device whose name merely begins with "sim" is still a real one.
  return device == kSimName || device.starts_with(kSimPrefix);
}

std::string_view SimArgument(std::string_view device) {
  return device.starts_with(kSimPrefix) ? device.substr(kSimPrefix.size()) : std::string_view{};
}

bool ValidPort(int n) {
  return n >= 1 && n <= kPortCount;
}

std::string ComName(int n) {
  return "COM" + std::to_string(n);
}

std::string Hex2(std::uint8_t v) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", v);
  return text;
}

}  // namespace

SerialPortSettings SerialPortSettings::FromProcess() {
  SerialPortSettings settings;
  settings.lookup = platform::EnvironmentValue;
  settings.lock_dirs = platform::PosixSerialOptions{}.lock_dirs;
  return settings;
}

SerialPort::SerialPort(platform::Clock& clock, SerialPortSettings settings)
    : clock_(clock), settings_(std::move(settings)) {}

SerialPort::~SerialPort() = default;

void SerialPort::SetSimFactory(SimDeviceFactory factory) {
  sim_factory_ = std::move(factory);
}

std::string SerialPort::VariableName(int n) const {
  return "ZN410_COM" + std::to_string(n);
}

std::string SerialPort::SettingToChange(int n) const {
  return settings_.devices_from_variables ? VariableName(n) : std::string();
}

// COMn's variable, trimmed; nothing when it is unset or blank.
std::optional<std::string> SerialPort::Variable(int n) const {
  std::optional<std::string> value;
  if (settings_.lookup) value = settings_.lookup(VariableName(n));
  // trimmed looks into value, so value has to live until the copy is made below.
  const std::string_view trimmed = value ? platform::TrimBlanks(*value) : std::string_view{};
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// The one place a COM number becomes a device name.
std::string SerialPort::ResolveDevice(int n) const {
  // COM1 falls back to /dev/ttyS0, as the Linux names count from zero.
  return Variable(n).value_or("/dev/ttyS" + std::to_string(n - 1));
}

bool SerialPort::UsesDefaultDevice(int n) const {
  return ValidPort(n) && !Variable(n);
}

std::string SerialPort::DeviceName(int n) const {
  return ValidPort(n) ? ResolveDevice(n) : std::string{};
}

bool SerialPort::DeviceExists(const std::string& device) const {
  if (IsSim(device)) return static_cast<bool>(sim_factory_);
  return platform::ProbeSerialDevice(device) == platform::SerialProbe::kTerminal;
}

void SerialPort::Fail(std::string message) {
  last_error_ = std::move(message);
}

int SerialPort::Enumerate() {
  // Closed before the table is wiped: Open returns an open port's number without looking at its
  // entry, so one left open would pass as detected.
  Close();
  int count = 0;
  for (int n = 1; n <= kPortCount; ++n) {
    PortEntry& entry = ports_[n - 1];
    entry = PortEntry{};
    entry.device = ResolveDevice(n);
    // The answer is kept in the table, so a simulated radio registered later shows up only at the
    // next Enumerate.
    entry.exists = DeviceExists(entry.device);
    if (entry.exists) ++count;
  }
  last_error_.clear();
  if (count == 0) {
    Fail("No serial port found: set ZN410_COM1 to ZN410_COM4 to the serial devices (now " +
         ports_[0].device + ", " + ports_[1].device + ", " + ports_[2].device + ", " +
         ports_[3].device + ")");
  }
  return count;
}

int SerialPort::DetectAndOpen(int n) {
  if (!ValidPort(n)) {
    Fail(ComName(n) + " does not exist: the ports are COM1 to COM4");
    return 0;
  }
  PortEntry& entry = ports_[n - 1];
  if (entry.detected) return Open(n);
  if (!entry.exists) {
    const bool missing = IsSim(entry.device) || platform::ProbeSerialDevice(entry.device) ==
                                                    platform::SerialProbe::kMissing;
    platform::SerialOpenError error;
    error.kind = missing ? platform::SerialOpenFailure::kNotFound
                         : platform::SerialOpenFailure::kNotTerminal;
    Fail(ComName(n) + ": " + platform::DescribeOpenError(error, entry.device, SettingToChange(n)));
    return 0;
  }
  // Detection is opening: the device must open and take the line settings.
  Close();
  if (!OpenDevice(n)) {
    entry.exists = false;
    return kPortUnusable;
  }
  entry.detected = true;
  return n;
}

int SerialPort::Open(int n) {
  if (!ValidPort(n)) {
    Fail(ComName(n) + " is not a serial port: the ports are COM1 to COM4");
    return kPortUnusable;
  }
  if (open_port_ == n) return n;
  const PortEntry& entry = ports_[n - 1];
  if (!entry.exists || !entry.detected) {
    Fail(ComName(n) + " has not been found on this computer");
    return kPortUnusable;
  }
  // The old port goes first, as OpenDevice expects none to be open; if the new one then fails, no
  // port is open.
  Close();
  return OpenDevice(n) ? n : kPortUnusable;
}

bool SerialPort::OpenDevice(int n) {
  const std::string& name = ports_[n - 1].device;
  if (IsSim(name)) {
    device_ = sim_factory_ ? sim_factory_(SimArgument(name)) : nullptr;
    if (!device_) {
      Fail(ComName(n) + ": the simulated radio could not be started (" + name + ")");
      return false;
    }
  } else {
    platform::PosixSerialOptions options;
    options.lock_dirs = settings_.lock_dirs;
    auto opened = platform::PosixSerialDevice::Open(name, options);
    if (!opened.device) {
      Fail(ComName(n) + ": " + platform::DescribeOpenError(opened.error, name, SettingToChange(n)));
      return false;
    }
    device_ = std::move(opened.device);
  }
  open_port_ = n;
  ++opened_count_;
  last_error_.clear();
  return true;
}

platform::SerialDevice* SerialPort::Ready() {
  if (open_port_ == 0) return nullptr;
  if (device_ && !device_->Gone()) return device_.get();
  // Closed at once, so the name and its lock are free for the device when it comes back.
  device_.reset();
  if (!Reopen()) device_.reset();
  return device_.get();
}

// The open port by its name again, with the line as it was set.
bool SerialPort::Reopen() {
  const std::string& name = ports_[open_port_ - 1].device;
  missing_ = !IsSim(name) && platform::ProbeSerialDevice(name) == platform::SerialProbe::kMissing;
  if (missing_) {
    Fail(ComName(open_port_) + " " + name + ": device gone; plug it in again");
    return false;
  }
  if (!OpenDevice(open_port_)) return false;
  if (line_rate_ != 0 && !device_->SetLine(line_rate_)) {
    Fail(ComName(open_port_) + ": " + device_->FailureReason());
    return false;
  }
  return true;
}

int SerialPort::Close() {
  device_.reset();
  line_rate_ = 0;
  missing_ = false;
  return std::exchange(open_port_, 0);
}

int SerialPort::SetLine(unsigned rate, std::uint8_t line_control) {
  if (open_port_ == 0) {
    Fail("No serial port is open");
    return kPortUnusable;
  }
  const std::string com = ComName(open_port_);
  if (line_control != kLineControl7E1) {
    Fail(com + ": line format " + Hex2(line_control) +
         "h is not supported; the bus uses 7 data bits, even parity, 1 stop bit");
    return kPortUnusable;
  }
  line_rate_ = rate;
  if (Ready() == nullptr) return kPortUnusable;
  if (!device_->SetLine(rate)) {
    const std::string reason = device_->FailureReason();
    Fail(com + ": " +
         (reason.empty() ? "cannot run at " + std::to_string(rate) + " bit/s" : reason));
    return kPortUnusable;
  }
  last_error_.clear();
  return open_port_;
}

void SerialPort::StartTicks() {
  tick_start_ = clock_.Now();
}

std::uint16_t SerialPort::Ticks() const {
  const auto elapsed = clock_.Now() - tick_start_;
  // A clock reading at or before the start counts as 0. Otherwise the division drops the part
  // tick: 120 ms is 2 ticks, and 65536 ticks, about an hour, read as 0 again.
  if (elapsed <= platform::Duration::zero()) return 0;
  // Whole ticks, wrapping at 16 bits as the PC's counter does.
  return static_cast<std::uint16_t>(elapsed / platform::Tick(1));
}

void SerialPort::DelayMs(int n) {
  using namespace std::chrono_literals;
  // Negative values take the half millisecond too, so no value of n skips the sleep.
  clock_.SleepFor(n > 0 ? platform::Duration(std::chrono::milliseconds(n))
                        : platform::Duration(500us));
}

}  // namespace zn::link

// The serial port to the LCB as the rest of the program sees it: the table of COM1..COM4, detect,
// open, close and set line with the small result codes the start-up check and the PC
// configuration screen compare, plus the tick counter and millisecond delay the bus protocol
// measures its time-outs with.
//
// COMn is the device named by the environment variable ZN410_COMn (unset or blank:
// /dev/ttyS0../dev/ttyS3). The value `sim` or `sim:ARG` names the in-process simulated radio,
// which exists when a factory for it has been registered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_device.h"

namespace zn::link {

inline constexpr unsigned kNormalRate = 952;
inline constexpr unsigned kFastRate = 7680;
// 7 data bits, 1 stop bit, parity enabled, even parity: the only line format the bus uses.
inline constexpr std::uint8_t kLineControl7E1 = 0x1A;

inline constexpr int kPortCount = 4;
// The result of Open, DetectAndOpen and SetLine when the port cannot be used.
inline constexpr int kPortUnusable = 99;

// Makes the simulated radio's device; `arg` is what follows "sim:" (empty for plain "sim").
// Returns nullptr when the simulated radio cannot be made (for example a bad memory-image file).
using SimDeviceFactory =
    std::function<std::unique_ptr<platform::SerialDevice>(std::string_view arg)>;

// Where the port table gets its devices from, in one place so tests can point the COM ports at
// pseudo-terminals and keep their lock files out of the system's lock folder.
struct SerialPortSettings {
  // Looks up an environment variable; nullopt when it is not set.
  std::function<std::optional<std::string>(std::string_view name)> lookup;
  // Folders for the UUCP lock files, in order; a folder that cannot take a lock is skipped.
  std::vector<std::string> lock_dirs;
  // False when the caller named the device itself (a command line's device path): a missing
  // device is then not answered with advice to set ZN410_COMn.
  bool devices_from_variables = true;

  // The process environment and /var/lock, /run/lock.
  static SerialPortSettings FromProcess();
};

class SerialPort {
 public:
  explicit SerialPort(platform::Clock& clock,
                      SerialPortSettings settings = SerialPortSettings::FromProcess());
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Registers the simulated radio; until then a `sim` port does not exist.
  void SetSimFactory(SimDeviceFactory factory);

  // Closes the open port, forgets every earlier detection and fills the table again from the
  // settings. Returns how many of COM1..COM4 exist (device present and a terminal, or `sim`).
  int Enumerate();
  // Opens port n, checking first that a usable serial device answers there (a device whose
  // driver reports no UART behind it does not). n when open; 0 when port n does not exist (or n
  // is not 1..4); 99 when the device fails, with last_error() saying why.
  int DetectAndOpen(int n);
  // Opens an already detected port n. The open port again: n, and the device is not touched.
  // 99 when n is not 1..4, port n was not detected, or opening failed (last_error() says why).
  int Open(int n);
  // Closes the open port: its number, or 0 when none was open.
  int Close();
  // Sets the open port's rate and line format (only kLineControl7E1 is supported). The open
  // port's number, or 99 when no port is open, the format is not supported or the device cannot
  // come within 2% of the rate.
  int SetLine(unsigned rate, std::uint8_t line_control);

  platform::SerialDevice* device() { return device_.get(); }
  // The open port's device for the next exchange. One that has gone away (unplugged, hung up) is
  // closed at once with its locks, and the port opened again by its name with the whole open
  // sequence and the line as last set. Nothing while that fails (last_error() says why) or when
  // no port is open.
  platform::SerialDevice* Ready();
  // The open port's device went away and its name does not exist (yet) again.
  bool device_missing() const { return missing_; }
  // Counts the devices opened, so a user of the port can tell one opened again.
  unsigned opened_count() const { return opened_count_; }
  int open_port() const { return open_port_; }
  // The device name COMn resolves to (trimmed), empty when n is not 1..4.
  std::string DeviceName(int n) const;
  // The environment variable that names COMn's device ("ZN410_COM1").
  std::string VariableName(int n) const;
  // True when that variable is unset or blank, so COMn is its default device /dev/ttyS(n-1).
  bool UsesDefaultDevice(int n) const;
  // The user-facing reason of the last failure; empty after a success.
  const std::string& last_error() const { return last_error_; }

  // The bus time base on the monotonic clock.
  void StartTicks();
  // Whole ticks of 54.925 ms since StartTicks, wrapping at 16 bits like the PC's counter.
  std::uint16_t Ticks() const;
  // Waits n milliseconds (half a millisecond for 0) by sleeping on the clock.
  void DelayMs(int n);

 private:
  struct PortEntry {
    bool exists = false;
    bool detected = false;
    std::string device;  // trimmed device name, or `sim` / `sim:ARG`
  };

  std::optional<std::string> Variable(int n) const;
  // The variable a user changes to name COMn's device, or nothing when the caller named it.
  std::string SettingToChange(int n) const;
  std::string ResolveDevice(int n) const;
  bool DeviceExists(const std::string& device) const;
  bool OpenDevice(int n);
  bool Reopen();
  void Fail(std::string message);

  platform::Clock& clock_;
  SerialPortSettings settings_;
  SimDeviceFactory sim_factory_;
  std::array<PortEntry, kPortCount> ports_{};
  std::unique_ptr<platform::SerialDevice> device_;
  int open_port_ = 0;
  unsigned line_rate_ = 0;  // as last set, for a device opened again
  bool missing_ = false;
  unsigned opened_count_ = 0;
  std::string last_error_;
  platform::TimePoint tick_start_{};
};

}  // namespace zn::link

// The environment values the program reads, each given the same text: ZN410_COMn (byte 0 picks
// the port), ZN410_PRINTER, ZN410_TRACE and ZN410_BUS_WINDOW. As in a real environment the
// value ends at its first NUL; a "/" is read as "_", so every name the fuzzer makes stays in a
// scratch folder of its own. Each parser takes the value trimmed of blanks and tabs: a port
// names that device (or the simulated radio with its argument), a printer value is a command
// after "|" and otherwise a path, a trace opens exactly the file it names, and the bus window is
// always one the bus can use.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/bus_trace.h"
#include "link/bus_window.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace {

using namespace zn;

constexpr std::string_view kSimPrefix = "sim:";
constexpr std::size_t kLongestName = 255;

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The fuzzer's own working folder, removed at exit.
void EnterScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zn410-env-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return std::filesystem::path(pattern);
  }();
  std::filesystem::current_path(folder);
}

void CheckPort(int n, const std::string& value) {
  platform::VirtualClock clock;
  link::SerialPortSettings settings;
  settings.lookup = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "ZN410_COM" + std::to_string(n)) return value;
    return std::nullopt;
  };
  link::SerialPort port(clock, settings);
  std::optional<std::string> sim_argument;
  port.SetSimFactory([&](std::string_view arg) -> std::unique_ptr<platform::SerialDevice> {
    sim_argument = std::string(arg);
    return nullptr;  // a simulated radio that cannot be made: the port must say so
  });
  const std::string_view device = Trimmed(value);
  Require(port.UsesDefaultDevice(n) == device.empty());
  Require(port.DeviceName(n) ==
          (device.empty() ? "/dev/ttyS" + std::to_string(n - 1) : std::string(device)));
  const bool sim = device == "sim" || device.starts_with(kSimPrefix);
  const int found = port.Enumerate();
  Require(found >= (sim ? 1 : 0) && found <= link::kPortCount);
  if (!sim) return;
  Require(port.DetectAndOpen(n) == link::kPortUnusable);
  Require(!port.last_error().empty());
  Require(sim_argument ==
          (device == "sim" ? std::string() : std::string(device.substr(kSimPrefix.size()))));
}

void CheckPrinter(const std::string& value) {
  const std::string_view text = Trimmed(value);
  const platform::PrinterDestination d = platform::ParsePrinterDestination(value);
  if (!text.empty() && text.front() == '|') {
    Require(d.kind == platform::PrinterKind::kCommand);
    Require(d.target == Trimmed(text.substr(1)));
    return;
  }
  Require(d.kind != platform::PrinterKind::kCommand);
  Require(d.target == (text.empty() ? platform::kDefaultPrinterFile : text));
  ::setenv(std::string(platform::kPrinterVariable).c_str(), value.c_str(), 1);
  Require(platform::PrinterDestinationFromEnvironment() ==
          (value.empty() ? std::string(platform::kDefaultPrinterFile) : value));
  ::unsetenv(std::string(platform::kPrinterVariable).c_str());
}

void CheckTrace(const std::string& value) {
  platform::VirtualClock clock;
  const std::string name(Trimmed(value));
  auto trace = link::BusTrace::FromEnvironment(
      clock, [&](std::string_view) -> std::optional<std::string> { return value; });
  const bool usable = !name.empty() && name != "." && name != ".." && name.size() <= kLongestName;
  Require((trace != nullptr) == usable);
  if (!trace) return;
  trace->Note(value);
  trace->Result("exchange", link::BusStatus::kOk);
  trace.reset();
  Require(std::filesystem::is_regular_file(name));
  std::filesystem::remove(name);
}

void CheckBusWindow(const std::string& value) {
  const link::BusWindowChoice choice = link::BusWindowFromEnvironment(
      [&](std::string_view) -> std::optional<std::string> { return value; });
  Require(!choice.window || (*choice.window >= 1 && *choice.window <= link::kMaxBusWindow));
  Require(choice.window == link::ParseBusWindow(value).window);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  EnterScratchFolder();
  std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
  value = value.substr(0, value.find('\0'));
  for (char& c : value) {
    if (c == '/') c = '_';
  }
  CheckPort(1 + data[0] % link::kPortCount, value);
  CheckPrinter(value);
  CheckTrace(value);
  CheckBusWindow(value);
  return 0;
}

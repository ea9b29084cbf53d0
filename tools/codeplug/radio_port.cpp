/*
 * Turns a --port name into settings and then into an open bus line. ChoosePort only decides the
 * port number and how variables are looked up; RadioLine::Open builds the trace, port and bus from
 * that choice and opens the device. A device path works by answering the lookup of ZN410_COM1 with
 * that path, so both kinds of name go through the same opening code.
 */
#include "tools/codeplug/radio_port.h"

#include "link/bus_window.h"
#include "sim/sim_device_factory.h"

namespace zn::codeplug_tool {
namespace {

constexpr std::string_view kComPrefix = "COM";

bool IsComName(std::string_view spec) {
  // At least one digit must follow; without this test a bare "COM" would pass, as the digit search
  // below finds nothing wrong in empty text.
  if (spec.size() < kComPrefix.size() + 1) return false;
  for (std::size_t i = 0; i < kComPrefix.size(); ++i) {
    // Clearing bit 0x20 turns a small letter into its capital (c is 0x63, C is 0x43), so "com2" is
    // accepted too.
    if ((spec[i] & ~0x20) != kComPrefix[i]) return false;
  }
  return spec.substr(kComPrefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<PortChoice> ChoosePort(std::string_view spec) {
  PortChoice choice{1, link::SerialPortSettings::FromProcess()};
  if (spec.empty()) return std::nullopt;
  if (IsComName(spec)) {
    const std::string_view digits = spec.substr(kComPrefix.size());
    // A COM name outside the range, such as COM12 or COM0, is refused here and does not fall
    // through to be taken for a device path.
    if (digits.size() != 1 || digits[0] < '1' || digits[0] - '0' > link::kPortCount) {
      return std::nullopt;
    }
    choice.number = digits[0] - '0';
    return choice;
  }
  // A device or sim:FILE: COM1 names it, and the other ports do not exist.
  choice.settings.devices_from_variables = false;
  // The old lookup is copied out before it is replaced, because the new one still passes other
  // names on to it.
  const auto process = choice.settings.lookup;
  choice.settings.lookup =
      [process, device = std::string(spec)](std::string_view name) -> std::optional<std::string> {
    // The exact name must be tested before the prefix, which would match it as well. The other
    // ports get an empty string, not an absent value, and the process's own setting for them is
    // hidden.
    if (name == "ZN410_COM1") return device;
    if (name.starts_with("ZN410_COM")) return std::string();
    return process(name);
  };
  return choice;
}

// bus_ is given port_ and the trace's pointer, so both must be declared before it in the class:
// they are then built first and destroyed last.
RadioLine::RadioLine(PortChoice choice, std::unique_ptr<link::BusTrace> trace,
                     platform::Clock& clock, link::LinkHost& host)
    : number_(choice.number),
      port_(clock, std::move(choice.settings)),
      trace_(std::move(trace)),
      bus_(port_, clock, host, trace_.get()) {
  port_.SetSimFactory(sim::MakeSimDeviceFactory(clock));
}

std::unique_ptr<RadioLine> RadioLine::Open(PortChoice choice, const std::string& trace_path,
                                           platform::Clock& clock, link::LinkHost& host,
                                           std::string& error) {
  std::unique_ptr<link::BusTrace> trace =
      trace_path.empty() ? link::BusTrace::FromEnvironment(clock, choice.settings.lookup)
                         : link::BusTrace::Open(trace_path, clock);
  // Only a trace asked for by path is an error when it cannot be opened; without a path, no trace
  // is a normal result.
  if (!trace_path.empty() && !trace) {
    error = "cannot open the bus trace " + trace_path;
    return nullptr;
  }
  // The lookup is read here because `choice` is moved away on the next line.
  const link::BusWindowChoice window = link::BusWindowFromEnvironment(choice.settings.lookup);
  std::unique_ptr<RadioLine> line(new RadioLine(std::move(choice), std::move(trace), clock, host));
  line->bus_.settings().window = window.window;
  if (line->trace_ && !window.problem.empty()) line->trace_->Note(window.problem);
  line->port_.Enumerate();
  const int n = line->number_;
  // Both calls answer with the port number on success, and anything else is a failure. The line is
  // set only if the opening worked.
  if (line->port_.DetectAndOpen(n) != n ||
      line->port_.SetLine(link::kNormalRate, link::kLineControl7E1) != n) {
    const std::string& reason = line->port_.last_error();
    error = "cannot open " + line->Label().device + ": " +
            (reason.empty() ? std::string("no serial device there") : reason);
    return nullptr;
  }
  return line;
}

transfer::PortLabel RadioLine::Label() const {
  // With no port open the label is put together from the chosen number, which is what lets Open
  // name the device in its failure message.
  if (port_.open_port() != 0) return transfer::OpenPortLabel(port_);
  return {number_, port_.DeviceName(number_), port_.VariableName(number_),
          port_.UsesDefaultDevice(number_)};
}

}  // namespace zn::codeplug_tool

/*
 * Turns the argument list into an Options value, or into one error text and no options at all.
 * ParseOptions walks the arguments once, left to right, and passes timing values to Milliseconds
 * and fault specs to ParseFault, both of which rest on Number for strict number reading. The first
 * bad argument ends the walk, so `error` describes that one only. The check that needs the whole
 * line, image against blank, comes after the loop.
 */
#include "tools/radiosim/radiosim_options.h"

#include <charconv>

namespace zn::radiosim {
namespace {

constexpr long kMaxTurnaroundMs = 1000;
// A USB adapter's latency timer is one byte of milliseconds.
constexpr long kMaxAdapterLatencyMs = 255;
// Ten minutes: longer than anyone waits to plug an adapter in again.
constexpr long kMaxUnplugMs = 600000;

// Accepts the text only if all of it is a number that fits a long and is not negative: "16" gives
// 16 and "0x1F" gives 31, while "16ms", "-1", "0x" and empty text give nothing. A leading zero
// does not mean octal, so "010" is 10.
std::optional<long> Number(std::string_view text) {
  long value = 0;
  const int base = text.starts_with("0x") ? 16 : 10;
  // from_chars does not skip a "0x" itself; left in place, it would read the 0, stop at the x and
  // fail the whole-text check below.
  if (base == 16) text.remove_prefix(2);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The value of `option`: milliseconds from 0 to `most`, or nothing with `error` saying so.
std::optional<std::chrono::milliseconds> Milliseconds(std::string_view option,
                                                      std::string_view text, long most,
                                                      std::string& error) {
  const auto ms = Number(text);
  // Only the upper limit is tested here, because Number has already refused negative values.
  if (!ms || *ms > most) {
    error = std::string(option) + " takes milliseconds, 0 to " + std::to_string(most);
    return std::nullopt;
  }
  return std::chrono::milliseconds(*ms);
}

// The pty carries bytes only: a fault that is a line-error flag cannot be shown on it.
bool CarriedByAPty(sim::FaultKind k) {
  return k != sim::FaultKind::kReplyParityError && k != sim::FaultKind::kReplyFramingError &&
         k != sim::FaultKind::kEchoFramingError;
}

bool SetField(sim::Fault& f, std::string_view key, long value) {
  if (key == "index") {
    f.index = static_cast<int>(value);
  } else if (key == "index2") {
    f.index2 = static_cast<int>(value);
  } else if (key == "count") {
    f.count = static_cast<int>(value);
  } else if (key == "ms") {
    f.duration = std::chrono::milliseconds(value);
  } else if (key == "mask" && value <= 0x7F) {
    // A mask above 0x7F matches no branch and ends in the final else, so 0x80 is refused just as
    // an unknown key is.
    f.mask = static_cast<std::uint8_t>(value);
  } else if (key == "mask2" && value <= 0x7F) {
    f.mask2 = static_cast<std::uint8_t>(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<sim::Fault> ParseFault(std::string_view spec, std::string& error) {
  const std::size_t comma = spec.find(',');
  const std::string_view name = spec.substr(0, comma);
  const auto kind = sim::FaultKindNamed(name);
  // A kind that exists but cannot travel over the pty gets the same message as a misspelled one.
  if (!kind || !CarriedByAPty(*kind)) {
    error = "unknown fault kind \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  sim::Fault fault{*kind};
  std::string_view rest = comma == std::string_view::npos ? "" : spec.substr(comma + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find(',');
    const std::string_view item = rest.substr(0, next);
    // Moves past the item before it is parsed. A comma at the very end is harmless, but an empty
    // item between two commas has no '=' and is refused.
    rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
    const std::size_t eq = item.find('=');
    const auto value = eq == std::string_view::npos ? std::nullopt : Number(item.substr(eq + 1));
    // A key given twice keeps its last value.
    if (!value || !SetField(fault, item.substr(0, eq), *value)) {
      error = "bad fault setting \"" + std::string(item) + "\"";
      return std::nullopt;
    }
  }
  return fault;
}

std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--blank") {
      o.blank = true;
    } else if (arg == "--busy-poll") {
      o.busy_poll = true;
    } else if ((arg == "--image" || arg == "--link" || arg == "--dump" || arg == "--bench" ||
                arg == "--transmitter-log" || arg == "--turnaround" || arg == "--adapter-latency" ||
                arg == "--unplug-for" || arg == "--fault") &&
               !has_value) {
      // Tested ahead of the branches below, which can therefore step to args[++i] without a bounds
      // check of their own.
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    } else if (arg == "--image") {
      o.image = args[++i];
    } else if (arg == "--link") {
      o.link = args[++i];
    } else if (arg == "--dump") {
      o.dump = args[++i];
    } else if (arg == "--bench") {
      o.bench = args[++i];
    } else if (arg == "--transmitter-log") {
      o.transmitter_log = args[++i];
    } else if (arg == "--turnaround") {
      const auto ms = Milliseconds(arg, args[++i], kMaxTurnaroundMs, error);
      if (!ms) return std::nullopt;
      o.turnaround = *ms;
    } else if (arg == "--adapter-latency") {
      const auto ms = Milliseconds(arg, args[++i], kMaxAdapterLatencyMs, error);
      if (!ms) return std::nullopt;
      o.adapter_latency = *ms;
    } else if (arg == "--unplug-for") {
      o.unplug_for = Milliseconds(arg, args[++i], kMaxUnplugMs, error);
      if (!o.unplug_for) return std::nullopt;
    } else if (arg == "--fault") {
      auto fault = ParseFault(args[++i], error);
      if (!fault) return std::nullopt;
      // Faults add up in command-line order, whereas a repeated single-value option replaces the
      // earlier value.
      o.faults.push_back(*fault);
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  // True when both or neither were given: with --blank and an image it compares true with true,
  // with neither false with false.
  if (o.blank == !o.image.empty()) {
    error = "give either --image FILE or --blank";
    return std::nullopt;
  }
  return o;
}

}  // namespace zn::radiosim

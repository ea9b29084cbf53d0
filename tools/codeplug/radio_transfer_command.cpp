#include "tools/codeplug/radio_transfer_command.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "codeplug/codeplug_codec.h"
#include "codeplug/decode_text.h"
#include "codeplug/raw_image.h"
#include "platform/file_error.h"
#include "platform/folder_query.h"
#include "tools/codeplug/image_file.h"
#include "transfer/core/block_size.h"
#include "transfer/core/radio_clone.h"
#include "transfer/core/radio_error_text.h"
#include "transfer/core/radio_image_read.h"
#include "transfer/core/radio_image_write.h"

namespace zn::codeplug_tool {
namespace {

constexpr int kFailed = 1;

int BlockSize() {
  return transfer::TransferBlockSize(transfer::kDefaultBlockDivisor);
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int Fail(TransferRun& run, const std::string& message) {
  run.report.Finish();
  run.err << "zn410-codeplug: " << message << "\n";
  return kFailed;
}

std::string SignalName(int signal) {
  if (signal == SIGINT) return "SIGINT";
  if (signal == SIGTERM) return "SIGTERM";
  return "signal " + std::to_string(signal);
}

// The radio error as the screen's box gives it, with the status lines of a bus error.
std::string ErrorText(const TransferRun& run, int status) {
  std::string text =
      transfer::RadioErrorHeading(status) + " " + std::string(transfer::RadioErrorText(status));
  if (status >= 1 && status <= 12) {
    const auto bus = static_cast<link::BusStatus>(status);
    const auto no_answer = transfer::NoAnswerLines(bus, run.port);
    text += no_answer ? " (" + (*no_answer)[0] + ")"
                      : " (" + std::string(transfer::BusErrorText(bus).line2) + ")";
  }
  return text;
}

std::string Seconds(platform::Duration d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(d).count());
  return text;
}

std::string Identity(const codeplug::PersonalityRecord& p) {
  return TrimRight(p.model_number) + " serial " + TrimRight(p.serial_number);
}

// A transfer that did not end done: what became of it and of the radio.
int Unfinished(TransferRun& run, const transfer::TransferResult& result, bool writes) {
  const std::string blocks =
      std::to_string(result.blocks_done) + " of " + std::to_string(result.blocks) + " blocks";
  if (result.stopped()) {
    return Fail(run, "stopped by " + SignalName(run.report.stop_signal()) + " after " + blocks +
                         (writes ? " were written: the radio holds a part-written codeplug; "
                                   "program it again"
                                 : " were read: nothing written"));
  }
  std::string text = ErrorText(run, result.status);
  if (!writes) {
    text += ": nothing written";
  } else if (result.blocks == 0) {
    text += ": nothing written into the radio";
  } else {
    text += " after " + blocks +
            " were written: the radio holds a part-written codeplug; program it again";
  }
  return Fail(run, text);
}

// A stop asked for before the transfer began: nothing is sent.
bool StoppedBeforeStart(TransferRun& run) {
  if (!run.report.StopRequested()) return false;
  Fail(run, "stopped by " + SignalName(run.report.stop_signal()) + " before the radio was used");
  return true;
}

// An image file that cannot be written is refused before the radio is read for it.
std::string OutputRefusal(const std::filesystem::path& output) {
  const std::filesystem::path folder =
      output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
  if (const int error = platform::FolderError(folder)) {
    return "cannot write " + output.string() + ": " + platform::ErrorText(error);
  }
  return {};
}

}  // namespace

int ReadRadioCommand(TransferRun& run, const std::filesystem::path& output) {
  if (const std::string refusal = OutputRefusal(output); !refusal.empty()) {
    return Fail(run, refusal);
  }
  if (StoppedBeforeStart(run)) return kFailed;
  const platform::TimePoint started = run.clock.Now();
  codeplug::CodeplugImage image;
  codeplug::BlankRawImage(image.raw);
  const transfer::TransferResult result =
      transfer::ReadRadioImage(run.bus, image.raw, run.report, BlockSize());
  const platform::Duration took = run.clock.Now() - started;
  run.report.Finish();
  if (!result.done()) return Unfinished(run, result, false);
  const codeplug::RawImage raw = image.raw;
  const codeplug::DecodeResult decoded = codeplug::DecodeCodeplug(image);
  for (const codeplug::DecodeFinding& finding : decoded.findings) {
    run.report.Note(codeplug::FindingText(finding));
  }
  if (decoded.code != 0) {
    return Fail(run, "the radio's codeplug does not decode: result " +
                         codeplug::ResultText(decoded.code) + ": nothing written");
  }
  std::string error;
  if (!WriteImageFile(output, raw, error)) return Fail(run, error);
  run.out << "Read " << Identity(image.personality) << " into " << output.string() << ": "
          << result.blocks << " blocks in " << Seconds(took) << "\n";
  return 0;
}

int ProgramRadioCommand(TransferRun& run, const std::filesystem::path& image_file) {
  codeplug::CodeplugImage image;
  std::string error;
  if (!LoadImage(image_file.string(), image, error)) return Fail(run, error);
  if (StoppedBeforeStart(run)) return kFailed;
  const platform::TimePoint started = run.clock.Now();
  codeplug::BlankRawImage(image.raw);
  const transfer::TransferResult result = transfer::ProgramImage(
      run.bus, image, image.personality.serial_number, run.report, BlockSize());
  const platform::Duration took = run.clock.Now() - started;
  run.report.Finish();
  if (!result.done()) return Unfinished(run, result, true);
  run.out << "Programmed " << Identity(image.personality) << " from " << image_file.string() << ": "
          << result.blocks << " blocks in " << Seconds(took) << "\n";
  return 0;
}

int CloneRadioCommand(TransferRun& run, const std::filesystem::path& image_file) {
  codeplug::CodeplugImage image;
  std::string error;
  if (!LoadImage(image_file.string(), image, error)) return Fail(run, error);
  if (StoppedBeforeStart(run)) return kFailed;
  const platform::TimePoint started = run.clock.Now();
  codeplug::BlankRawImage(image.raw);
  const std::string model = image.personality.model_number;
  const transfer::TransferResult result =
      transfer::CloneImage(run.bus, image, model, run.report, BlockSize());
  const platform::Duration took = run.clock.Now() - started;
  run.report.Finish();
  if (result.cancelled) {
    return Fail(run, "the radio has another control head than the codeplug (" + TrimRight(model) +
                         "): nothing written; give --other-head to clone into it anyway");
  }
  if (!result.done()) return Unfinished(run, result, true);
  run.out << "Cloned " << image_file.string() << " into " << Identity(image.personality)
          << " (its own serial number and alignment kept): " << result.blocks << " blocks in "
          << Seconds(took) << "\n";
  return 0;
}

}  // namespace zn::codeplug_tool

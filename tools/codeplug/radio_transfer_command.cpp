/*
 * Carries out the read, program and clone commands on an open bus and words their outcome. Each
 * command prepares an image, passes its transfer as a function to Timed, and then sorts the result
 * into no transfer, unfinished or done. Reading decodes what came from the radio before a file is
 * written; the two writing commands share WriteFromFile, which loads the file first. Failures end
 * in Fail, which gives exit status 1, and success prints one line with the block count and time.
 */
#include "tools/codeplug/radio_transfer_command.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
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
  // For text that is all spaces, or empty, the search gives npos and adding 1 wraps to 0, so
  // everything is erased. "AB  " gives 1 + 1 = 2 and keeps "AB".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int Fail(TransferRun& run, const std::string& message) {
  // Ends the progress line before the message is printed. After a transfer Timed has already
  // called Finish, so Finish must bear being called twice.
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
  const codeplug::RadioErrorCode code = transfer::RadioErrorOf(status);
  std::string text =
      transfer::RadioErrorHeading(code) + " " + std::string(transfer::RadioErrorText(code));
  // Only 1 to 12 are bus statuses; the cast relies on this range, and other codes get the heading
  // and text alone.
  if (status >= 1 && status <= 12) {
    const auto bus = static_cast<link::BusStatus>(status);
    // A line that gave no answer names its port, or says the device went away.
    const transfer::PortLabel port = run.port();
    const auto no_answer = transfer::NoAnswerLines(bus, port);
    // Index 1 is the wording for a device that went away, index 0 for a port that stayed silent.
    // Statuses without such lines use the second line of the general bus error.
    text += no_answer ? " (" + (*no_answer)[port.missing ? 1 : 0] + ")"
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
  // A stop is tested first because its message names the signal and not a radio error. `writes`
  // matters here: a stopped read harms nothing, a stopped write leaves the radio between two
  // codeplugs.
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

// An image file whose folder is not there is refused before the radio is read for it.
std::string MissingFolder(const std::filesystem::path& output) {
  // A bare file name has an empty parent path, so the current folder is checked for it.
  const std::filesystem::path folder =
      output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
  if (const int error = platform::FolderError(folder)) {
    return "cannot write " + output.string() + ": " + platform::ErrorText(error);
  }
  return {};
}

struct TimedTransfer {
  transfer::TransferResult result;
  platform::Duration took{};
};

// A transfer timed on the run's clock, its report's line ended; nothing when a signal came before
// it began (then the radio was not used).
std::optional<TimedTransfer> Timed(TransferRun& run,
                                   const std::function<transfer::TransferResult()>& transfer) {
  // The last look at the signal before the bus is used; a signal during the transfer shows up in
  // its result instead.
  if (run.report.StopRequested()) {
    Fail(run, "stopped by " + SignalName(run.report.stop_signal()) + " before the radio was used");
    return std::nullopt;
  }
  const platform::TimePoint started = run.clock.Now();
  // The transfer runs while this object is being built, so the time has to be taken in a separate
  // statement after it.
  TimedTransfer timed{transfer(), {}};
  timed.took = run.clock.Now() - started;
  // Ends the progress line whatever the result, so that notes and the summary start on a line of
  // their own.
  run.report.Finish();
  return timed;
}

// The codeplug of an image file written into the radio by `write`; nothing when the file gives
// no codeplug or a signal came first.
std::optional<TimedTransfer> WriteFromFile(TransferRun& run,
                                           const std::filesystem::path& image_file,
                                           codeplug::CodeplugImage& image,
                                           const std::function<transfer::TransferResult()>& write) {
  std::string error;
  // Loading comes before Timed, so a bad file is reported without the radio being used.
  if (!LoadCodeplugFile(image_file, image, error)) {
    Fail(run, error);
    return std::nullopt;
  }
  // Only the raw bytes are blanked. The decoded records stay in `image`, and they are what `write`
  // gets from the file.
  codeplug::BlankRawImage(image.raw);
  return Timed(run, write);
}

std::string Took(const TimedTransfer& timed) {
  return std::to_string(timed.result.blocks) + " blocks in " + Seconds(timed.took);
}

}  // namespace

int ReadRadioCommand(TransferRun& run, const std::filesystem::path& output) {
  // Checked first, so that a mistyped folder does not cost a whole read.
  if (const std::string refusal = MissingFolder(output); !refusal.empty()) {
    return Fail(run, refusal);
  }
  codeplug::CodeplugImage image;
  codeplug::BlankRawImage(image.raw);
  const std::optional<TimedTransfer> timed = Timed(
      run, [&] { return transfer::ReadRadioImage(run.bus, image.raw, run.report, BlockSize()); });
  if (!timed) return kFailed;
  if (!timed->result.done()) return Unfinished(run, timed->result, false);
  // The copy is taken before the decode, which works on the image itself, so the file receives the
  // bytes just as the radio sent them.
  const codeplug::RawImage raw = image.raw;
  const codeplug::DecodeResult decoded = codeplug::DecodeCodeplug(image);
  // Findings are shown whether or not the decode succeeds, and before the failure below, which
  // they may help to explain.
  for (const codeplug::DecodeFinding& finding : decoded.findings) {
    run.report.Note(codeplug::FindingText(finding));
  }
  // A codeplug that does not decode is not saved, so an existing output file stays as it was.
  if (decoded.code != 0) {
    return Fail(run, "the radio's codeplug does not decode: result " +
                         codeplug::ResultText(decoded.code) + ": nothing written");
  }
  std::string error;
  if (!WriteImageFile(output, raw, error)) return Fail(run, error);
  run.out << "Read " << Identity(image.personality) << " into " << output.string() << ": "
          << Took(*timed) << "\n";
  return 0;
}

int ProgramRadioCommand(TransferRun& run, const std::filesystem::path& image_file) {
  codeplug::CodeplugImage image;
  // The function captures `image` by reference and runs after the file is loaded, so the serial
  // number it passes is the one from the file. Reading it out here would give that of an empty
  // image.
  const std::optional<TimedTransfer> timed = WriteFromFile(run, image_file, image, [&] {
    return transfer::ProgramImage(run.bus, image, image.personality.serial_number, run.report,
                                  BlockSize());
  });
  if (!timed) return kFailed;
  if (!timed->result.done()) return Unfinished(run, timed->result, true);
  run.out << "Programmed " << Identity(image.personality) << " from " << image_file.string() << ": "
          << Took(*timed) << "\n";
  return 0;
}

int CloneRadioCommand(TransferRun& run, const std::filesystem::path& image_file) {
  codeplug::CodeplugImage image;
  std::string model;
  const std::optional<TimedTransfer> timed = WriteFromFile(run, image_file, image, [&] {
    // Copied inside the function, once the file is loaded and before CloneImage is handed the
    // image, so the messages below can still name the codeplug's own model.
    model = image.personality.model_number;
    return transfer::CloneImage(run.bus, image, model, run.report, BlockSize());
  });
  if (!timed) return kFailed;
  // Has to come before the done() test, or a refusal over the control head would be worded by
  // Unfinished as a radio error.
  if (timed->result.cancelled) {
    return Fail(run, "the radio has another control head than the codeplug (" + TrimRight(model) +
                         "): nothing written; give --other-head to clone into it anyway");
  }
  if (!timed->result.done()) return Unfinished(run, timed->result, true);
  // The identity is read from the image after the clone, not from the model saved before it.
  run.out << "Cloned " << image_file.string() << " into " << Identity(image.personality)
          << " (its own serial number and alignment kept): " << Took(*timed) << "\n";
  return 0;
}

}  // namespace zn::codeplug_tool

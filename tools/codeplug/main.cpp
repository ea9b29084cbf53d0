// zn410-codeplug: shows a codeplug image (an archive data file) as text, builds the default
// codeplug that blank-board initialization builds for a model number, range and serial number,
// and makes an archive folder with an empty index.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/number_text.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "tools/codeplug/archive_index_command.h"
#include "tools/codeplug/codeplug_text.h"
#include "tools/codeplug/image_file.h"

namespace zn::codeplug_tool {
namespace {

constexpr int kExitFailed = 1;
// Kept apart from kExitFailed so that a script can tell a wrong command line from a command that
// was understood but failed.
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: zn410-codeplug show FILE\n"
    "       zn410-codeplug new --model MODEL --range RANGE --serial SERIAL -o FILE\n"
    "       zn410-codeplug index FOLDER\n";

// Hands the status back so that callers can report and leave in one return statement.
int Fail(const std::string& message, int status = kExitFailed) {
  std::cerr << "zn410-codeplug: " << message << "\n";
  return status;
}

int Show(const std::string& path) {
  codeplug::CodeplugImage image;
  // The file fills just the first kImageSize bytes, so the raw image is blanked beforehand to give
  // the remainder a defined content.
  codeplug::BlankRawImage(image.raw);
  const ReadResult read = ReadImageFile(path, image.raw);
  if (!read.ok) return Fail(read.error);
  std::cout << "File " << path << ": " << read.size << " bytes\n";
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  std::cout << "Decode result " << ResultText(result.code) << "\n";
  // Findings are printed before the result code is tested, so they are seen even when decoding
  // fails.
  for (const codeplug::DecodeFinding& finding : result.findings) {
    std::cout << "  " << FindingText(finding) << "\n";
  }
  if (result.code != 0) {
    // These values come from the raw bytes because the decoded records cannot be relied on after a
    // failed decode.
    return Fail(codeplug::FormatText("%s does not decode (model code 0x%02X, mode count %d)",
                                     path.c_str(), image.raw[codeplug::kModelCodeOffset],
                                     image.raw[0x025]));
  }
  std::cout << CodeplugText(image);
  return EXIT_SUCCESS;
}

struct NewArguments {
  std::string model;
  std::string range;
  std::string serial;
  std::string output;
};

// Reads name and value pairs in any order; a repeated option keeps its last value. An unknown
// name, a missing option or an empty value gives nullopt, which Run answers with the usage text.
std::optional<NewArguments> ParseNew(const std::vector<std::string>& args) {
  NewArguments parsed;
  // The bound keeps args[i + 1] inside the vector. With "--model X --range" the loop handles the
  // first pair and stops at i = 2; the odd count of 3 is then refused below.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    if (name == "--model") {
      parsed.model = value;
    } else if (name == "--range") {
      parsed.range = value;
    } else if (name == "--serial") {
      parsed.serial = value;
    } else if (name == "-o" || name == "--output") {
      parsed.output = value;
    } else {
      return std::nullopt;
    }
  }
  if (args.size() % 2 != 0 || parsed.model.empty() || parsed.range.empty() ||
      parsed.serial.empty() || parsed.output.empty()) {
    return std::nullopt;
  }
  return parsed;
}

// Checks the arguments, builds the records, encodes them and writes the file last, so a failure in
// an earlier step leaves the output path untouched.
int New(const NewArguments& args) {
  const std::optional<long> range = codeplug::ReadWholeNumber(args.range);
  if (!range || *range < 1 || *range > 10) return Fail("range must be a number from 1 to 10");
  // The placeholder serial is refused by its own test, whatever IsValidSerialNumber says of it.
  if (!codeplug::IsValidSerialNumber(args.serial) || args.serial == codeplug::kSerialPlaceholder) {
    return Fail("Invalid Serial Number. (776 and seven digits or capital letters)");
  }
  codeplug::CodeplugImage image;
  const int range_code = static_cast<int>(*range);
  int result = codeplug::BuildDefaultCodeplug(image, args.model, range_code, args.serial);
  // This result gets its own message because the user can mend it by choosing another model or
  // range.
  if (result == codeplug::kNoModelCodeForRange) {
    return Fail("Radio Not Supported: no model " + args.model + " on range " + args.range);
  }
  // Encoding runs only after a successful build, and must come before image.raw is written. A
  // failure of either step reaches the shared message below.
  if (result == 0) result = codeplug::EncodeCodeplug(image);
  if (result != 0) return Fail("cannot build the codeplug: result " + ResultText(result));
  std::string error;
  if (!WriteImageFile(args.output, image.raw, error)) return Fail(error);
  std::cout << "Wrote " << args.output << ": " << image.personality.model_number << " range "
            << range_code << " serial " << args.serial << "\n";
  return EXIT_SUCCESS;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "show") return Show(args[1]);
  if (args.size() == 2 && args[0] == "index") return MakeArchiveFolder(args[1]);
  if (!args.empty() && args[0] == "new") {
    // Skips the word "new" itself, so ParseNew sees pairs from index 0.
    const std::optional<NewArguments> parsed = ParseNew({args.begin() + 1, args.end()});
    if (parsed) return New(*parsed);
  }
  std::cerr << kUsage;
  return kExitUsage;
}

}  // namespace
}  // namespace zn::codeplug_tool

int main(int argc, char** argv) {
  // argv + 1 leaves out the program name; with no arguments the list is empty and Run prints the
  // usage text.
  return zn::codeplug_tool::Run(std::vector<std::string>(argv + 1, argv + argc));
}

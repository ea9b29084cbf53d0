// zn410-codeplug: shows a codeplug image (an archive data file or a radio dump) as text, compares
// two, builds the default codeplug that blank-board initialization builds for a model number,
// range and serial number, and exports and imports the modes as a channel CSV.
#include <algorithm>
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
#include "tools/codeplug/channel_csv.h"
#include "tools/codeplug/codeplug_diff.h"
#include "tools/codeplug/codeplug_text.h"
#include "tools/codeplug/image_file.h"
#include "tools/codeplug/import_command.h"
#include "tools/codeplug/model_list.h"
#include "tools/codeplug/output_path.h"
#include "tools/codeplug/tool_exit.h"
#include "zn_version.h"

namespace zn::codeplug_tool {
namespace {

constexpr const char* kUsage =
    "usage: zn410-codeplug show FILE\n"
    "       zn410-codeplug diff [--bytes] FILE-A FILE-B\n"
    "       zn410-codeplug new --model MODEL --range RANGE --serial SERIAL -o FILE\n"
    "       zn410-codeplug models\n"
    "       zn410-codeplug export --csv IMAGE [-o FILE.csv | -o -]\n"
    "       zn410-codeplug import --csv FILE.csv --into IMAGE -o NEW-IMAGE\n"
    "       zn410-codeplug index FOLDER\n"
    "       zn410-codeplug --help | --version\n";

// A command line that names no valid run.
int UsageFault(const std::string& message) {
  std::cerr << "zn410-codeplug: " << message << "\n" << kUsage;
  return kExitUsage;
}

int Show(const std::string& path) {
  codeplug::CodeplugImage image;
  codeplug::BlankRawImage(image.raw);
  const ReadResult read = ReadImageFile(path, image.raw);
  if (!read.ok) return Fail(read.error);
  std::cout << "File " << path << ": " << read.size << " bytes\n";
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  std::cout << "Decode result " << ResultText(result.code) << "\n";
  for (const codeplug::DecodeFinding& finding : result.findings) {
    std::cout << "  " << FindingText(finding) << "\n";
  }
  if (result.code != 0) {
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

std::optional<NewArguments> ParseNew(const std::vector<std::string>& args) {
  NewArguments parsed;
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

int New(const NewArguments& args) {
  if (const auto refusal = OutputRefusal(args.output, OutputKind::kImage)) {
    return Fail(*refusal, kExitUsage);
  }
  const std::optional<long> range = codeplug::ReadWholeNumber(args.range);
  if (!range || *range < 1 || *range > 10) return Fail("range must be a number from 1 to 10");
  if (!codeplug::IsValidSerialNumber(args.serial) || args.serial == codeplug::kSerialPlaceholder) {
    return Fail("Invalid Serial Number. (776 and seven digits or capital letters)");
  }
  codeplug::CodeplugImage image;
  const int range_code = static_cast<int>(*range);
  int result = codeplug::BuildDefaultCodeplug(image, args.model, range_code, args.serial);
  if (result == codeplug::kNoModelCodeForRange) {
    return Fail("Radio Not Supported: no model " + args.model + " on range " + args.range +
                " (zn410-codeplug models lists the models and their ranges)");
  }
  if (result == 0) result = codeplug::EncodeCodeplug(image);
  if (result != 0) return Fail("cannot build the codeplug: result " + ResultText(result));
  std::string error;
  if (!WriteImageFile(args.output, image.raw, error)) return Fail(error);
  std::cout << "Wrote " << args.output << ": " << image.personality.model_number << " range "
            << range_code << " serial " << args.serial << "\n";
  return EXIT_SUCCESS;
}

int Diff(const std::vector<std::string>& args) {
  const bool bytes = std::find(args.begin(), args.end(), "--bytes") != args.end();
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg != "--bytes") files.push_back(arg);
  }
  if (files.size() != 2 || (!files[0].empty() && files[0][0] == '-') ||
      (!files[1].empty() && files[1][0] == '-')) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  codeplug::CodeplugImage a;
  codeplug::CodeplugImage b;
  std::string error;
  std::string differences;
  if (bytes) {
    codeplug::BlankRawImage(a.raw);
    codeplug::BlankRawImage(b.raw);
    for (auto [path, image] : {std::pair{&files[0], &a}, std::pair{&files[1], &b}}) {
      const ReadResult read = ReadImageFile(*path, image->raw);
      if (!read.ok) return Fail(read.error, kExitUsage);
    }
    differences = BytesDiff(a.raw, b.raw);
  } else {
    if (!LoadCodeplugFile(files[0], a, error) || !LoadCodeplugFile(files[1], b, error)) {
      return Fail(error, kExitUsage);
    }
    differences = SettingsDiff(a, b);
  }
  std::cout << differences;
  return differences.empty() ? EXIT_SUCCESS : kExitFailed;
}

struct CsvArguments {
  std::string csv;     // --csv: the image to export, or the CSV to import
  std::string into;    // --into: the image to import into
  std::string output;  // -o
};

std::optional<CsvArguments> ParseCsvArguments(const std::vector<std::string>& args) {
  CsvArguments parsed;
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--csv") {
      parsed.csv = args[i + 1];
    } else if (args[i] == "--into") {
      parsed.into = args[i + 1];
    } else if (args[i] == "-o" || args[i] == "--output") {
      parsed.output = args[i + 1];
    } else {
      return std::nullopt;
    }
  }
  if (args.size() % 2 != 0 || parsed.csv.empty()) return std::nullopt;
  return parsed;
}

int Export(const CsvArguments& args) {
  if (!args.into.empty()) return UsageFault("export takes no --into");
  const bool to_file = !args.output.empty() && args.output != kStandardOutput;
  if (const auto refusal = to_file ? OutputRefusal(args.output, OutputKind::kText) : std::nullopt) {
    return Fail(*refusal, kExitUsage);
  }
  if (to_file && SameFile(args.output, args.csv)) {
    return UsageFault("will not write over the image " + args.csv);
  }
  codeplug::CodeplugImage image;
  std::string error;
  if (!LoadCodeplugFile(args.csv, image, error)) return Fail(error);
  const std::string csv = ExportChannelCsv(image);
  if (!to_file) {
    std::cout << csv;
    return EXIT_SUCCESS;
  }
  return WriteOutput(args.output, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()});
}

int Import(const CsvArguments& args) {
  if (args.into.empty() || args.output.empty()) return UsageFault("import needs --into and -o");
  return ImportChannelFile(args.csv, args.into, args.output);
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << "See zn410-codeplug(1).\n";
    return EXIT_SUCCESS;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << version::VersionLine("zn410-codeplug");
    return EXIT_SUCCESS;
  }
  const std::string command = args.empty() ? "" : args[0];
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (command == "show" && rest.size() == 1) return Show(rest[0]);
  if (command == "index" && rest.size() == 1) return MakeArchiveFolder(rest[0]);
  if (command == "models" && rest.empty()) {
    std::cout << ModelListText();
    return EXIT_SUCCESS;
  }
  if (command == "diff") return Diff(rest);
  if (command == "new") {
    if (const std::optional<NewArguments> parsed = ParseNew(rest)) return New(*parsed);
  }
  if (command == "export" || command == "import") {
    if (const std::optional<CsvArguments> parsed = ParseCsvArguments(rest)) {
      return command == "export" ? Export(*parsed) : Import(*parsed);
    }
  }
  std::cerr << kUsage;
  return kExitUsage;
}

}  // namespace
}  // namespace zn::codeplug_tool

int main(int argc, char** argv) {
  return zn::codeplug_tool::Run(std::vector<std::string>(argv + 1, argv + argc));
}

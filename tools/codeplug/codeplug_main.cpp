// zn410-codeplug: shows a codeplug image (an archive data file or a radio dump) as text, compares
// two, builds the default codeplug that blank-board initialization builds for a model number,
// range and serial number, exports and imports the modes as a channel CSV, reads, programs and
// clones radios, and lists, saves, gets, checks and rebuilds archive folders. The command line is
// CLI11's, which gives every subcommand its --help.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/number_text.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "platform/signal_watch.h"
#include "platform/standard_streams.h"
#include "tools/codeplug/archive_commands.h"
#include "tools/codeplug/archive_index_command.h"
#include "tools/codeplug/channel_csv.h"
#include "tools/codeplug/codeplug_diff.h"
#include "tools/codeplug/codeplug_text.h"
#include "tools/codeplug/image_file.h"
#include "tools/codeplug/import_command.h"
#include "tools/codeplug/model_list.h"
#include "tools/codeplug/output_path.h"
#include "tools/codeplug/radio_port.h"
#include "tools/codeplug/radio_transfer_command.h"
#include "tools/codeplug/tool_exit.h"
#include "tools/codeplug/transfer_report.h"
#include "zn_version.h"

namespace zn::codeplug_tool {
namespace {

// Printed after the message of a rejected command line and at the head of the top-level help, so a
// new or changed subcommand has to be entered here by hand as well as registered with CLI11.
constexpr const char* kUsage =
    "usage: zn410-codeplug show FILE\n"
    "       zn410-codeplug diff [--bytes] FILE-A FILE-B\n"
    "       zn410-codeplug new --model MODEL --range RANGE --serial SERIAL -o FILE\n"
    "       zn410-codeplug models\n"
    "       zn410-codeplug export --csv IMAGE [-o FILE.csv | -o -]\n"
    "       zn410-codeplug import --csv FILE.csv --into IMAGE -o NEW-IMAGE\n"
    "       zn410-codeplug index FOLDER\n"
    "       zn410-codeplug read --port PORT [--trace FILE] -o FILE\n"
    "       zn410-codeplug program --port PORT [--trace FILE] FILE\n"
    "       zn410-codeplug clone --port PORT [--trace FILE] [--other-head] FILE\n"
    "       zn410-codeplug archive list FOLDER [--csv]\n"
    "       zn410-codeplug archive save FOLDER FILE [--customer TEXT]\n"
    "       zn410-codeplug archive get FOLDER SERIAL -o FILE\n"
    "       zn410-codeplug archive check FOLDER\n"
    "       zn410-codeplug archive rebuild FOLDER\n"
    "       zn410-codeplug [COMMAND] --help | --version\n"
    "PORT is a serial device, sim:FILE, or COM1 to COM4 (the devices ZN410_COM1..4 name).\n";

// A command line that names no valid run.
int UsageFault(const std::string& message) {
  std::cerr << "zn410-codeplug: " << message << "\n" << kUsage;
  return kExitUsage;
}

// Prints the file size, the decode result and each finding before it looks at the result code, so
// a file that does not decode still shows what was found in it. The settings themselves follow
// only when the code is 0.
int Show(const std::string& path) {
  codeplug::CodeplugImage image;
  // Blanked before the read, so a byte the file does not supply has a defined value when it is
  // decoded.
  codeplug::BlankRawImage(image.raw);
  const ReadResult read = ReadImageFile(path, image.raw);
  if (!read.ok) return Fail(read.error);
  std::cout << "File " << path << ": " << read.size << " bytes\n";
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  std::cout << "Decode result " << ResultText(result.code) << "\n";
  for (const codeplug::DecodeFinding& finding : result.findings) {
    std::cout << "  " << FindingText(finding) << "\n";
  }
  // The two values in the message are taken from the raw bytes, not from decoded settings, which
  // cannot be relied on after a failed decode.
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

// Checks the output path, the range and the serial number before building anything, then goes from
// settings to raw bytes to file. Each step returns at its first failure, so the file is written
// only after both the build and the encoding gave 0.
int New(const NewArguments& args) {
  if (const auto refusal = OutputRefusal(args.output, OutputKind::kImage)) {
    return Fail(*refusal, kExitUsage);
  }
  const std::optional<long> range = codeplug::ReadWholeNumber(args.range);
  // An empty optional means the text is no whole number. The bounds are tested on the long, so the
  // later cast to int cannot lose anything.
  if (!range || *range < 1 || *range > 10) return Fail("range must be a number from 1 to 10");
  // The placeholder is tested separately, so it is refused even if it has the form of a valid
  // serial number.
  if (!codeplug::IsValidSerialNumber(args.serial) || args.serial == codeplug::kSerialPlaceholder) {
    return Fail("Invalid Serial Number. (776 and seven digits or capital letters)");
  }
  codeplug::CodeplugImage image;
  const int range_code = static_cast<int>(*range);
  int result = codeplug::BuildDefaultCodeplug(image, args.model, range_code, args.serial);
  // This one result gets a message that points to the models command; any other nonzero result
  // falls through to the general message below.
  if (result == codeplug::kNoModelCodeForRange) {
    return Fail("Radio Not Supported: no model " + args.model + " on range " + args.range +
                " (zn410-codeplug models lists the models and their ranges)");
  }
  // The build fills the settings and the encoding turns them into image.raw, which is what gets
  // written. Encoding is skipped after a failed build, so result still holds the build's code for
  // the check that follows.
  if (result == 0) result = codeplug::EncodeCodeplug(image);
  if (result != 0) return Fail("cannot build the codeplug: result " + ResultText(result));
  std::string error;
  if (!WriteImageFile(args.output, image.raw, error)) return Fail(error);
  std::cout << "Wrote " << args.output << ": " << image.personality.model_number << " range "
            << range_code << " serial " << args.serial << "\n";
  return EXIT_SUCCESS;
}

// Returns EXIT_SUCCESS when the two agree and kExitFailed when they differ, so a script can tell
// without reading the text; a file that cannot be read or loaded ends with kExitUsage. It indexes
// files[0] and files[1] unchecked and relies on the parser to demand exactly two.
int Diff(bool bytes, const std::vector<std::string>& files) {
  codeplug::CodeplugImage a;
  codeplug::CodeplugImage b;
  std::string error;
  std::string differences;
  // The byte comparison never decodes, so it also works on images whose settings cannot be
  // decoded.
  if (bytes) {
    codeplug::BlankRawImage(a.raw);
    codeplug::BlankRawImage(b.raw);
    // The pairs hold pointers because the loop must fill a and b themselves; pairs of values would
    // be read into copies and lost.
    for (auto [path, image] : {std::pair{&files[0], &a}, std::pair{&files[1], &b}}) {
      const ReadResult read = ReadImageFile(*path, image->raw);
      if (!read.ok) return Fail(read.error, kExitUsage);
    }
    differences = BytesDiff(a.raw, b.raw);
  } else {
    // The second file is not loaded once the first has failed, so error describes the first file
    // that went wrong.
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

// Here args.csv names the image to read, not a CSV. Without -o, or with "-", the text goes to
// standard output and both checks on the output path are skipped.
int Export(const CsvArguments& args) {
  if (!args.into.empty()) return UsageFault("export takes no --into");
  const bool to_file = !args.output.empty() && args.output != kStandardOutput;
  if (const auto refusal = to_file ? OutputRefusal(args.output, OutputKind::kText) : std::nullopt) {
    return Fail(*refusal, kExitUsage);
  }
  // Compared before anything is opened for writing: with the image itself given as -o, the CSV
  // would replace the codeplug it was made from.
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
  // The parser leaves --into and -o optional for import, so their absence is caught here, before
  // any file is touched.
  if (args.into.empty() || args.output.empty()) return UsageFault("import needs --into and -o");
  return ImportChannelFile(args.csv, args.into, args.output);
}

// What the command line gave, for every subcommand.
struct Options {
  // One field can serve several subcommands: show, program, clone and archive save all read file.
  // They cannot clash, because the parser accepts one subcommand at each level.
  std::string file;
  std::vector<std::string> files;
  bool bytes = false;
  NewArguments made;
  CsvArguments csv;
  std::string folder;
  std::string serial;
  std::string output;
  bool csv_table = false;
  // Stays empty when --customer is not given, which keeps that apart from a customer given as
  // empty text.
  std::optional<std::string> customer;
  std::string port;
  std::string trace;
  bool other_head = false;
};

// The top-level help starts with the whole usage; each subcommand's is CLI11's own.
class UsageFormatter final : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    // Only the top-level app has no parent; for a subcommand such as "archive list" the base class
    // builds the usage line.
    if (app->get_parent() == nullptr) return "\n" + std::string(kUsage);
    return CLI::Formatter::make_usage(app, std::move(name));
  }
};

// A subcommand and what it runs once its command line is parsed.
struct Command {
  // Not owned: the parent CLI::App keeps its subcommands, so this pointer is good only while the
  // app in Run exists.
  CLI::App* app;
  std::function<int()> run;
};

using TransferCommand = int (*)(TransferRun&, const std::filesystem::path&);

// Sets up what a radio transfer needs and hands it to the command. The order of the locals
// matters: the line uses the clock and the host, the host uses the report, and the report's
// callback uses the signal watch. Since locals are destroyed in reverse, each one outlives
// whatever refers to it. For the read command, file is the image to write; for program and clone
// it is the image to send.
int RunTransfer(const Options& o, const std::string& file, TransferCommand command) {
  const std::optional<PortChoice> choice = ChoosePort(o.port);
  if (!choice) return UsageFault("--port takes a device, sim:FILE or COM1 to COM4, not " + o.port);
  // From here SIGINT and SIGTERM wait for the transfer to take them between two blocks.
  const platform::SignalWatch signals({SIGINT, SIGTERM});
  platform::SystemClock clock;
  // The report gets a function that takes a pending signal, so it can be asked during the
  // transfer. The other_head option is registered for clone alone and stays false for read and
  // program.
  TransferReport report(
      std::cerr, platform::StandardErrorIsTerminal(), [&signals] { return signals.Take(); },
      o.other_head);
  ReportLinkHost host(report);
  std::string error;
  const std::unique_ptr<RadioLine> line = RadioLine::Open(*choice, o.trace, clock, host, error);
  if (!line) return Fail(error);
  // The label is passed as a function, so it is fetched from the open line when wanted and not
  // fixed at this point.
  TransferRun run{line->bus(), clock,    report, [&line] { return line->Label(); },
                  std::cout,   std::cerr};
  return command(run, file);
}

// Shared by read, program and clone, which all bind the same two fields of Options; --port is
// demanded by the parser, --trace may be left out.
void AddPortOptions(CLI::App* command, Options& o) {
  command->add_option("--port", o.port, "a serial device, sim:FILE, or COM1 to COM4 (ZN410_COMn)")
      ->type_name("PORT")
      ->required();
  command->add_option("--trace", o.trace, "append every bus character to FILE (as ZN410_TRACE)")
      ->type_name("FILE");
}

// Registers the subcommands that need no radio. CLI11 keeps references to the fields of o and
// fills them while parsing, and the lambdas hold o by reference too, so they see the parsed values
// when run later. Therefore o has to outlive both the app's parsing and the returned commands.
std::vector<Command> FileCommands(CLI::App& app, Options& o) {
  std::vector<Command> commands;
  CLI::App* show = app.add_subcommand("show", "print a codeplug image as text");
  show->add_option("FILE", o.file, "the image")->required();
  commands.push_back({show, [&o] { return Show(o.file); }});

  CLI::App* diff = app.add_subcommand("diff", "the settings (or bytes) two images differ in");
  diff->add_flag("--bytes", o.bytes, "compare bytes, not settings");
  // Exactly two values are demanded, which is what lets Diff index the vector without a check.
  diff->add_option("FILES", o.files, "FILE-A FILE-B")->required()->expected(2);
  commands.push_back({diff, [&o] { return Diff(o.bytes, o.files); }});

  CLI::App* make = app.add_subcommand("new", "the default codeplug of a model");
  make->add_option("--model", o.made.model, "model number")->type_name("MODEL")->required();
  make->add_option("--range", o.made.range, "range 1 to 10")->type_name("RANGE")->required();
  make->add_option("--serial", o.made.serial, "serial number")->type_name("SERIAL")->required();
  make->add_option("-o,--output", o.made.output, "the image to write")
      ->type_name("FILE")
      ->required();
  commands.push_back({make, [&o] { return New(o.made); }});

  CLI::App* exported = app.add_subcommand("export", "the modes as a channel CSV");
  exported->add_option("--csv", o.csv.csv, "the image")->type_name("FILE")->required();
  // Registered only so that Export can refuse it with a message of its own; without this the
  // parser would report an unknown argument.
  exported->add_option("--into", o.csv.into, "(import only)")->type_name("FILE");
  exported->add_option("-o,--output", o.csv.output, "the CSV to write (- or none: standard output)")
      ->type_name("FILE");
  commands.push_back({exported, [&o] { return Export(o.csv); }});

  CLI::App* imported = app.add_subcommand("import", "modes from a channel CSV into an image");
  imported->add_option("--csv", o.csv.csv, "the channel CSV")->type_name("FILE")->required();
  // Not marked required, nor is -o below; Import checks both and names them in one message.
  imported->add_option("--into", o.csv.into, "the image the modes go into")->type_name("FILE");
  imported->add_option("-o,--output", o.csv.output, "the new image to write")->type_name("FILE");
  commands.push_back({imported, [&o] { return Import(o.csv); }});

  CLI::App* models = app.add_subcommand("models", "the models and their ranges");
  commands.push_back({models, [] {
                        std::cout << ModelListText();
                        return EXIT_SUCCESS;
                      }});

  CLI::App* index = app.add_subcommand("index", "an archive folder with an empty index");
  index->add_option("FOLDER", o.folder, "the folder")->required();
  commands.push_back({index, [&o] { return MakeArchiveFolder(o.folder); }});
  return commands;
}

// Registers the subcommands that talk to a radio. All three run through RunTransfer and differ in
// the file they pass and in the function called once the line is open.
std::vector<Command> RadioCommands(CLI::App& app, Options& o) {
  std::vector<Command> commands;
  CLI::App* read = app.add_subcommand("read", "read the radio's codeplug into an image file");
  AddPortOptions(read, o);
  read->add_option("-o,--output", o.output, "the image to write")->type_name("FILE")->required();
  commands.push_back({read, [&o] {
                        // Tested before RunTransfer, so an output path that will be refused is
                        // reported before the port is opened and the radio read.
                        if (const auto refusal = OutputRefusal(o.output, OutputKind::kImage)) {
                          return Fail(*refusal, kExitUsage);
                        }
                        return RunTransfer(o, o.output, ReadRadioCommand);
                      }});

  CLI::App* program = app.add_subcommand("program", "program an image into the radio");
  AddPortOptions(program, o);
  program->add_option("FILE", o.file, "the image")->required();
  commands.push_back({program, [&o] { return RunTransfer(o, o.file, ProgramRadioCommand); }});

  CLI::App* clone = app.add_subcommand(
      "clone", "program an image into another radio, which keeps its serial number and alignment");
  AddPortOptions(clone, o);
  clone->add_option("FILE", o.file, "the image")->required();
  clone->add_flag("--other-head", o.other_head,
                  "clone into a radio with another control head than the codeplug's");
  commands.push_back({clone, [&o] { return RunTransfer(o, o.file, CloneRadioCommand); }});
  return commands;
}

// Registers a second level of subcommands under "archive". The returned list holds only the inner
// ones, since "archive" has nothing to run by itself.
std::vector<Command> ArchiveCommands(CLI::App& app, Options& o) {
  CLI::App* archive = app.add_subcommand("archive", "an archive folder's records and files");
  // Makes a bare "archive" a parse error, so it never gets as far as the search for a command to
  // run.
  archive->require_subcommand(1);
  std::vector<Command> commands;
  CLI::App* list = archive->add_subcommand("list", "the records as a table");
  list->add_option("FOLDER", o.folder, "the archive folder")->required();
  list->add_flag("--csv", o.csv_table, "as comma-separated values");
  commands.push_back({list, [&o] { return ListArchiveCommand(o.folder, o.csv_table); }});

  CLI::App* save = archive->add_subcommand("save", "save an image into the archive");
  save->add_option("FOLDER", o.folder, "the archive folder")->required();
  save->add_option("FILE", o.file, "the image")->required();
  save->add_option("--customer", o.customer, "customer name or ID (15 characters)")
      ->type_name("TEXT");
  commands.push_back({save, [&o] {
                        // The text is checked only when the option was given, and a refusal ends
                        // the run as a usage fault before the archive is touched.
                        if (o.customer) {
                          const std::string refusal = CustomerRefusal(*o.customer);
                          if (!refusal.empty()) return UsageFault(refusal);
                        }
                        return SaveArchiveCommand(o.folder, o.file, o.customer);
                      }});

  CLI::App* get = archive->add_subcommand("get", "write a radio's archived image to a file");
  get->add_option("FOLDER", o.folder, "the archive folder")->required();
  get->add_option("SERIAL", o.serial, "the radio's serial number")->required();
  get->add_option("-o,--output", o.output, "the image to write")->type_name("FILE")->required();
  commands.push_back({get, [&o] {
                        // As with read, the output path is judged first, so a refused one costs no
                        // work on the archive.
                        if (const auto refusal = OutputRefusal(o.output, OutputKind::kImage)) {
                          return Fail(*refusal, kExitUsage);
                        }
                        return GetArchiveCommand(o.folder, o.serial, o.output);
                      }});

  CLI::App* check = archive->add_subcommand("check", "what is wrong with the folder");
  check->add_option("FOLDER", o.folder, "the archive folder")->required();
  commands.push_back({check, [&o] { return CheckArchiveCommand(o.folder); }});

  CLI::App* rebuild = archive->add_subcommand("rebuild", "a new index from the data files");
  rebuild->add_option("FOLDER", o.folder, "the archive folder")->required();
  commands.push_back({rebuild, [&o] { return RebuildArchiveCommand(o.folder); }});
  return commands;
}

// Builds the parser, lets it fill the options, then runs the one command that was chosen. Nothing
// runs during parsing itself, so a mistake anywhere on the command line is reported before any
// file or radio is touched.
int Run(int argc, char** argv) {
  CLI::App app(
      "Codeplug images, radios and archive folders of the Corvanta radios. See "
      "zn410-codeplug(1).",
      "zn410-codeplug");
  app.formatter(std::make_shared<UsageFormatter>());
  // Exactly one subcommand is accepted, which is what allows the subcommands to share fields of
  // Options.
  app.require_subcommand(1);
  std::string version = version::VersionLine("zn410-codeplug");
  version.pop_back();  // CLI11 ends the line itself
  app.set_version_flag("--version", version);
  // Declared ahead of the commands and kept until Run returns, because both the parser and the
  // lambdas refer to it.
  Options o;
  std::vector<Command> commands = FileCommands(app, o);
  // Both functions have the same signature, so a further group of commands only needs its address
  // added here.
  for (auto* group : {&RadioCommands, &ArchiveCommands}) {
    std::vector<Command> more = (*group)(app, o);
    commands.insert(commands.end(), more.begin(), more.end());
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as exceptions too, with exit code 0; app.exit prints
    // their text. Real parse errors go to UsageFault instead, so they end with the tool's own
    // usage and exit code.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    return UsageFault(e.what());
  }
  for (const Command& c : commands) {
    // For "archive list FOLDER" both "archive" and "list" count as parsed, but only "list" is in
    // the vector, so exactly its function runs.
    if (c.app->parsed()) return c.run();
  }
  // The parser already insists on a subcommand, so this is reached only if one was registered with
  // CLI11 but left out of the returned vectors.
  return UsageFault("no command");
}

}  // namespace
}  // namespace zn::codeplug_tool

int main(int argc, char** argv) {
  return zn::codeplug_tool::Run(argc, argv);
}

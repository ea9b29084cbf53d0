/*
 * Runs the codeplug command line tool as a child process and checks its exit status, its text and
 * the files it leaves. Each test has a temporary folder, makes an image there with the tool or
 * with the codeplug library, and then shows, damages, converts, compares or archives it. Status 0
 * is success, 1 a run that failed and 2 a command line or output name that was refused; diff is
 * the exception, with 1 for images that differ and 2 for trouble.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/mode_block.h"
#include "codeplug/raw_image.h"
#include "support/paths.h"
#include "tools/codeplug/channel_csv.h"

namespace zn::codeplug {
namespace {

// The status stays -1 when no pipe could be opened or the command did not exit normally. No exit
// status has that value, so such a run fails a check for 0, 1 or 2.
struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error
};

// The tool run with `arguments` and `redirection` of its standard error.
ToolRun RunToolWith(const std::string& arguments, const std::string& redirection) {
  // popen hands this string to a shell, so the redirection is plain shell text. No quotes are
  // added: a caller whose value holds a blank must quote it, as the archive test does with its
  // customer name.
  const std::string command = std::string(ZN_CODEPLUG_TOOL) + " " + arguments + " " + redirection;
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  // The pipe is read to its end before pclose, because pclose waits for the child and a child with
  // a full pipe waits for a reader.
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code; the code can be taken out only after a normal
  // exit.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Joins both streams in the one pipe, so a test can look for a message without knowing which
// stream carries it. A test that expects empty output thereby checks both.
ToolRun RunTool(const std::string& arguments) {
  return RunToolWith(arguments, "2>&1");
}

// The run with standard output and standard error apart.
struct SplitRun {
  int status = -1;
  std::string out;
  std::string err;
};

// popen passes on one stream only, so standard error takes the way through `err_file`, which a
// later call with the same name overwrites.
SplitRun RunToolSplit(const std::string& arguments, const std::filesystem::path& err_file) {
  const ToolRun run = RunToolWith(arguments, "2>" + err_file.string());
  // Read only now: RunToolWith returns after the child has ended, when the file is complete.
  std::ifstream in(err_file);
  return {run.status, run.output, {std::istreambuf_iterator<char>(in), {}}};
}

// Bytes come back unchanged, zeros included. A file that cannot be opened gives an empty string,
// not a failure.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// following tool run opens the file. An older file of that name is cut to nothing first.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test an empty folder of its own, as gtest makes a new fixture object for each one;
// the folder goes with the object.
class CodeplugToolTest : public ::testing::Test {
 protected:
  // The arguments of a complete `new` command. Tests that want a refusal pass one bad value and
  // leave the others good.
  std::string New(const std::string& model, const std::string& range, const std::string& serial,
                  const std::filesystem::path& file) {
    return "new --model " + model + " --range " + range + " --serial " + serial + " -o " +
           file.string();
  }
  zn::testing::TempDir dir_;
};

TEST_F(CodeplugToolTest, NewWritesTheDefaultCodeplug) {
  const auto file = dir_ / "A776ABCD.123";
  const ToolRun run = RunTool(New("V58QRN5PB4_W", "8", "776ABCD123", file));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string bytes = ReadFile(file);
  ASSERT_EQ(bytes.size(), 2560u);

  // The same codeplug built in this process by the library. Equal bytes show that the tool's file
  // is the encoded default image and nothing else.
  CodeplugImage expected;
  ASSERT_EQ(BuildDefaultCodeplug(expected, "V58QRN5PB4_W", 8, "776ABCD123"), 0);
  ASSERT_EQ(EncodeCodeplug(expected), 0);
  // Only the first 2,560 bytes of the raw image make up the file.
  EXPECT_EQ(bytes, std::string(expected.raw.begin(), expected.raw.begin() + 2560));
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

TEST_F(CodeplugToolTest, ShowPrintsTheCodeplug) {
  const auto file = dir_ / "image.dat";
  ASSERT_EQ(RunTool(New("X24QRN5SC8_W", "3", "776ZZZ0305", file)).status, 0);
  const ToolRun run = RunTool("show " + file.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // The listing is sampled instead of compared whole: the decode result, the model and serial, the
  // range, a mode, a timer, the signalling and a line of bytes.
  for (const char* text :
       {"Decode result 0 (done)", "X24QRN5SC8_W", "776ZZZ0305", "36.0 - 42.0 MHz",
        "MODE 002  Rx 36.0000", "TIME OUT TIMER (seconds)     60", "Signalling: BLANK", "MTQ 08",
        "03B: 57 88 2E 5A"}) {
    EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  }
  EXPECT_EQ(run.output.find("MODE 003"), std::string::npos);  // one mode slot: two modes
}

TEST_F(CodeplugToolTest, ShowReportsTheFindings) {
  const auto file = dir_ / "image.dat";
  ASSERT_EQ(RunTool(New("V58QRN5PB4_W", "8", "776ABCD123", file)).status, 0);
  std::string bytes = ReadFile(file);
  bytes[0x01D] = '7';               // header byte without its checksum
  // A mode takes 16 bytes from 0x238 on, with its checksum in the last one. Mode 5 follows four
  // others, so its checksum is at 0x238 + 64 + 15 = 0x287. Flipping a bit makes it wrong whatever
  // value it had.
  bytes[0x238 + 16 * 4 + 15] ^= 1;  // mode 5's checksum
  WriteFile(file, bytes);
  const ToolRun run = RunTool("show " + file.string());
  // Findings are reported and the codeplug is still shown, so the run counts as a success.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("error message 43"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Checksum error in personality 05"), std::string::npos);
}

TEST_F(CodeplugToolTest, ShowReportsAToneOf1000HzOrMore) {
  const auto file = dir_ / "image.dat";
  ASSERT_EQ(RunTool(New("V58QRN5PB4_W", "8", "776ABCD123", file)).status, 0);
  codeplug::CodeplugImage image;
  const std::string bytes = ReadFile(file);
  // The image is only a buffer of bytes here; it is changed directly and never decoded in this
  // process.
  std::copy(bytes.begin(), bytes.end(), image.raw.begin());
  const int at = ModeBlockOffset(1);
  WriteWord(image.raw, at + 6, 121);                    // 243,000 / 121: 2008.3 Hz sent
  image.raw[static_cast<std::size_t>(at + 8)] |= 0x01;  // the transmit tone bit
  // The checksum is taken over the first 15 bytes of the block and stored in the sixteenth, so it
  // has to come after the two changes above. Otherwise the block would also have a wrong checksum.
  image.raw[static_cast<std::size_t>(at + 15)] = ImageChecksum(image.raw, at, 15);
  WriteFile(file, std::string(image.raw.begin(), image.raw.begin() + 2560));
  const ToolRun run = RunTool("show " + file.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Mode 01 Tx Tone Of 1000 Hz Or More; Programmed As "
                            "Carrier Squelch."),
            std::string::npos)
      << run.output;
}

TEST_F(CodeplugToolTest, ShowRefusesWhatIsNoCodeplug) {
  const auto file = dir_ / "image.dat";
  WriteFile(file, std::string(2560, '\xFF'));  // a blank board's model code
  ToolRun run = RunTool("show " + file.string());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("does not decode"), std::string::npos) << run.output;

  // One byte more than an image. The refusal names the length, not the content.
  WriteFile(file, std::string(2561, '\0'));
  run = RunTool("show " + file.string());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("longer than a codeplug image"), std::string::npos) << run.output;

  run = RunTool("show " + (dir_ / "missing.dat").string());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("cannot open"), std::string::npos) << run.output;
}

// A codeplug image is exactly 2,560 bytes; a shorter file is refused too, not padded.
TEST_F(CodeplugToolTest, ShowTakesOnlyAFileOfExactlyAnImage) {
  const auto file = dir_ / "image.dat";
  ASSERT_EQ(RunTool(New("X24QRN5SC8_W", "3", "776ZZZ0305", file)).status, 0);
  const std::string image = ReadFile(file);
  const struct {
    std::size_t size;
    const char* refusal;  // nullptr: shown
  } cases[] = {
      {2560, nullptr},
      {2559, "shorter than a codeplug image (2560 bytes)"},
      {100, "shorter than a codeplug image (2560 bytes)"},
      {0, "shorter than a codeplug image (2560 bytes)"},
      {2561, "longer than a codeplug image (2560 bytes)"},
      {2562, "longer than a codeplug image (2560 bytes)"},
  };
  for (const auto& c : cases) {
    // resize cuts a good image or adds zeros to it, so the length is the only thing wrong with the
    // file.
    std::string bytes = image;
    bytes.resize(c.size, '\0');
    WriteFile(file, bytes);
    const ToolRun run = RunTool("show " + file.string());
    EXPECT_EQ(run.status, c.refusal ? 1 : 0) << c.size << "\n" << run.output;
    if (c.refusal) {
      EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
    }
  }
}

// A pipe given as the image is refused at once instead of waiting for a writer for good.
TEST_F(CodeplugToolTest, ShowRefusesAPipe) {
  const auto fifo = dir_ / "image.dat";
  // Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
  // here, so without the refusal the tool, and this test with it, would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const ToolRun run = RunTool("show " + fifo.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Not a regular file"), std::string::npos) << run.output;
}

TEST_F(CodeplugToolTest, NewRefusesBadInputAndWritesNothing) {
  const auto file = dir_ / "image.dat";
  struct Case {
    const char* model;
    const char* range;
    const char* serial;
    const char* message;
  };
  // Each row spoils one argument of a command line that works otherwise: a range the model does
  // not have, an unknown model, a serial with another beginning, with zeros only after 776 or with
  // small letters, and a range that is no number or too high.
  const Case cases[] = {
      {"V58QRN5PB4_W", "6", "776ABCD123", "Radio Not Supported"},
      {"NOSUCHMODEL", "8", "776ABCD123", "Radio Not Supported"},
      {"V58QRN5PB4_W", "8", "775ABCD123", "Invalid Serial Number."},
      {"V58QRN5PB4_W", "8", "7760000000", "Invalid Serial Number."},
      {"V58QRN5PB4_W", "8", "776abcd123", "Invalid Serial Number."},
      {"V58QRN5PB4_W", "8A", "776ABCD123", "range must be"},
      {"V58QRN5PB4_W", "11", "776ABCD123", "range must be"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(New(c.model, c.range, c.serial, file));
    EXPECT_NE(run.status, 0) << c.model << " " << c.range << " " << c.serial;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // A refusal must not leave even an empty file under the output name.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  // All the values are good here and only the folder is missing, so this is a failed run (1), not
  // a refused command line (2).
  EXPECT_EQ(RunTool(New("V58QRN5PB4_W", "8", "776ABCD123", dir_ / "no/such/folder")).status, 1);
}

// The model numbers `new` takes are listed with their ranges, and the refusal of an unknown pair
// says where to find them.
TEST_F(CodeplugToolTest, ModelsListsEveryModelAndRangeNewTakes) {
  const ToolRun run = RunTool("models");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {"V24QRN5PB1_W  Low Band      2  29.7 - 36.0       16      0",
                           "V67QRN5PB4_W  VHF           6  144.0 - 174.0      8      0",
                           "V58QRN5SC6_W  UHF           7  403.0 - 430.0     99      1",
                           "V98QRN5SC8_W  UHF           8  450.0 - 470.0     99      2"}) {
    // With the line end added, the expected text must reach to the end of its line, so the last
    // column cannot go on with further digits.
    EXPECT_NE(run.output.find(std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                            << run.output;
  }
  // One line a model and range, each of which `new` builds.
  std::istringstream lines(run.output);
  std::string line;
  int listed = 0;
  // Matches the lines of models only: twelve characters from V or X on, the band, the range
  // number, its limits and two more figures. Groups 1 and 2, the model and the range, are what
  // `new` needs. A heading or closing line does not match and is passed over.
  const std::regex row(
      "^([VX][0-9A-Z_]{11}) +[A-Za-z ]+? +([0-9]+) +[0-9.]+ - [0-9.]+ +[0-9]+ +[0-2]$");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    ++listed;
    // One name for all the models, so from the second on `new` also writes over the file of the
    // one before.
    const auto file = dir_ / "built.dat";
    EXPECT_EQ(RunTool(New(m[1], m[2], "776ABCD123", file)).status, 0) << line;
  }
  // The loop passes over lines it cannot match, so without this count it would succeed even if the
  // pattern matched nothing.
  EXPECT_EQ(listed, 36);
  EXPECT_NE(run.output.find("X in place of V"), std::string::npos) << run.output;
  const ToolRun refused = RunTool(New("V58QRN5PB4_W", "6", "776ABCD123", dir_ / "x.dat"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("zn410-codeplug models"), std::string::npos) << refused.output;
}

// -o writes a temporary file and renames it over the name: a link would be replaced (its target
// left as it was), a device or pipe replaced by a file. Such a name is refused with the reason and
// left alone; "-" is standard output for the text of export and refused for an image.
TEST_F(CodeplugToolTest, OutputIsANewOrRegularFileOrStandardOutputForText) {
  const auto image = dir_ / "image.dat";
  ASSERT_EQ(RunTool(New("V98QRN5SC8_W", "8", "776ABCD123", image)).status, 0);
  // Serves twice: as input of the import command below and as the text the export to standard
  // output must repeat.
  ASSERT_EQ(
      RunTool("export --csv " + image.string() + " -o " + (dir_ / "modes.csv").string()).status, 0);
  const auto target = dir_ / "target.dat";
  WriteFile(target, "the link's target");
  std::filesystem::create_symlink(target, dir_ / "link");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder");
  // OUT is never made. It only marks the place in each command where the name of a target is put
  // in below.
  const std::string commands[] = {
      New("V58QRN5PB4_W", "8", "776ABCD123", dir_ / "OUT"),
      "export --csv " + image.string() + " -o " + (dir_ / "OUT").string(),
      "import --csv " + (dir_ / "modes.csv").string() + " --into " + image.string() + " -o " +
          (dir_ / "OUT").string(),
  };
  const struct {
    const char* name;
    const char* refusal;
  } targets[] = {
      {"link", "is a symbolic link"},
      {"pipe", "is not a regular file"},
      {"folder", "is a folder"},
  };
  for (const std::string& command : commands) {
    for (const auto& t : targets) {
      std::string arguments = command;
      // Each command holds the marker exactly once, so replacing the first place found is enough.
      arguments.replace(arguments.find((dir_ / "OUT").string()), (dir_ / "OUT").string().size(),
                        (dir_ / t.name).string());
      const ToolRun run = RunTool(arguments);
      EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
      EXPECT_NE(run.output.find(t.refusal), std::string::npos) << arguments << "\n" << run.output;
    }
    // Looked at after all three refusals of a command. is_symlink examines the name itself, and
    // the text of the target shows that nothing was written through the link either.
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link")) << command;
    EXPECT_EQ(ReadFile(target), "the link's target") << command;
    EXPECT_EQ(std::filesystem::status(dir_ / "pipe").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder"));
  }
  const ToolRun text = RunTool("export --csv " + image.string() + " -o -");
  EXPECT_EQ(text.status, 0);
  // Both streams are in this output, so equality also means that the export printed no message
  // beside the text.
  EXPECT_EQ(text.output, ReadFile(dir_ / "modes.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "-"));
  for (const std::string& arguments :
       {New("V58QRN5PB4_W", "8", "776ABCD123", "-"),
        "import --csv " + (dir_ / "modes.csv").string() + " --into " + image.string() + " -o -"}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find("not written to standard output"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "-"));
  }
}

TEST_F(CodeplugToolTest, NewReplacesAnOldFileWhole) {
  const auto file = dir_ / "image.dat";
  // Shorter than an image on purpose: had the tool added to the file, its size would be 2,563.
  WriteFile(file, "old");
  ASSERT_EQ(RunTool(New("V98QRN5SC6_W", "7", "776ABCD123", file)).status, 0);
  EXPECT_EQ(ReadFile(file).size(), 2560u);
}

// An archive folder for a first save: made with its parents, with an empty index in it, and an
// index that is there already is never replaced.
TEST_F(CodeplugToolTest, IndexMakesAnArchiveFolderWithAnEmptyIndex) {
  // Neither `demo` nor ARCHIVE exists yet, so the command has to make both.
  const auto folder = dir_ / "demo" / "ARCHIVE";
  ToolRun run = RunTool("index " + folder.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string index = ReadFile(folder / "ZN410M.DBF");
  EXPECT_EQ(index.size(), 194u);
  EXPECT_EQ(index[0], '\x03');                          // a dBASE III file
  // A dBASE header keeps its record count as a 32-bit number in bytes 4 to 7.
  EXPECT_EQ(index.substr(4, 4), std::string(4, '\0'));  // no records

  // The added text marks the file: a fresh index in its place would be 194 bytes long again and
  // lack it.
  WriteFile(folder / "ZN410M.DBF", index + "old records");
  run = RunTool("index " + folder.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(folder / "ZN410M.DBF"), index + "old records");

  // A plain file stands where the folder should be.
  WriteFile(dir_ / "plain", "x");
  EXPECT_EQ(RunTool("index " + (dir_ / "plain").string()).status, 1);
}

TEST_F(CodeplugToolTest, UsageErrors) {
  // Covers no command at all, missing arguments, unknown commands and options, and one argument
  // too many. Each must print the usage text, not just fail.
  for (const char* arguments :
       {"", "show", "new --model V58QRN5PB4_W", "frob x", "new -x 1", "diff a", "diff -x a b",
        "export a.dat", "export --csv", "import --csv a.csv --into b.dat", "--frob", "index",
        "index a b"}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << arguments;
  }
}

// The radio and archive commands refuse a command line that names no valid run the same way.
TEST_F(CodeplugToolTest, UsageErrorsOfTheRadioAndArchiveCommands) {
  const std::string image = (dir_ / "a.img").string();
  // A real image, so that the cases that name it cannot fail because of the image.
  ASSERT_EQ(RunTool(New("V58QRN5PB1_W", "8", "776ABCD123", image)).status, 0);
  // Besides missing arguments these hold ports COM5 and com0, which the tool does not take, and a
  // customer name of 16 characters, which it refuses.
  for (const std::string& arguments : std::vector<std::string>{
           "read -o x.img", "read --port COM5 -o x.img", "read --port com0 -o x.img",
           "program --port COM1", "clone --port COM1 a b", "archive", "archive frob x",
           "archive list", "archive get F 776ABCD123", "archive save F", "archive check a b",
           "archive rebuild",
           "archive save " + dir_.path().string() + " " + image + " --customer SIXTEEN-CHARS-XX"}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << arguments;
  }
  // A port that cannot be opened is a failure of the run, not of its command line.
  const ToolRun run = RunTool("program --port " + (dir_ / "no-such-tty").string() + " " + image);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot open " + (dir_ / "no-such-tty").string()), std::string::npos)
      << run.output;
  // The device was named on the command line, so no variable would change it.
  EXPECT_NE(run.output.find("no-such-tty does not exist"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("ZN410_COM"), std::string::npos) << run.output;
}

// read and archive get write an image: a link or a device under -o is refused as new and import
// refuse it, before the radio or the archive is used.
TEST_F(CodeplugToolTest, ReadAndArchiveGetRefuseAnOutputThatIsALink) {
  // The link points to a file with known text, so a write through the link would show.
  const auto target = dir_ / "target.img";
  WriteFile(target, "keep");
  std::filesystem::create_symlink(target, dir_ / "link.img");
  const std::string link = (dir_ / "link.img").string();
  for (const std::string& arguments :
       {"read --port " + (dir_ / "no-such-tty").string() + " -o " + link,
        "archive get " + dir_.path().string() + " 776ABCD123 -o " + link,
        "archive get " + dir_.path().string() + " 776ABCD123 -o /dev/null",
        std::string("read --port COM1 -o -")}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    // None of these runs could succeed anyway: the port does not exist and the folder has no
    // index. That tells the order of the checks, since either of these messages would mean that
    // the port or the archive was tried before the output name.
    EXPECT_EQ(run.output.find("cannot open"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("holds no archive index"), std::string::npos) << run.output;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.img"));
  EXPECT_EQ(ReadFile(target), "keep");
}

TEST_F(CodeplugToolTest, EverySubcommandAnswersHelp) {
  for (const char* command :
       {"show", "diff", "new", "export", "import", "index", "read", "program", "clone", "archive",
        "archive list", "archive save", "archive get", "archive check", "archive rebuild"}) {
    const ToolRun run = RunTool(std::string(command) + " --help");
    EXPECT_EQ(run.status, 0) << command;
    // Each help text has to name its own command, so one general text for all of them would not
    // pass.
    EXPECT_NE(run.output.find("zn410-codeplug " + std::string(command)), std::string::npos)
        << run.output;
  }
}

// A fleet shop's archive from the command line: saved into, listed, got from, checked, broken,
// rebuilt; the index the rebuild writes lists what the saves recorded, dates and customers kept.
TEST_F(CodeplugToolTest, ArchiveCommandsSaveListGetCheckAndRebuild) {
  const auto folder = dir_ / "ARCHIVE";
  const std::string f = folder.string();
  ASSERT_EQ(RunTool("index " + f).status, 0);
  const std::string a = (dir_ / "a.img").string();
  const std::string b = (dir_ / "b.img").string();
  ASSERT_EQ(RunTool(New("V58QRN5PB1_W", "8", "776ABCD123", a)).status, 0);
  ASSERT_EQ(RunTool(New("X24QRN5SC8_W", "3", "776ZZZ0305", b)).status, 0);
  // The single quotes are for the shell, which hands the name with its blank to the tool as one
  // argument.
  ToolRun run = RunTool("archive save " + f + " " + a + " --customer 'ACME TAXI'");
  ASSERT_EQ(run.status, 0) << run.output;
  // The file name comes from the serial: A, its first seven characters, a dot and the last three,
  // so 776ABCD123 becomes A776ABCD.123.
  EXPECT_EQ(run.output,
            "Saved V58QRN5PB1_W serial 776ABCD123 as " + f + "/A776ABCD.123 (record added)\n");
  ASSERT_EQ(RunTool("archive save " + f + " " + b).status, 0);
  // The second save of one serial updates its record. The image saved before stays under the same
  // name with B in place of A.
  run = RunTool("archive save " + f + " " + a);  // keeps its customer
  EXPECT_NE(run.output.find("(record updated, the image before kept)"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "B776ABCD.123"));

  const ToolRun listed = RunTool("archive list " + f);
  ASSERT_EQ(listed.status, 0) << listed.output;
  // Filled by a function called on the spot, so that the list itself can be const.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    std::istringstream in(listed.output);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }();
  // The heading and one line for each radio: saving the first one twice added no second record.
  ASSERT_EQ(lines.size(), 3u) << listed.output;
  EXPECT_EQ(lines[0], "SERIAL      MODEL             DATE        CUSTOMER         FILE");
  // The date changes from day to day, so the line is compared around it: characters 0 to 29
  // before, and from 40 on after, which leaves ten for the date.
  EXPECT_EQ(lines[1].substr(0, 30), "776ABCD123  V58QRN5PB1_W      ");  // then today's date
  EXPECT_EQ(lines[1].substr(40), "  ACME TAXI        A776ABCD.123");
  run = RunTool("archive list " + f + " --csv");
  // The CSV form ends its lines with CR LF, which makes the heading 33 characters long.
  EXPECT_EQ(run.output.substr(0, 33), "Serial,Model,Date,Customer,File\r\n");
  EXPECT_NE(run.output.find(",ACME TAXI,A776ABCD.123\r\n"), std::string::npos) << run.output;

  run = RunTool("archive get " + f + " 776ZZZ0305 -o " + (dir_ / "got.img").string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(dir_ / "got.img"), ReadFile(folder / "A776ZZZ0.305"));
  // The command is well formed and only the serial is unknown, hence 1 and not 2, and no output
  // file.
  EXPECT_EQ(RunTool("archive get " + f + " 776NOSUCH -o " + (dir_ / "x.img").string()).status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.img"));

  run = RunTool("archive check " + f);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, f + ": 2 records, 2 data files, no findings\n");
  // One byte less is enough to make the file no image, while its record in the index stays as it
  // was.
  std::filesystem::resize_file(folder / "A776ZZZ0.305", 2559);
  run = RunTool("archive check " + f);
  EXPECT_EQ(run.status, 1);
  // Both counts are still 2, since the record and the file are there; the damage is counted as a
  // finding and turns the status to 1.
  EXPECT_EQ(run.output, f + "/A776ZZZ0.305: record 2 (776ZZZ0305): 2559 bytes, not 2560: " +
                            "truncated\n" + f + ": 2 records, 2 data files, 1 finding\n");

  // Taken before the rebuild, to compare with the old index that the rebuild keeps under another
  // name.
  const std::string before = ReadFile(folder / "ZN410M.DBF");
  run = RunTool("archive rebuild " + f);
  EXPECT_EQ(run.status, 0) << run.output;
  // A damaged file does not stop the rebuild: it is named, left out of the new index, and the run
  // still ends with 0.
  EXPECT_EQ(run.output, f + "/A776ZZZ0.305: not indexed: 2559 bytes, not 2560: truncated\n" +
                            "Rebuilt " + f + "/ZN410M.DBF: 1 record (1 with the date and " +
                            "customer of the old index); the old index kept as " + f +
                            "/ZN410M.OLD\n");
  EXPECT_EQ(ReadFile(folder / "ZN410M.OLD"), before);
  run = RunTool("archive list " + f);
  EXPECT_NE(run.output.find("ACME TAXI        A776ABCD.123"), std::string::npos) << run.output;
  // The radio with the cut file is gone from the list, while the other one kept its customer.
  EXPECT_EQ(run.output.find("776ZZZ0305"), std::string::npos) << run.output;
}

TEST_F(CodeplugToolTest, HelpAndVersion) {
  ToolRun run = RunTool("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("zn410-codeplug import --csv"), std::string::npos) << run.output;
  run = RunTool("--version");
  EXPECT_EQ(run.status, 0);
  // Only the first number of the version is fixed, as the text is compared up to the dot.
  EXPECT_EQ(run.output.rfind("zn410-codeplug 1.", 0), 0u) << run.output;
}

// A codeplug written as a file, after `change` had its way with the decoded records.
class CodeplugFiles : public CodeplugToolTest {
 protected:
  // A codeplug of three modes on 146.02, 146.04 and 146.06 MHz. Each call builds the same one
  // anew, so two files made from it differ only by what the test changed in between.
  CodeplugImage Base() {
    CodeplugImage image;
    EXPECT_EQ(BuildDefaultCodeplug(image, "V67QRN5SC6_W", 6, "776ABCD123"), 0);
    EXPECT_EQ(EncodeCodeplug(image), 0);  // puts in the default alignment bytes once
    // Both counts have to name the three modes, as the model's default codeplug was not built with
    // them.
    image.personality.defined_modes = image.personality.decoded_modes = 3;
    for (int m = 1; m <= 3; ++m) {
      // For m = 1 this copies the record onto itself. Later modes copy mode 1 with its new
      // frequency, which does no harm because each one sets its own right after.
      image.personality.mode(m) = image.personality.mode(1);
      image.radio_wide.aux(m) = image.radio_wide.aux(1);
      image.personality.mode(m).receive_frequency = 146000.0f + 20.0f * m;
      image.personality.mode(m).transmit_frequency = 146000.0f + 20.0f * m;
    }
    return image;
  }
  // Takes the image by value, since blanking and encoding change it and the caller may go on using
  // its own.
  std::filesystem::path Write(const std::string& name, CodeplugImage image) {
    BlankRawImage(image.raw);
    EXPECT_EQ(EncodeCodeplug(image), 0);
    const auto file = dir_ / name;
    WriteFile(file, std::string(image.raw.begin(), image.raw.begin() + 2560));
    return file;
  }
};

TEST_F(CodeplugFiles, DiffNamesEachChangedSetting) {
  const auto a = Write("a.dat", Base());
  // Three variants, each with a single change to the same base, so any other line in the output of
  // diff would be wrong.
  CodeplugImage tx = Base();
  tx.personality.mode(2).transmit_frequency = 146600.0f;
  CodeplugImage scan = Base();
  // Index 2 is the list shown as LIST 03.
  scan.radio_wide.scan_lists[2] = {1, 3, 0, 0, 0, 0, 0, 0};
  CodeplugImage align = Base();
  // The alignment bytes begin at image address 0x3B, so the byte listed as 045 is at index 0x45 -
  // 0x3B = 10. The exclusive or makes sure that it differs from the base.
  align.radio_wide.alignment[0x45 - 0x3B] ^= 0x10;
  std::string broken(2560, '\xFF');
  WriteFile(dir_ / "broken.dat", broken);
  struct Case {
    std::string arguments;
    int status;
    std::vector<std::string> lines;
  };
  // The files are written while this table is built, before the first run, so later rows can name
  // tx.dat by its path alone. The byte at 0x24A lies in the block of mode 2, which begins at
  // 0x248, and the radio's address for it is 0x7600 higher.
  const std::vector<Case> cases = {
      {"diff " + a.string() + " " + Write("same.dat", Base()).string(), 0, {}},
      {"diff " + a.string() + " " + Write("tx.dat", tx).string(),
       1,
       {"Modes\n  MODE 002 Tx FREQUENCY: 146.0400 -> 146.6000\n"}},
      {"diff " + a.string() + " " + Write("scan.dat", scan).string(),
       1,
       {"Scan lists\n  LIST 03: (empty) -> 1 3\n"}},
      {"diff " + a.string() + " " + Write("align.dat", align).string(),
       1,
       {"Alignment bytes (0x03B-0x08C)\n  byte 045: "}},
      {"diff --bytes " + a.string() + " " + (dir_ / "tx.dat").string(),
       1,
       {"0x24A (radio 0x784A): "}},
      {"diff --bytes " + a.string() + " " + a.string(), 0, {}},
      {"diff " + a.string() + " " + (dir_ / "broken.dat").string(), 2, {"does not decode"}},
      {"diff " + a.string() + " " + (dir_ / "missing.dat").string(), 2, {"cannot open"}},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    // Equal images print nothing at all, on either stream.
    if (c.lines.empty()) {
      EXPECT_EQ(run.output, "") << c.arguments;
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.output.find(line), std::string::npos) << c.arguments << "\n" << run.output;
    }
  }
  // Only the setting that changed is named.
  const ToolRun run = RunTool("diff " + a.string() + " " + (dir_ / "tx.dat").string());
  EXPECT_EQ(run.output, "Modes\n  MODE 002 Tx FREQUENCY: 146.0400 -> 146.6000\n");
}

// What the file gives that the import does not use is listed once on standard error, as notes
// that do not stop the import; the written count is on standard output.
TEST_F(CodeplugFiles, ValuesTheImportDropsAreNotedOnStandardError) {
  const auto image = Write("a.dat", Base());
  const auto csv = dir_ / "modes.csv";
  // Bank is a column the import does not know, NFM stands in rows 2 and 4 and one comment is
  // filled in. With the semicolons this makes four things to note.
  WriteFile(csv, "Frequency;Mode;Bank;Comment\n146.52;NFM;1;home\n146.54;FM;2;\n146.56;NFM;3;\n");
  const SplitRun run = RunToolSplit("import --csv " + csv.string() + " --into " + image.string() +
                                        " -o " + (dir_ / "b.dat").string(),
                                    dir_ / "err.txt");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(": 3 modes\n"), std::string::npos) << run.out;
  for (const char* note : {"note: fields are separated by semicolons", "note: column Bank is not",
                           "note: column Mode: NFM in rows 2 and 4", "note: column Comment"}) {
    EXPECT_NE(run.err.find(note), std::string::npos) << note << "\n" << run.err;
  }
  // Each note is one line, so four line ends mean four notes, although NFM occurs twice.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << "each note once\n" << run.err;
  EXPECT_EQ(run.out.find("note:"), std::string::npos) << run.out;
}

TEST_F(CodeplugFiles, ExportThenImportWritesTheSameImage) {
  const auto image = Write("a.dat", Base());
  const auto csv = dir_ / "modes.csv";
  ToolRun run = RunTool("export --csv " + image.string() + " -o " + csv.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // The header constant has no line end of its own; the export adds CR LF.
  EXPECT_EQ(ReadFile(csv).rfind(std::string(zn::codeplug_tool::kChannelCsvHeader) + "\r\n", 0), 0u);
  run = RunTool("import --csv " + csv.string() + " --into " + image.string() + " -o " +
                (dir_ / "b.dat").string());
  ASSERT_EQ(run.status, 0) << run.output;
  // Compared inside EXPECT_TRUE, so a failure does not print two binary images.
  EXPECT_TRUE(ReadFile(dir_ / "b.dat") == ReadFile(image));
  // Without -o the text goes to standard output, the same bytes as in the file.
  run = RunTool("export --csv " + image.string());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, ReadFile(csv));
}

// An image of `modes` modes of the model, each on its own frequency, written as a file.
std::filesystem::path EightModes(const std::filesystem::path& file, const std::string& model,
                                 int range) {
  CodeplugImage image;
  EXPECT_EQ(BuildDefaultCodeplug(image, model, range, "776ABCD123"), 0);
  EXPECT_EQ(EncodeCodeplug(image), 0);
  image.personality.defined_modes = image.personality.decoded_modes = 8;
  for (int m = 1; m <= 8; ++m) {
    image.personality.mode(m) = image.personality.mode(1);
    image.radio_wide.aux(m) = image.radio_wide.aux(1);
    // Mode 1 is raised before the others copy it, so its 25 kHz is in all of them: from a default
    // of f, mode 1 gets f + 25, mode 2 f + 75, mode 3 f + 100 and mode 8 f + 225. No two are
    // equal, so a mode in the wrong place shows.
    image.personality.mode(m).receive_frequency += 25.0f * m;
    image.personality.mode(m).transmit_frequency = image.personality.mode(m).receive_frequency;
  }
  BlankRawImage(image.raw);
  EXPECT_EQ(EncodeCodeplug(image), 0);
  WriteFile(file, std::string(image.raw.begin(), image.raw.begin() + 2560));
  return file;
}

// The count `show` reads back from an image's text.
int ShownModes(const std::string& show) {
  std::smatch m;
  // Gives -1 when no such line is found, which no expected count equals, so the caller's
  // comparison fails instead of the conversion.
  return std::regex_search(show, m, std::regex("\n  modes +([0-9]+)\n")) ? std::stoi(m[1]) : -1;
}

// Fewer rows than modes delete modes at the end on a model whose modes are its own (one mode
// slot); a model that always holds its slots (the class-0 radios) refuses them, since its image
// always carries each slot. Either way the count printed is the count the written image holds.
TEST_F(CodeplugFiles, FewerRowsDeleteModesWhereTheModelAllowsAndTheCountIsWhatWasWritten) {
  // The refusal for three rows names row 5: the header and three modes are rows 1 to 4, so row 5
  // is where the first missing mode would be.
  const struct {
    const char* model;
    int range;
    int rows;
    int status;
    const char* said;  // in the output: the count written, or the refusal
  } cases[] = {
      {"V98QRN5SC8_W", 8, 3, 0, ": 3 modes\n"},  // class 2
      {"V98QRN5SC6_W", 8, 3, 0, ": 3 modes\n"},  // class 1
      {"V98QRN5SC8_W", 8, 1, 0, ": 1 mode\n"},
      {"V58QRN5PB4_W", 8, 8, 0, ": 8 modes\n"},  // class 0, all its slots
      {"V58QRN5PB4_W", 8, 3, 1, "row 5: the V58QRN5PB4_W always holds 8 modes"},
      {"V24QRN5PB1_W", 2, 1, 1, "always holds 16 modes"},
  };
  for (const auto& c : cases) {
    const auto image = EightModes(dir_ / "eight.dat", c.model, c.range);
    const ToolRun csv = RunTool("export --csv " + image.string());
    ASSERT_EQ(csv.status, 0) << csv.output;
    std::istringstream lines(csv.output);
    std::string kept;
    std::string line;
    // n starts at 0 for the header, so c.rows + 1 lines are kept. getline takes off the LF only,
    // and adding it again leaves the CR LF line ends as they were.
    for (int n = 0; n <= c.rows && std::getline(lines, line); ++n) kept += line + "\n";
    WriteFile(dir_ / "rows.csv", kept);
    const auto out = dir_ / "out.dat";
    // The file of the case before is removed, or the check that a refusal writes nothing would
    // find that one.
    std::filesystem::remove(out);
    const ToolRun run = RunTool("import --csv " + (dir_ / "rows.csv").string() + " --into " +
                                image.string() + " -o " + out.string());
    const std::string context = std::string(c.model) + " " + std::to_string(c.rows) + " rows";
    EXPECT_EQ(run.status, c.status) << context << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << context << "\n" << run.output;
    if (c.status != 0) {
      EXPECT_FALSE(std::filesystem::exists(out)) << context;
      continue;
    }
    const ToolRun show = RunTool("show " + out.string());
    EXPECT_EQ(ShownModes(show.output), c.rows) << context << "\n" << show.output;
    const std::string before = ReadFile(image);
    const std::string after = ReadFile(out);
    for (int m = 1; m <= c.rows; ++m) {
      // Mode m begins 16 * (m - 1) bytes after 0x238; mode 3, for example, at 0x258.
      const std::size_t at = 0x238 + 16 * static_cast<std::size_t>(m - 1);
      // Deleting modes at the end must leave the blocks of the remaining ones equal byte for byte.
      EXPECT_EQ(after.substr(at, 16), before.substr(at, 16)) << context << ": mode " << m;
    }
  }
}

TEST_F(CodeplugFiles, ImportRefusesFaultsAndItsInputs) {
  const auto image = Write("a.dat", Base());
  const auto csv = dir_ / "modes.csv";
  // Mode 2 has two bad values in one row, a frequency outside the model's range and a tone that is
  // not taken, so two faults are due for row 3.
  WriteFile(csv, "Location,Frequency,Tone,rToneFreq\n1,146.52,,\n2,446.0,Tone,35\n3,146.56,,\n");
  const auto out = dir_ / "b.dat";
  ToolRun run =
      RunTool("import --csv " + csv.string() + " --into " + image.string() + " -o " + out.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(csv.string() + ": row 3, column Frequency: "), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(csv.string() + ": row 3, column rToneFreq: "), std::string::npos);
  EXPECT_NE(run.output.find("2 faults: "), std::string::npos) << run.output;
  // Now with a single bad value, for the singular in the closing line.
  WriteFile(csv, "Location,Frequency\n1,146.52\n2,446.0\n");
  run =
      RunTool("import --csv " + csv.string() + " --into " + image.string() + " -o " + out.string());
  EXPECT_NE(run.output.find("1 fault: "), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(out));

  const std::string before = ReadFile(image);
  // The second target is the image again, spelled with a dot folder in its path, so comparing the
  // names as text would not be enough. The third is the CSV, the other input.
  for (const auto& target : {image, dir_ / "." / "a.dat", csv}) {
    run = RunTool("import --csv " + csv.string() + " --into " + image.string() + " -o " +
                  target.string());
    // The CSV still holds its fault, which alone ends a run with 1. A 2 here shows that the output
    // name is judged first.
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_NE(run.output.find("will not write over"), std::string::npos) << run.output;
  }
  EXPECT_TRUE(ReadFile(image) == before);
  // export may not write over the image it reads from either.
  run = RunTool("export --csv " + image.string() + " -o " + image.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(ReadFile(image) == before);
}

}  // namespace
}  // namespace zn::codeplug

// helpc -o ZN410.HLP SOURCE...: compiles the help sources into the help file. Faults in the
// sources are reported as file:line: message, and no help file is written then.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/whole_file.h"
#include "tools/helpc/help_image.h"
#include "tools/helpc/help_source.h"
#include "zn_version.h"

namespace zn::helpc {
namespace {

constexpr int kSourceFaults = 1;
constexpr int kUsageOrFiles = 2;

constexpr const char* kUsage = "usage: helpc -o OUTPUT.HLP SOURCE...\n";

int Usage() {
  std::cerr << kUsage;
  return kUsageOrFiles;
}

// Far more than any help source; a pipe or device given as a source is refused, not waited on.
constexpr std::uint64_t kMaxSourceSize = std::uint64_t{64} << 20;

bool ReadSource(const std::string& file, std::string& text) {
  const platform::FileContent content = platform::ReadWholeFile(file, kMaxSourceSize);
  if (content.error != 0 || content.too_long) return false;
  text.assign(content.bytes.begin(), content.bytes.end());
  return true;
}

int Compile(const std::string& output, const std::vector<std::string>& sources) {
  HelpSource source;
  for (const std::string& file : sources) {
    std::string text;
    if (!ReadSource(file, text)) {
      std::cerr << file << ": cannot be read\n";
      return kUsageOrFiles;
    }
    source.Add(file, text);
  }
  source.Finish();
  for (const SourceError& e : source.errors()) std::cerr << FormatError(e) << "\n";
  if (!source.errors().empty()) return kSourceFaults;
  const HelpImage image = BuildHelpImage(source.topics());
  if (!image.error.empty()) {
    std::cerr << "helpc: " << image.error << "\n";
    return kSourceFaults;
  }
  platform::FileIo files;
  if (const int error = files.WriteWhole(output, image.bytes); error != 0) {
    std::cerr << output << ": " << platform::ErrorText(error) << "\n";
    return kUsageOrFiles;
  }
  return 0;
}

}  // namespace
}  // namespace zn::helpc

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << zn::helpc::kUsage;
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << zn::version::VersionLine("helpc");
    return 0;
  }
  std::string output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return zn::helpc::Usage();
    } else {
      sources.push_back(arg);
    }
  }
  if (output.empty() || sources.empty()) return zn::helpc::Usage();
  return zn::helpc::Compile(output, sources);
}

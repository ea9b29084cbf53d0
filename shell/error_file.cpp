#include "shell/error_file.h"

#include <sstream>
#include <string>

#include "platform/whole_file.h"

namespace zn::shell {
namespace {

// More than 236 lines of any sensible length; the lines past it are never read.
constexpr std::uint64_t kMaxErrorFileRead = std::uint64_t{1} << 20;

// One line, at most 40 characters kept (a CR before the LF is the line end, not text); false at
// end of file before any character.
bool ReadMessageLine(std::istream& in, std::string& line) {
  line.clear();
  bool any = false;
  bool pending_cr = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    any = true;
    if (c == '\n') return true;
    if (pending_cr && line.size() < kErrorLineLength) line.push_back('\r');
    pending_cr = c == '\r';
    if (!pending_cr && line.size() < kErrorLineLength) line.push_back(static_cast<char>(c));
  }
  return any;
}

}  // namespace

int LoadErrorMessages(ErrorMessages& store, std::istream& in) {
  ErrorMessages loaded;
  for (auto& message : loaded.messages) {
    for (auto& line : message) {
      if (!ReadMessageLine(in, line)) return kErrorsTooShort;
    }
  }
  loaded.loaded = true;
  store = std::move(loaded);
  return kErrorsLoaded;
}

int LoadErrorMessages(ErrorMessages& store, const std::filesystem::path& file) {
  const platform::FileContent content = platform::ReadFilePrefix(file, kMaxErrorFileRead);
  if (content.error != 0) return kErrorsNotOpened;
  std::istringstream in(std::string(content.bytes.begin(), content.bytes.end()));
  return LoadErrorMessages(store, in);
}

}  // namespace zn::shell

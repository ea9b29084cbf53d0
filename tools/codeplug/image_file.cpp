/*
 * Moves codeplug images between disk and memory, with failures given as text that names the path.
 * ReadImageFile checks the size and copies the bytes, LoadCodeplugFile adds the decode on top of
 * it, and WriteImageFile hands the bytes to a replace of the target.
 */
#include "tools/codeplug/image_file.h"

#include <algorithm>
#include <cerrno>

#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"
#include "platform/whole_file.h"
#include "tools/codeplug/codeplug_text.h"

namespace zn::codeplug_tool {
namespace {

std::string SystemError(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + platform::ErrorText(error);
}

}  // namespace

ReadResult ReadImageFile(const std::filesystem::path& path, codeplug::RawImage& raw) {
  // The size limit goes into the read, so an oversized file is reported through too_long and not
  // by the length of `bytes`.
  const platform::FileContent file = platform::ReadWholeFile(path, codeplug::kImageSize);
  if (file.error != 0) return {false, 0, SystemError("cannot open", path, file.error)};
  const std::string size_text =
      " a codeplug image (" + std::to_string(codeplug::kImageSize) + " bytes)";
  if (file.too_long) return {false, file.size, path.string() + " is longer than" + size_text};
  if (file.bytes.size() != codeplug::kImageSize) {
    return {false, file.bytes.size(), path.string() + " is shorter than" + size_text};
  }
  // `raw` is written only after every check has passed, so a refused file leaves it as it was.
  std::copy(file.bytes.begin(), file.bytes.end(), raw.begin());
  return {true, file.bytes.size(), {}};
}

bool LoadCodeplugFile(const std::filesystem::path& path, codeplug::CodeplugImage& image,
                      std::string& error) {
  // The file fills only the first kImageSize bytes; blanking first gives the rest of the raw image
  // a known content. The old content is therefore gone even when the read fails.
  codeplug::BlankRawImage(image.raw);
  const ReadResult read = ReadImageFile(path, image.raw);
  if (!read.ok) {
    error = read.error;
    return false;
  }
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  if (result.code != 0) {
    error = path.string() + " does not decode: result " + ResultText(result.code);
    return false;
  }
  return true;
}

bool WriteImageFile(const std::filesystem::path& path, const codeplug::RawImage& raw,
                    std::string& error) {
  const int failure =
      platform::ReplaceFile(path, std::span(raw.data(), codeplug::kImageSize), nullptr, 0644);
  // `error` is set only on failure, so callers must go by the returned bool.
  if (failure != 0) error = SystemError("cannot write", path, failure);
  return failure == 0;
}

}  // namespace zn::codeplug_tool

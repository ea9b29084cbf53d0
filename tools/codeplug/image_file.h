// Reading a codeplug image file and writing one whole or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "codeplug/codeplug_image.h"
#include "codeplug/image_layout.h"

namespace zn::codeplug_tool {

struct ReadResult {
  bool ok = false;
  std::size_t size = 0;  // bytes the file holds
  std::string error;     // why it could not be read
};

// Reads a codeplug image file of exactly kImageSize bytes into the front of the raw image; a
// longer or shorter file, or something that is not a regular file (a pipe), is refused.
ReadResult ReadImageFile(const std::filesystem::path& path, codeplug::RawImage& raw);

// A codeplug read from an image file and decoded; on failure `error` says why.
bool LoadCodeplugFile(const std::filesystem::path& path, codeplug::CodeplugImage& image,
                      std::string& error);

// The first kImageSize bytes, to a temporary file in the same folder that is flushed, synced and
// renamed over the target: the target is either the old file or the whole new one.
bool WriteImageFile(const std::filesystem::path& path, const codeplug::RawImage& raw,
                    std::string& error);

}  // namespace zn::codeplug_tool

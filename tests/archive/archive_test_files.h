// Scratch archive folders for the archive tests: files written and read back as bytes, and sample
// codeplug images of real models.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/index_entry.h"
#include "codeplug/codeplug_image.h"

namespace zn::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// A codeplug of a real model with this serial number, encoded: its raw image is what a save
// writes.
codeplug::CodeplugImage SampleCodeplug(std::string_view serial,
                                       std::string_view model = "V58QRN5PB4_W", int range = 8);
// The 2,560 bytes a save of that codeplug writes.
Bytes SampleImage(std::string_view serial);
// A codeplug image no other mark gives (the sample of serial 776M and the mark in six digits),
// for telling files apart after a copy: the archive copies only images that decode.
Bytes MarkedImage(int mark);
// The mark whose image `bytes` are, or -1 when they are no marked image whole.
int MarkOf(const Bytes& bytes);

// An entry for the index, as the save flow builds it.
archive::ArchiveIndexEntry SampleEntry(std::string_view serial, std::string_view customer = "",
                                       std::string_view date = "12-22-2026");

// A ten-character serial number made from a number: 776A000042.
std::string NumberedSerial(int n);

// The names of the files in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace zn::testing

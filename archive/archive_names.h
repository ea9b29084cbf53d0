// The names of an archive folder's files: the index, the data file of a radio and its previous
// version, and the check that keeps a name from outside inside its folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zn::archive {

inline constexpr std::string_view kIndexFileName = "ZN410M.DBF";
// What the save and get flows hold while no file has been chosen.
inline constexpr std::string_view kPlaceholderName = "EA1xxxxx.DTA";
// The count every save writes: ten blocks of 256 bytes.
inline constexpr std::size_t kSavedImageSize = 2560;
inline constexpr std::size_t kDataFileBlock = 256;
inline constexpr std::size_t kSerialLength = 10;
inline constexpr std::size_t kDataFileNameLength = 12;

// "A", serial characters 1 to 7, ".", characters 8 to 10; the serial is blank-padded (or cut) to
// ten characters first, so 123ABC4567 gives A123ABC4.567.
std::string DataFileName(std::string_view serial);
// The same name with `letter` in place of its first character ("B" for the previous version).
std::string WithLetter(std::string_view name, char letter);
std::string PreviousVersionName(std::string_view name);

// True for a 12-character name of the data-file pattern: "A" (either case) first, "." ninth,
// every character 20h-7Eh and none of them "/" or "\". Only such names become paths.
bool IsDataFileName(std::string_view name);

// The name as a DOS directory entry holds it, which is how files copied from DOS media are
// named: blanks that pad the 8-character base and the 3-character extension are dropped, and a
// blank extension loses its dot ("A12345  .   " is "A12345").
std::string DiskName(std::string_view name);
// The other way: the data-file name (IsDataFileName) a folder entry is the DOS entry of, or
// nothing when the entry's name is not of that form ("A" first, at most eight characters, then
// at most a dot and three).
std::optional<std::string> DataFileNameOfEntry(std::string_view entry);
// Whether two data-file names name one file (folders are searched ignoring letter case).
bool SameDataFileName(std::string_view a, std::string_view b);
// `text` with its ASCII letters in capitals.
std::string UpperAscii(std::string_view text);

// The serial blank-filled (or cut) to ten characters, trailing 0x00 read as blanks: the form
// index keys are stored and compared in, and data-file names are made from.
std::string PadSerial(std::string_view serial);
// `text` blank-padded or cut to `width`.
std::string Fit(std::string_view text, std::size_t width);

}  // namespace zn::archive

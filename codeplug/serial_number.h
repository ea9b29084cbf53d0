// Serial numbers as they are compared. A radio stores ten bytes; a shorter number is followed by
// 0x00 bytes or by blanks, depending on what wrote it. Both fillings are the same number, so every
// comparison (the programming check, the index search, GET CURRENT) goes through SerialKey,
// while the ten bytes themselves are kept as they are for encoding (programming never rewrites a
// radio's serial bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zn::codeplug {

inline constexpr std::size_t kSerialNumberBytes = 10;

// The first ten characters with trailing 0x00 and blanks dropped.
std::string SerialKey(std::string_view serial);
// Whether two serial numbers are the same number, however each is filled.
bool SameSerial(std::string_view a, std::string_view b);
// The number blank-filled to ten characters: the form index records and data-file names hold
// (a 0x00 never gets into a name or a record).
std::string BlankFilledSerial(std::string_view serial);

}  // namespace zn::codeplug

/*
 * Checks the rules for data file names on plain strings, without touching a file. A serial becomes
 * a twelve-character name that keeps its blanks, a name is tested against the pattern before it
 * may become a path, and the name on disk is that name without its padding.
 */
#include "archive/archive_names.h"

#include <gtest/gtest.h>

namespace zn::archive {
namespace {

// An input and its expected name; the disk name test puts a padded file name in serial.
struct NameCase {
  std::string serial;
  std::string name;
};

TEST(DataFileNameTest, NamesComeFromTheSerialPaddedToTen) {
  const NameCase cases[] = {
      {"123ABC4567", "A123ABC4.567"},
      {"776ABCD123", "A776ABCD.123"},
      {"12345", "A12345  .   "},  // a short serial's blanks become part of the name
      {"1234567", "A1234567.   "},
      {"12345678", "A1234567.8  "},
      {"", "A       .   "},
      {"123ABC4567XY", "A123ABC4.567"},  // only ten characters count
  };
  // Seven characters go before the dot and three after it, so 12345678 gives 1234567 and 8.
  for (const auto& c : cases) {
    EXPECT_EQ(DataFileName(c.serial), c.name) << c.serial;
    EXPECT_EQ(DataFileName(c.serial).size(), kDataFileNameLength);
  }
}

TEST(DataFileNameTest, PreviousVersionReplacesTheFirstLetter) {
  EXPECT_EQ(PreviousVersionName("A123ABC4.567"), "B123ABC4.567");
  EXPECT_EQ(WithLetter("B123ABC4.567", 'A'), "A123ABC4.567");
}

TEST(DataFileNameTest, OnlyNamesOfThePatternCanBecomePaths) {
  // Several path cases have the right length and dot position, so their other characters must get
  // them refused. The explicit length of 12 keeps the NUL inside its string.
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"A123ABC4.567", true},
      {"a123abc4.567", true},  // as FAT copies arrive
      {"A12345  .   ", true},
      {"EA1xxxxx.DTA", false},  // the placeholder
      {"B123ABC4.567", false},  // index names are always "A" names
      {"../x", false},
      {"A../../e.tc/", false},
      {"A..\\..\\x.abc", false},
      {"A/etc/pa.ssw", false},
      {"A123ABC4567.", false},  // dot in the wrong place
      {"A123ABC4.5678", false},
      {"A123ABC4.56", false},
      {std::string("A123\0BC4.567", 12), false},
      {"A123\x1b"
       "BC4.567",
       false},
      {"A123\x7f"
       "BC4.567",
       false},
      {"A123\xc4"
       "BC4.567",
       false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDataFileName(c.name), c.accepted) << c.name;
}

TEST(DataFileNameTest, DiskNamesAreTheDosDirectoryEntries) {
  const NameCase cases[] = {
      {"A123ABC4.567", "A123ABC4.567"}, {"A12345  .   ", "A12345"}, {"A1234567.8  ", "A1234567.8"},
      {"A12 45  .6 8", "A12 45.6 8"},   {"A       .   ", "A"},
  };
  // Blanks inside a part stay; those at its end go.
  for (const auto& c : cases) EXPECT_EQ(DiskName(c.serial), c.name) << c.serial;
}

}  // namespace
}  // namespace zn::archive

// A serial number filled with 0x00, one filled with blanks and a full one, through everything that
// compares serial numbers: read, program (the serial check), clone, save and GET CURRENT's search.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/data_files.h"
#include "codeplug/image_layout.h"
#include "codeplug/serial_number.h"
#include "support/paths.h"
#include "transfer/clone_radio.h"
#include "transfer/program_codeplug.h"
#include "transfer/read_codeplug.h"
#include "transfer/transfer_fixture.h"

namespace zn::archive {
namespace {

using namespace std::string_literals;

constexpr shell::KeyBarSet kGetSaveSet{2};

struct SerialCase {
  const char* label;
  std::string number;         // what the codeplug's serial number holds when it is encoded
  std::string bytes;          // the ten bytes the radio then stores
  std::string file;           // the data file's name in the index
  std::string target_number;  // another radio's number of the same form, for the clone
  std::string target;         // and its ten bytes
};

const SerialCase kCases[] = {
    {"0x00-filled", "7761234", "7761234\0\0\0"s, "A7761234.   ", "7769876", "7769876\0\0\0"s},
    {"blank-filled", "7761234   ", "7761234   ", "A7761234.   ", "7769876   ", "7769876   "},
    {"full", "776ABCD123", "776ABCD123", "A776ABCD.123", "776WXYZ987", "776WXYZ987"},
};

class SerialFormsTest : public testing::TransferTest {
 protected:
  // A radio whose codeplug was encoded with `number`, plugged in.
  std::size_t PlugRadioWith(const std::string& number) {
    codeplug::CodeplugImage built =
        testing::RadioCodeplug(testing::kUhfModel, 8, testing::kSerialA);
    built.personality.serial_number = number;
    codeplug::BlankRawImage(built.raw);
    EXPECT_EQ(codeplug::EncodeCodeplug(built), 0);
    const std::size_t radio = AddRadio(testing::MemoryOf(built.raw));
    Plug(radio);
    return radio;
  }
  std::string SerialBytes(std::size_t radio) {
    const codeplug::RawImage raw = RadioImage(radio);
    return std::string(raw.begin() + codeplug::kSerialNumberOffset,
                       raw.begin() + codeplug::kSerialNumberOffset + 10);
  }
  void Program() {
    image.personality.two_digit_number = 42;
    rs.codeplug_state = shell::CodeplugChanged;
    transfer::ProgramCodeplug(rs, bus, image, kGetSaveSet, transfer::ProgramVariant::kGetSave);
  }

  testing::TempDir dir;
};

TEST_F(SerialFormsTest, EveryFormIsTheSameNumberEverywhere) {
  for (const SerialCase& c : kCases) {
    SCOPED_TRACE(c.label);
    const std::size_t radio = PlugRadioWith(c.number);
    ASSERT_EQ(SerialBytes(radio), c.bytes);

    // Read, then program it back: the serial check takes the radio's own bytes as its number,
    // and the bytes stay as the radio had them.
    transfer::ReadCodeplug(rs, bus, image, kGetSaveSet);
    ASSERT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    EXPECT_TRUE(codeplug::SameSerial(rs.radio_serial, c.bytes));
    Program();
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << "refused by the serial check";
    EXPECT_EQ(SerialBytes(radio), c.bytes);

    // Save: the index and the data file's name hold the blank-filled form, never a 0x00.
    const std::string folder = (dir / c.label).string();
    std::filesystem::create_directory(folder);
    ArchiveIndex index;
    ASSERT_EQ(index.CreateIndexFile(std::filesystem::path(folder) / "ZN410M.DBF").result, 0);
    const ArchiveIndexEntry entry{PadSerial(image.personality.serial_number),
                                  testing::kUhfModel.data(), "", "20270115", "SHOP"};
    const RecordedRadio recorded = index.RecordRadio(entry);
    EXPECT_EQ(recorded.outcome, RecordOutcome::kAppended);
    EXPECT_EQ(recorded.file_name, c.file);
    EXPECT_EQ(WriteDataFile(folder, recorded.file_name, testing::ImageBytes(image.raw), true), 0);

    // GET CURRENT: the radio's own ten bytes find its record.
    const std::optional<std::string> on_bus = bus.ReadRadioSerial();
    ASSERT_TRUE(on_bus.has_value());
    EXPECT_EQ(*on_bus, c.bytes);
    const SerialSearch found = index.FindSerial(*on_bus);
    EXPECT_EQ(found.result, 0);
    EXPECT_EQ(found.file_name, c.file);

    // Clone onto a radio of the same form: it keeps its own bytes, and programming it again
    // passes the check.
    const std::size_t target = PlugRadioWith(c.target_number);
    const std::string target_bytes = SerialBytes(target);
    rs.codeplug_state = shell::CodeplugChanged;
    transfer::CloneRadio(rs, bus, image, kGetSaveSet);
    EXPECT_EQ(SerialBytes(target), target_bytes);
    EXPECT_EQ(target_bytes, c.target);
    Program();
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << "clone target refused";
    EXPECT_EQ(SerialBytes(target), target_bytes);
  }
}

}  // namespace
}  // namespace zn::archive

/*
 * Drives the GET FILE screen with queued keys against real index and data files in temporary
 * folders, and checks the display, the run state and the codeplug in memory. A test builds the
 * archive first, queues keys and checks next, and calls Get last, because Get works through the
 * queue before it returns. Loading goes from the highlighted record to its data file and from
 * there through the decoder into `image`. When a step is refused, the codeplug has to stay as it
 * was. The last group connects a simulated radio, whose serial number F7 looks up in the same
 * list.
 */
#include "archive/get_from_archive.h"

#include <memory>

#include <functional>

#include <gtest/gtest.h>

#include "archive_screen_fixture.h"
#include "codeplug/codeplug_codec.h"
#include "link/bus_link.h"
#include "link/serial_port.h"
#include "link/sim_link_fixture.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"
#include "sim/sim_serial_device.h"
#include "transfer/shell_link_host.h"

namespace zn::archive {
namespace {

using platform::kKeyEnter;
using platform::kKeyEsc;
using platform::kKeyPgDn;
using platform::kKeyPgUp;
using zn::testing::Bytes;
using zn::testing::NumberedSerial;
using zn::testing::WriteBytes;

class GetFromArchiveTest : public ArchiveScreenTest {
 protected:
  GetFromArchiveTest() {
    // The zeroed image is a reference point: tests of refused files look at raw[0] to see that
    // nothing was copied into it.
    image = codeplug::CodeplugImage{};
    rs.codeplug_state = shell::NoCodeplug;
  }

  // The serial number in list slot n (1 to 40): eight slots a column, five columns.
  std::string Slot(int n) const {
    // For n = 36, 35 / 8 = 4 selects column 64 and 35 % 8 = 3 gives row 10.
    constexpr int kColumns[] = {4, 19, 34, 49, 64};
    return BodyAt(kColumns[(n - 1) / 8], 7 + (n - 1) % 8, 10);
  }
  std::string PageIndicator() const { return BodyAt(33, 2, 15); }
  std::string HeaderItems() const { return BodyLine(5); }
};

TEST_F(GetFromArchiveTest, ThePickedRadioIsReadAndDecoded) {
  MakeArchive(archive, 3);
  keys.Then([&] {
        EXPECT_EQ(TagLine(), " :GET FILE");
        EXPECT_EQ(BodyAt(30, 3, 20), "RADIO SERIAL NUMBERS");
        EXPECT_EQ(BodyAt(30, 4, 20), std::string(20, '\xC4'));
        EXPECT_EQ(Slot(1), NumberedSerial(0));
        EXPECT_EQ(Slot(3), NumberedSerial(2));
        EXPECT_EQ(Slot(4), std::string(10, ' '));
        EXPECT_EQ(HeaderItems(),
                  " Model #:  V58QRN5PB4_W      Customer:  CUST 0             Date:  12-22-2026");
        EXPECT_EQ(PageIndicator(), std::string(15, ' '));  // one page: no indicator
        EXPECT_EQ(Trimmed(24),
                  "HELP    CHANGE                    PRINT  ENTER    GET     GET"
                  "              EXIT");
      })
      .Press(platform::kKeyDown)
      .Then([&] { EXPECT_NE(HeaderItems().find("CUST 1"), std::string::npos); })
      .Press(F(8));
  Get();
  EXPECT_EQ(file_name, "A776A000.001");
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(rs.radio_serial, NumberedSerial(1));
  // Only the first 2560 bytes come from the file, so the comparison stops there.
  EXPECT_EQ(Bytes(image.raw.begin(), image.raw.begin() + 2560),
            zn::testing::SampleImage(NumberedSerial(1)));
  // The expected values come from decoding the same sample image in place. Comparing the decoded
  // parts proves that Get ran the decoder and did not merely copy the raw bytes.
  codeplug::CodeplugImage expected = zn::testing::SampleCodeplug(NumberedSerial(1));
  ASSERT_EQ(codeplug::DecodeCodeplug(expected).code, 0);
  EXPECT_EQ(image.personality, expected.personality);
  EXPECT_EQ(image.radio_wide, expected.radio_wide);
  EXPECT_EQ(keys.remaining(), 0u);
}

// PgUp goes forward and PgDn goes back on this screen, the reverse of the FILE MAINTENANCE lists.
// Records 0 to 39 fill page one and record 40 stands alone on page two. The data files are left
// out because listing needs the index only.
TEST_F(GetFromArchiveTest, FortyOneRadiosMakeTwoPages) {
  MakeArchive(archive, 41, false);
  keys.Then([&] { EXPECT_EQ(PageIndicator(), "Page = 01 of 02"); })
      .Press(kKeyPgDn)  // no page before the first
      .Press(kKeyPgUp)
      .Then([&] {
        EXPECT_EQ(Slot(1), NumberedSerial(40));
        EXPECT_EQ(Slot(2), std::string(10, ' '));
        EXPECT_EQ(PageIndicator(), "Page = 02 of 02");
      })
      .Press(kKeyPgUp)  // no page after the last
      .Press(kKeyPgDn)
      .Then([&] { EXPECT_EQ(Slot(40), NumberedSerial(39)); })
      .Press(F(10));
  Get();
  EXPECT_EQ(display.beeps, 2);
  // The placeholder is still in place, which shows that leaving with F10 handed back no file name.
  EXPECT_EQ(file_name, kPlaceholderName);
}

TEST_F(GetFromArchiveTest, ATypedSerialShowsThePageFromItsRecord) {
  MakeArchive(archive, 41, false);
  keys.Press(F(6))
      .Then([&] { EXPECT_EQ(PromptLine(1), "Enter Radio Serial Number Directly."); })
      .Type(NumberedSerial(5))
      .Press(kKeyEnter)
      .Then([&] {
        // The page now starts at the record found instead of at a multiple of 40. Records 5 to 40
        // are 36 radios, so the last one is in slot 36.
        EXPECT_EQ(Slot(1), NumberedSerial(5));
        EXPECT_EQ(Slot(36), NumberedSerial(40));
        EXPECT_EQ(PageIndicator(), "Page = 02 of 03");  // raised by one off the page grid
      })
      .Press(F(6))
      .Type("776XXXXXXX")
      .Press(kKeyEnter)
      .Then([&] { EXPECT_EQ(Slot(1), NumberedSerial(5)); })  // not found: the page stays
      .Press(F(6))
      .Press(F(8))  // F8 in the field is refused, not taken as GET SELECTED
      .Press(F(6))
      .Press(F(10));  // any other key leaves the field and is handled by the screen
  Get();
  EXPECT_TRUE(SawStatus("Archive File Not Found."));
  EXPECT_TRUE(SawStatus("Not A Valid Entry."));
  EXPECT_EQ(file_name, kPlaceholderName);
  EXPECT_EQ(keys.remaining(), 0u);
}

// The question about unsaved changes comes before the list. A single F10 answers it and ends Get,
// with the changed codeplug still in memory.
TEST_F(GetFromArchiveTest, UnsavedChangesAreKeptOnF10) {
  MakeArchive(archive, 1);
  rs.codeplug_state = shell::CodeplugChanged;
  keys.Then([&] { EXPECT_NE(Screen().find("Msg 5 line 1"), std::string::npos); }).Press(F(10));
  Get();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(file_name, kPlaceholderName);
}

TEST_F(GetFromArchiveTest, AMissingDataFileShowsBox55) {
  MakeArchive(archive, 1, false);
  rs.codeplug_state = shell::NoCodeplug;
  // The box opens when F8 finds no data file under the name in the record. F2 closes it and also
  // ends Get, so no further key is queued.
  keys.Press(F(8)).Then([&] { EXPECT_NE(Screen().find("Msg 55 line 1"), std::string::npos); });
  keys.Press(F(2));
  Get();
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(GetFromArchiveTest, DamagedAndOversizedFilesLeaveTheCodeplugAsItWas) {
  MakeArchive(archive, 1, false);
  rs.codeplug_state = shell::NoCodeplug;
  // 300 and 2559 bytes are too short, the latter by a single byte, and 9000 is too long. Get
  // returns by itself after a refused file, so F8 is the only key of each pass.
  for (std::size_t size : {300u, 2559u, 9000u}) {
    WriteBytes(archive / "A776A000.000", Bytes(size, 0x5A));
    keys.Press(F(8));
    Get();
    EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug) << size;
    // The files are filled with 0x5A, so even one byte copied to the start of the image would no
    // longer read 0.
    EXPECT_EQ(image.raw[0], 0) << size;
  }
  EXPECT_TRUE(SawStatus("Archive Data File Is Damaged:", " Only 300 Bytes; Codeplug NOT Loaded."));
  EXPECT_TRUE(SawStatus("Archive Data File Too Long;", " Codeplug NOT Loaded."));
}

// Only a regular file of the archive folder that decodes as a codeplug is loaded: a link (even to
// a good image outside the folder), a folder, or an image's length of other bytes leaves the
// codeplug in memory as it was, and the status lines say why.
TEST_F(GetFromArchiveTest, AFileThatIsNoCodeplugOfTheArchiveIsNotLoaded) {
  zn::testing::TempDir outside;
  // A good image, so the link is refused for being a link and not for its content.
  WriteBytes(outside / "radio.dat", zn::testing::SampleImage(NumberedSerial(0)));
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* line1;
  } cases[] = {
      {"link to an image outside",
       [&](const auto& file) { std::filesystem::create_symlink(outside / "radio.dat", file); },
       "Archive Data File Is A Link;"},
      {"folder", [](const auto& file) { std::filesystem::create_directory(file); },
       "Archive Data File Not A Regular File;"},
      {"no codeplug", [](const auto& file) { WriteBytes(file, Bytes(2560, 0x5A)); },
       "Archive Data File Not A Codeplug;"},
  };
  // The index is made once and serves all cases; each one puts its own object under the data
  // file's name and takes it away again.
  MakeArchive(archive, 1, false);
  for (const auto& c : cases) {
    c.make(archive / "A776A000.000");
    keys.Press(F(8));
    Get();
    EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug) << c.name;
    EXPECT_EQ(image.raw[0], 0) << c.name;
    EXPECT_TRUE(SawStatus(c.line1, " Codeplug NOT Loaded."))
        << c.name << ::testing::PrintToString(display.statuses);
    // Box 55 is for a file that is missing. An object that exists but is refused gets status lines
    // instead.
    EXPECT_EQ(Screen().find("Msg 55 line 1"), std::string::npos) << c.name;
    // Removes a symbolic link itself and not the image it points to; the folder can be removed
    // this way because it is empty.
    std::filesystem::remove(archive / "A776A000.000");
  }
}

TEST_F(GetFromArchiveTest, AFileNameFromTheIndexNeverLeavesTheArchive) {
  // The index is put together by hand so that the file name field can hold a path that leads out
  // of the folder.
  Bytes file(NewIndexHeader().size());
  const auto header = NewIndexHeader();
  std::copy(header.begin(), header.end(), file.begin());
  PutRecordCount(file, 1);
  // Fields follow each other without separators, so the blanks count: a leading blank for a record
  // that is not deleted, then serial number 10, model 16, file name 12, date 8 and customer 15
  // characters.
  const std::string record = " 776ABCD123V58QRN5PB4_W    ../x        20261222CUSTOMER       ";
  file.insert(file.end(), record.begin(), record.end());
  WriteBytes(archive / "ZN410M.DBF", file);
  // A loadable image waits exactly where "../x" leads, so following the name would succeed and
  // show up in codeplug_state. It lies outside the temporary folder and is therefore removed at
  // the end of the test.
  WriteBytes(archive.path().parent_path() / "x", zn::testing::SampleImage("776ABCD123"));
  rs.codeplug_state = shell::NoCodeplug;
  keys.Press(F(8));
  Get();
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
  EXPECT_TRUE(SawStatus("Archive File Name Not Valid.", " Codeplug NOT Loaded."));
  std::filesystem::remove(archive.path().parent_path() / "x");
}

// With nothing to list, the screen goes straight to the path prompt, and F10 there gives up
// without a file.
TEST_F(GetFromArchiveTest, AnEmptyArchiveAsksForAnotherPath) {
  MakeArchive(archive, 0);
  keys.Then([&] { EXPECT_EQ(PromptLine(1), "Enter Path Name."); }).Press(F(10));
  Get();
  EXPECT_TRUE(SawStatus("Empty Archive File"));
  EXPECT_EQ(display.beeps, 1);
  EXPECT_EQ(file_name, kPlaceholderName);
}

// The other index has one radio instead of two, so a blank slot 2 proves that the list was read
// again. The 30 blanks typed after the path wipe out what is left of the old text.
TEST_F(GetFromArchiveTest, ChangingTheArchiveListsTheOtherIndex) {
  MakeArchive(archive, 2);
  MakeArchive(backup, 1);
  keys.Press(F(2))
      .Press(platform::kKeyHome)
      .Type(backup.path().string() + std::string(30, ' '))
      .Press(kKeyEnter)
      .Then([&] {
        EXPECT_EQ(Slot(2), std::string(10, ' '));
        EXPECT_EQ(PromptLine(1), "Select Function Key F1 - F10.");
      })
      .Press(kKeyEsc);
  EXPECT_EQ(Get(), shell::KeyDone::kLeaveToMain);
  EXPECT_EQ(rs.config.archive_path.Text().substr(0, backup.path().string().size()),
            backup.path().string());  // the path edited on the screen is kept for the run
}

TEST_F(GetFromArchiveTest, PrintArchiveHandsTheOpenIndexToTheReport) {
  MakeArchive(archive, 3);
  int printed_last = -1;
  hooks.print_archive_list = [&](shell::RunState&, ArchiveIndex& index, int last) {
    printed_last = last;
    EXPECT_EQ(index.ReadIndexPage(0).size(), 3u);
  };
  keys.Press(F(5)).Press(F(10));
  Get();
  EXPECT_EQ(printed_last, 2);
}

// F7 GET CURRENT reads the serial number of the radio on the bus: a simulated radio here.
class GetCurrentTest : public GetFromArchiveTest {
 protected:
  GetCurrentTest()
      : radio(std::make_shared<sim::SimRadio>(zn::testing::RadioWith(NumberedSerial(5), 21))),
        line(std::make_shared<sim::SimLine>(radio)),
        port(clock, zn::testing::SimPortSettings()) {
    // The factory has to be set before Enumerate and DetectAndOpen, so that the port opens the
    // simulated device and not a real one.
    port.SetSimFactory(
        [this](std::string_view) { return std::make_unique<sim::SimSerialDevice>(line, clock); });
    port.Enumerate();
    EXPECT_EQ(port.DetectAndOpen(1), 1);
    bus.NormalSpeed();
    hooks.bus = &bus;
  }

  // The order of these members matters: `bus` is built from references to `port` and `host`, so it
  // comes last, is constructed after them and is destroyed before them.
  std::shared_ptr<sim::SimRadio> radio;
  std::shared_ptr<sim::SimLine> line;
  link::SerialPort port;
  transfer::ShellLinkHost host{rs};
  link::BusLink bus{port, clock, host};
};

// The serial number read from the radio is used like a typed one: the page starts at its record,
// so radio 5 appears in slot 1.
TEST_F(GetCurrentTest, TheRadioOnTheBusIsFoundInTheList) {
  MakeArchive(archive, 41, false);
  keys.Press(F(7)).Then([&] { EXPECT_EQ(Slot(1), NumberedSerial(5)); }).Press(F(10));
  Get();
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(GetCurrentTest, NoRadioAnsweringBeepsTwice) {
  MakeArchive(archive, 41, false);
  // Without a bus no serial number can be read. F7 must then report the failure and leave the list
  // on its first page, where the screen still accepts F10.
  hooks.bus = nullptr;
  keys.Press(F(7)).Then([&] { EXPECT_EQ(Slot(1), NumberedSerial(0)); }).Press(F(10));
  Get();
  EXPECT_EQ(display.beeps, 2);
  EXPECT_TRUE(SawStatus("Archive File Not Found."));
}

}  // namespace
}  // namespace zn::archive

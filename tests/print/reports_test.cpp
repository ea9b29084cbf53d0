// The reports byte for byte against the expected printer output, and what each keeps of the run.
#include <gtest/gtest.h>

#include "archive/archive_index.h"
#include "codeplug/default_codeplug.h"
#include "print/alignment_summary.h"
#include "print/archive_list.h"
#include "print/channel_report.h"
#include "print_fixture.h"

namespace zn::print {
namespace {

using codeplug::SquelchType;

class ReportsTest : public PrintTest {
 protected:
  // Three modes: TQ out and DTQ in; INV.DTQ out and carrier in on a blank receive frequency;
  // carrier out and TQ in.
  codeplug::CodeplugImage ThreeModes() {
    codeplug::CodeplugImage image;
    EXPECT_EQ(codeplug::BuildDefaultCodeplug(image, "V58QRN5PB1_W", 8, "7760000123"), 0);
    image.personality.decoded_modes = 3;
    // Sets the squelch of both directions, transmit first. Frequencies are in kHz, and halves such
    // as 469987.5 are exact in a float.
    auto set = [&](int n, float rx, float tx, SquelchType tx_type, std::string tx_code,
                   SquelchType rx_type, std::string rx_code) {
      codeplug::ModeRecord& m = image.personality.mode(n);
      m.receive_frequency = rx;
      m.transmit_frequency = tx;
      m.transmit_squelch = tx_type;
      m.transmit_code = std::move(tx_code);
      m.receive_squelch = rx_type;
      m.receive_code = std::move(rx_code);
    };
    set(1, 451650.0f, 456650.0f, SquelchType::kTq, " 670", SquelchType::kDtq, "023 ");
    set(2, 0.0f, 452025.0f, SquelchType::kInvertedDtq, "754 ", SquelchType::kCarrier, "Blank");
    set(3, 469987.5f, 469987.5f, SquelchType::kCarrier, "Blank", SquelchType::kTq, "1318");
    return image;
  }
  // Marks the run state with values found in no codeplug or radio here. A report puts its own
  // radio's values there for the page, so a mark that is missing afterwards means they were not
  // put back.
  void KeepRadioValues() {
    rs.model_number = "KEPT MODEL";
    rs.radio_serial = "KEPTSERIAL";
    rs.radio_software_version = "K1";
  }
  void ExpectRadioValuesKept() {
    EXPECT_EQ(rs.model_number, "KEPT MODEL");
    EXPECT_EQ(rs.radio_serial, "KEPTSERIAL");
    EXPECT_EQ(rs.radio_software_version, "K1");
  }
};

TEST_F(ReportsTest, ChannelInformationOfThreeModes) {
  KeepRadioValues();
  // The codeplug is a temporary that lives until the call returns, so the report can use it only
  // while printing.
  PrintChannelInformation(rs, ThreeModes(), shell::KeyBarSet{3});
  EXPECT_EQ(PrinterOutput(), Expected("channel_information"));
  ExpectRadioValuesKept();
  EXPECT_EQ(StatusLine(1), "Print Complete.");
}

TEST_F(ReportsTest, ShownFormsOfTheChannelValues) {
  // Zero stands for a blank frequency and is padded to eight columns, the width of 469.9875. Other
  // values turn from kHz into MHz with four decimals.
  EXPECT_EQ(ReportFrequency(0.0f), " Blank  ");
  EXPECT_EQ(ReportFrequency(29700.0f), "29.7000");
  EXPECT_EQ(ReportFrequency(469987.5f), "469.9875");
  // TQ codes hold tenths without a point: " 670" prints as 67.0, with its leading blank dropped.
  // DTQ codes keep their trailing blank, and the inverted kind prints the same type as the plain
  // one.
  const struct {
    SquelchType type;
    std::string code;
    std::string printed_type;
    std::string printed_code;
  } cases[] = {
      {SquelchType::kTq, " 670", "TTQ", "67.0"},
      {SquelchType::kTq, "2503", "TTQ", "250.3"},
      {SquelchType::kDtq, "023 ", "DTQ", "023 "},
      {SquelchType::kInvertedDtq, "754 ", "DTQ", "754 "},
      {SquelchType::kCarrier, "Blank", "CSQ", "Blank"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportSquelchType(c.type), c.printed_type) << c.code;
    EXPECT_EQ(ReportCode(c.type, c.code), c.printed_code) << c.code;
  }
}

TEST_F(ReportsTest, APrinterFailurePutsTheRadioValuesBack) {
  KeepRadioValues();
  // The bar sends the output to a command, and `false` exits with a failure status, so the print
  // fails without any printer.
  rs.print.destination = "|false";
  PrintChannelInformation(rs, ThreeModes(), shell::KeyBarSet{3});
  EXPECT_EQ(StatusLine(1), "Printer ERROR or PAPER OUT. ABORTED.");
  ExpectRadioValuesKept();
}

class ArchiveListTest : public ReportsTest {
 protected:
  std::string Folder() const { return (dir / "ARCHIVE").string(); }
  // Builds the folder, the index file and its records, and only then opens the archive. The
  // reference is to the fixture's own index, so a second call changes what an earlier reference
  // shows.
  archive::ArchiveIndex& IndexOf(int radios) {
    std::filesystem::create_directory(dir / "ARCHIVE");
    EXPECT_EQ(index.CreateIndexFile(dir / "ARCHIVE" / "ZN410M.DBF").result, 0);
    for (int i = 0; i < radios; ++i) {
      // Counting from 100000 keeps all serials the same length, and the CUST- prefix gives each
      // row one mark to count.
      archive::ArchiveIndexEntry e{.serial = "776A" + std::to_string(100000 + i),
                                   .model = "V58QRN5PB1_W",
                                   .date = "03-05-1995",
                                   .customer = "CUST-" + std::to_string(i)};
      EXPECT_EQ(index.AppendIndexRecord(e, 'A'), 0);
    }
    index.OpenArchive(Folder());
    return index;
  }
  archive::ArchiveIndex index;
};

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  // The search moves on by one character after each hit, so overlapping matches would count
  // separately.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ArchiveListTest, AnEmptyArchivePrintsOnePageOfHeadings) {
  // An empty archive has -1 as its last record, and still prints a page.
  PrintArchiveList(rs, IndexOf(0), -1, "ARCHIVE", shell::KeyBarSet{6});
  EXPECT_EQ(PrinterOutput(), Expected("archive_list_empty"));
}

TEST_F(ArchiveListTest, FortyRadiosToAPage) {
  // The cases sit on both sides of a full page: 41 radios put one row on a second page, while 80
  // fill two pages without starting an empty third.
  const struct {
    int radios;
    int pages;
    int rows_on_last_page;
  } cases[] = {{1, 1, 1}, {40, 1, 40}, {41, 2, 1}, {80, 2, 40}};
  for (const auto& c : cases) {
    // Both the archive and the printer file are removed, or the rows of the case before would be
    // counted again.
    std::filesystem::remove_all(dir / "ARCHIVE");
    std::filesystem::remove(dir / "LPT1.TXT");
    archive::ArchiveIndex& open = IndexOf(c.radios);
    PrintArchiveList(rs, open, open.last_record(), "ARCHIVE", shell::KeyBarSet{6});
    const std::string out = PrinterOutput();
    EXPECT_EQ(Count(out, "\f"), c.pages) << c.radios;
    EXPECT_EQ(Count(out, "ARCHIVE FILE LIST"), c.pages) << c.radios;
    // Everything from the last heading on is the last page, so its rows can be counted apart from
    // the total.
    const std::string last = out.substr(out.rfind("ARCHIVE FILE LIST"));
    EXPECT_EQ(Count(last, "CUST-"), c.rows_on_last_page) << c.radios << last;
    EXPECT_EQ(Count(out, "CUST-"), c.radios) << c.radios;
  }
}

TEST_F(ArchiveListTest, OnePageOfRadiosAsPrinted) {
  archive::ArchiveIndex& open = IndexOf(2);
  PrintArchiveList(rs, open, open.last_record(), "ARCHIVE", shell::KeyBarSet{6});
  EXPECT_EQ(PrinterOutput(), Expected("archive_list_two"));
}

// The alignment bytes of a block: every calibration point k (1-based) at 2k - 1 and deviation 1.
AlignmentWork Block() {
  AlignmentWork b{};
  b[1] = 0x5A;
  b[3] = 100;
  b[34] = 255;
  b[35] = 30;
  // The sixteen pairs fill bytes 36 to 67: the power offset of a point, then its deviation offset.
  for (int k = 0; k < 16; ++k) {
    b[static_cast<std::size_t>(36 + 2 * k)] = static_cast<std::uint8_t>(k);
    b[static_cast<std::size_t>(37 + 2 * k)] = 1;
  }
  // These two come after the loop, which would otherwise overwrite them with 0 and 1.
  b[36] = 30;  // beyond 126 - 100: counts as 0
  b[38] = 20;
  return b;
}

TEST_F(ReportsTest, AlignmentValuesAsTheRadioUsesThem) {
  const AlignmentSummary s = SummarizeAlignment(Block());
  // Each power point is the base of 100 plus its offset. Point 0 would reach 130, above 126, so it
  // stays at 100; point 1 gives 120 and point 15 gives 115.
  EXPECT_EQ(s.power[0], 100);
  EXPECT_EQ(s.power[1], 120);
  EXPECT_EQ(s.power[15], 115);
  // Both values share byte 1: 0x5A splits into the low half, 10, and the high half, 5.
  EXPECT_EQ(s.tq, 10);
  EXPECT_EQ(s.dtq, 5);
  EXPECT_EQ(s.warp, 190);
  EXPECT_EQ(s.power_set, 100);
  // The largest offset that counts is 20, so the base can rise to 106 before that point passes
  // 126.
  EXPECT_EQ(s.power_upper, 126 - 20);
  EXPECT_EQ(s.deviation[0], 31);
  EXPECT_EQ(s.vco, 30);
  EXPECT_EQ(s.vco_upper, 63);
  AlignmentWork high = Block();
  // 70 plus an offset of 1 is out of range, so the deviation points stay at 70, while the VCO
  // value itself is limited to 64.
  high[35] = 70;  // every deviation point out of range
  const AlignmentSummary h = SummarizeAlignment(high);
  EXPECT_EQ(h.vco, 64);
  EXPECT_EQ(h.deviation[3], 70);
  EXPECT_EQ(h.vco_upper, 63);
}

TEST_F(ReportsTest, AlignmentSummaryPage) {
  // The page takes the radio's identity from the run state, so it has to be filled in before the
  // call.
  rs.model_number = "V58QRN5PB1_W";
  rs.radio_serial = "7760000123";
  rs.radio_software_version = "O";
  PrintAlignmentPage(rs, SummarizeAlignment(Block()), shell::KeyBarSet{3});
  EXPECT_EQ(PrinterOutput(), Expected("alignment_summary"));
}

TEST_F(ReportsTest, TheImagesAlignmentIsItsFirstSixtyNineBytes) {
  codeplug::CodeplugImage image = ThreeModes();
  const AlignmentWork b = Block();
  std::copy(b.begin(), b.end(), image.radio_wide.alignment.begin());
  // The block takes up bytes 0 to 68, so this is the first byte after it.
  image.radio_wide.alignment[69] = 0xEE;  // past the block: never read
  EXPECT_EQ(AlignmentOfImage(image), b);
  KeepRadioValues();
  PrintAlignmentFromImage(rs, image, shell::KeyBarSet{3});
  // The serial comes from the codeplug, not from the mark left in the run state.
  EXPECT_NE(PrinterOutput().find("Serial:   7760000123"), std::string::npos) << PrinterOutput();
  ExpectRadioValuesKept();
}

// A radio that fails a set number of times and then answers. The functions from Source() point
// back to this object, so it has to outlive them.
struct ScriptedRadio {
  int identify_failures = 0;
  int read_failures = 0;
  int identified = 0;
  int closed = 0;
  RadioAlignmentSource Source() {
    return {.identify = [this](shell::RunState&) -> std::optional<RadioIdentity> {
              ++identified;
              // Testing for more than zero first keeps the counter from going negative; with 1 the
              // first call fails and the second answers.
              if (identify_failures > 0 && identify_failures--) return std::nullopt;
              return RadioIdentity{"V58QRN5PB1_W", "7760000999"};
            },
            .read_block = [this](shell::RunState&) -> std::optional<AlignmentWork> {
              if (read_failures > 0 && read_failures--) return std::nullopt;
              return Block();
            },
            .close = [this](shell::RunState&) { ++closed; }};
  }
};

TEST_F(ReportsTest, FromTheRadioAFailureAsksAgainAndF10GivesUp) {
  // Each failure takes one answer: two failed block reads need F2 twice before the page prints. In
  // the last two cases F10 answers the first failure, and nothing is printed.
  const struct {
    int identify_failures;
    int read_failures;
    int answers_continue;  // F2 presses before the radio answers
    bool give_up;
    bool printed;
  } cases[] = {
      {0, 0, 0, false, true}, {1, 0, 1, false, true}, {0, 2, 2, false, true},
      {1, 0, 0, true, false}, {0, 1, 0, true, false},
  };
  for (const auto& c : cases) {
    // A page left from an earlier case would make a case that gives up look as if it had printed.
    std::filesystem::remove(dir / "LPT1.TXT");
    KeepRadioValues();
    ScriptedRadio radio{c.identify_failures, c.read_failures};
    for (int i = 0; i < c.answers_continue; ++i) keys.Press(platform::FunctionKey(2));
    if (c.give_up) keys.Press(platform::FunctionKey(10));
    PrintAlignmentFromRadio(rs, radio.Source(), shell::KeyBarSet{3});
    EXPECT_EQ(PrinterOutput().find("ALIGNMENT SUMMARY") != std::string::npos, c.printed);
    if (c.printed) {
      EXPECT_NE(PrinterOutput().find("Serial:   7760000999"), std::string::npos);
    }
    ExpectRadioValuesKept();
    // No key may be left over: one remaining would mean that the report asked less often than the
    // radio failed.
    EXPECT_EQ(keys.remaining(), 0u);
  }
}

}  // namespace
}  // namespace zn::print

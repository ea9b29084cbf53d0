/*
 * Checks the CSV export and import of a codeplug's modes on codeplugs held in memory. Most tests
 * start from a codeplug that was encoded and decoded once, import a text into it and look at the
 * modes and at the three lists that come back. Faults refuse the file and leave the codeplug as it
 * was, notes tell of settings moved because modes were deleted, and remarks name values the import
 * did not use. Rows are counted with the header as row 1, so mode 1 of a plain file is row 2.
 */
#include "tools/codeplug/channel_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/mode_operations.h"
#include "codeplug/random_codeplug.h"
#include "codeplug/raw_image.h"
#include "tools/codeplug/channel_findings.h"
#include "tools/codeplug/csv_table.h"

namespace zn::codeplug_tool {
namespace {

using codeplug::CodeplugImage;
using codeplug::SquelchType;

// A tone code is the frequency in tenths of a hertz, padded on the left to four characters: " 885"
// exports as 88.5 and "1928" as 192.8. The digital codes are three digits followed by a blank.
struct Squelch {
  SquelchType type;
  const char* code;
};

// Every kind of squelch a direction can have, two of each so that pairs can be equal or not.
constexpr Squelch kSquelch[] = {
    {SquelchType::kCarrier, ""},         {SquelchType::kTq, " 885"},
    {SquelchType::kTq, "1928"},          {SquelchType::kDtq, "023 "},
    {SquelchType::kDtq, "754 "},         {SquelchType::kInvertedDtq, "023 "},
    {SquelchType::kInvertedDtq, "131 "}, {SquelchType::kTq, "Blank"},
};
// Eight entries, which makes 64 ordered pairs of transmit and receive squelch.
constexpr int kSquelchKinds = sizeof kSquelch / sizeof kSquelch[0];

// The codeplug as it comes back from its own image: what a file or a radio holds.
CodeplugImage Decoded(CodeplugImage image) {
  // Blanked first, so that nothing from an earlier encode can remain where this one writes
  // nothing.
  codeplug::BlankRawImage(image.raw);
  EXPECT_EQ(codeplug::EncodeCodeplug(image), 0);
  CodeplugImage decoded;
  // Only the raw bytes move to the fresh object. Its records are then read from those bytes alone,
  // so a value an image cannot hold is lost here, before a test compares anything.
  decoded.raw = image.raw;
  EXPECT_EQ(codeplug::DecodeCodeplug(decoded).code, 0);
  return decoded;
}

// A codeplug of the model whose modes take every pairing of squelch kinds in turn.
CodeplugImage WithEveryPairing(int code, unsigned seed, int first_pairing) {
  // A given seed and code have to give the same codeplug on each run, or a failure could not be
  // repeated.
  codeplug::testing::RandomCodeplug random(seed);
  CodeplugImage image = random.Make(code, codeplug::SignallingType::kPulseCode);
  for (int m = 1; m <= codeplug::ModeCount(image); ++m) {
    // The pairing is read as a number in base 8: the low digit chooses the transmit squelch, the
    // next one the receive squelch. Pairing 10 takes entry 2 for transmit and entry 1 for receive;
    // pairing 64 is pairing 0 again.
    const int pairing = first_pairing + m - 1;
    const Squelch& tx = kSquelch[pairing % kSquelchKinds];
    const Squelch& rx = kSquelch[(pairing / kSquelchKinds) % kSquelchKinds];
    codeplug::ModeRecord& mode = image.personality.mode(m);
    mode.transmit_squelch = tx.type;
    mode.transmit_code = tx.code;
    mode.receive_squelch = rx.type;
    mode.receive_code = rx.code;
    // Modes 3, 6, 9 and so on transmit where they receive, so the export surely meets equal
    // frequencies, which it writes with an empty Duplex.
    if (m % 3 == 0) mode.transmit_frequency = mode.receive_frequency;
  }
  return Decoded(image);
}

TEST(ChannelCsvTest, ExportThenImportGivesTheSameBytes) {
  // Low band, VHF and UHF ranges of every model class.
  constexpr int kCodes[] = {1, 2, 11, 15, 25, 43, 55, 60, 81, 95, 101, 121, 131, 145};
  // Carried from one codeplug to the next: each goes on where the last one stopped, so models with
  // few modes also add up to the full set of pairings.
  int pairings = 0;
  for (const int code : kCodes) {
    for (int trial = 0; trial < 6; ++trial) {
      // The seed differs for each code and trial because trial stays below 100: code 15 in trial 2
      // gives 1502.
      const CodeplugImage original = WithEveryPairing(code, 100 * code + trial, pairings);
      pairings += codeplug::ModeCount(original);
      // The import goes into a copy that still holds the same modes, so whatever the CSV has no
      // column for must come through it unchanged.
      CodeplugImage image = original;
      const std::string csv = ExportChannelCsv(image);
      const ChannelImport result = ImportChannelCsv(csv, image);
      // The streamed text is evaluated only when the assertion fails, so front() is never called
      // on an empty list.
      ASSERT_TRUE(result.faults.empty()) << code << ": " << result.faults.front() << "\n" << csv;
      EXPECT_TRUE(result.notes.empty());
      EXPECT_TRUE(result.remarks.empty()) << result.remarks.front();  // an export uses all it gives
      EXPECT_EQ(image.personality, original.personality) << code;
      // The copy brought its raw bytes along, equal from the start. Encoding the imported records
      // again is what gives the byte comparison its meaning.
      ASSERT_EQ(EncodeImported(image), 0);
      EXPECT_EQ(image.raw, original.raw) << code << "\n" << csv;
    }
  }
  // The pairings were used in unbroken order, so 64 modes or more mean that each pair occurred at
  // least once.
  EXPECT_GE(pairings, kSquelchKinds * kSquelchKinds);
}

TEST(ChannelCsvTest, RowsShowTheSquelchOfBothDirections) {
  codeplug::testing::RandomCodeplug random(5);
  CodeplugImage image = random.Make(95, codeplug::SignallingType::kNone, 4);  // VHF range 6
  // Frequencies are in kHz. Odd modes get op_select_scan 1 and even ones 0, and a 0 shows up as S
  // in the Skip column, as in the rows of modes 2 and 4 below.
  const auto set = [&image](int m, Squelch tx, Squelch rx, float rx_khz, float tx_khz) {
    codeplug::ModeRecord& mode = image.personality.mode(m);
    mode.transmit_squelch = tx.type;
    mode.transmit_code = tx.code;
    mode.receive_squelch = rx.type;
    mode.receive_code = rx.code;
    mode.receive_frequency = rx_khz;
    mode.transmit_frequency = tx_khz;
    mode.op_select_scan = static_cast<std::uint8_t>(m % 2);
  };
  set(1, kSquelch[1], kSquelch[0], 146520.0f, 146520.0f);
  set(2, kSquelch[2], kSquelch[2], 146940.0f, 146340.0f);
  set(3, kSquelch[5], kSquelch[3], 155000.0f, 0.0f);
  set(4, kSquelch[0], kSquelch[6], 150000.0f, 170006.25f);
  // Parsed back instead of compared as text, so that quoting and line ends play no part in what is
  // expected.
  const CsvParse parse = ParseCsv(ExportChannelCsv(image));
  // The header and four modes.
  ASSERT_EQ(parse.records.size(), 5u);
  EXPECT_EQ(parse.records[0].fields.size(), 17u);
  using Fields = std::vector<std::string>;
  // A tone on transmit with carrier squelch on receive is the tone mode Tone, and rToneFreq
  // carries it. Equal frequencies leave Duplex empty and the offset zero.
  EXPECT_EQ(parse.records[1].fields,
            (Fields{"1", "MODE   1", "146.520000", "", "0.000000", "Tone", "88.5", "88.5", "023",
                    "NN", "023", "Tone->Tone", "FM", "5.00", "", "", ""}));
  // The same tone both ways is TSQL and goes into cToneFreq, while rToneFreq shows 88.5, which
  // this mode does not use. Transmit lies 600 kHz below receive (146340 against 146940), hence
  // Duplex - and 0.600000 MHz.
  EXPECT_EQ(parse.records[2].fields,
            (Fields{"2", "MODE   2", "146.940000", "-", "0.600000", "TSQL", "88.5", "192.8", "023",
                    "NN", "023", "Tone->Tone", "FM", "5.00", "S", "", ""}));
  // One digital code both ways is DTCS. The polarity gives transmit first: R for the inverted 023,
  // N for the plain one. A transmit frequency of 0 is written as Duplex off.
  EXPECT_EQ(parse.records[3].fields,
            (Fields{"3", "MODE   3", "155.000000", "off", "0.000000", "DTCS", "88.5", "88.5", "023",
                    "RN", "023", "Tone->Tone", "FM", "5.00", "", "", ""}));
  // Carrier squelch on transmit with a digital code on receive needs Cross, with nothing before
  // the arrow, and the receive code has a column of its own. With Duplex split the Offset column
  // holds the transmit frequency itself, not a difference.
  EXPECT_EQ(parse.records[4].fields,
            (Fields{"4", "MODE   4", "150.000000", "split", "170.006250", "Cross", "88.5", "88.5",
                    "023", "NR", "131", "->DTCS", "FM", "5.00", "S", "", ""}));
}

// A 5-mode VHF codeplug (range 6, 144 to 174 MHz) of a model with one mode slot.
CodeplugImage FiveVhfModes() {
  codeplug::testing::RandomCodeplug random(9);
  CodeplugImage image = random.Make(95, codeplug::SignallingType::kPulseCode, 5);
  // home_mode counts modes from 0, while the scan lists below count them from 1 and use 0 for a
  // free place.
  image.radio_wide.home_mode = 4;  // mode 5
  image.radio_wide.pulse_code.data_mode = 2;
  // The random lists are emptied first, so the only scan list entries for modes 4 and 5, which a
  // shorter file deletes, are the ones set on the next line.
  for (auto& list : image.radio_wide.scan_lists) list.fill(0);
  image.radio_wide.scan_lists[0] = {1, 4, 5, 0, 0, 0, 0, 0};
  return Decoded(image);
}

TEST(ChannelCsvTest, HandWrittenFileInTheCommonOrderWithExtraColumns) {
  CodeplugImage image = FiveVhfModes();
  // A copy of the record, since the import changes the image in place.
  const codeplug::ModeRecord mode1 = image.personality.mode(1);
  // The header leaves out RxDtcsCode and CrossMode and adds Comment and three more columns, so
  // fields have to be found by column name. The quoted comment holds a comma that must not split
  // it.
  const std::string csv =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL\n"
      "1,Simplex,146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\"calling, national\",,,\n"
      "2,Repeater,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,FM,5.00,S,,,,\n"
      "3,Digital,155.500000,+,5,DTCS,88.5,88.5,754,NR,NFM,12.50,,,,,\n";
  const ChannelImport result = ImportChannelCsv(csv, image);
  ASSERT_TRUE(result.faults.empty()) << result.faults.front();
  ASSERT_EQ(codeplug::ModeCount(image), 3);
  const codeplug::ModeRecord& m1 = image.personality.mode(1);
  EXPECT_FLOAT_EQ(m1.receive_frequency, 146520.0f);
  EXPECT_FLOAT_EQ(m1.transmit_frequency, 146520.0f);
  EXPECT_EQ(m1.transmit_squelch, SquelchType::kCarrier);
  EXPECT_EQ(m1.op_select_scan, 1);
  EXPECT_EQ(m1.carried_flag, mode1.carried_flag);  // what the file does not name stays
  const codeplug::ModeRecord& m2 = image.personality.mode(2);
  // 146.94 MHz less the offset of 0.6 MHz is 146340 kHz.
  EXPECT_FLOAT_EQ(m2.transmit_frequency, 146340.0f);
  EXPECT_EQ(m2.transmit_squelch, SquelchType::kTq);
  // 100.0 Hz in tenths. The tone mode Tone sets the transmit side alone, so receive goes to
  // carrier squelch whatever cToneFreq says.
  EXPECT_EQ(m2.transmit_code, "1000");
  EXPECT_EQ(m2.receive_squelch, SquelchType::kCarrier);
  EXPECT_EQ(m2.op_select_scan, 0);
  const codeplug::ModeRecord& m3 = image.personality.mode(3);
  // 155.5 MHz plus 5 MHz. The polarity NR then keeps code 754 plain on transmit and inverts it on
  // receive.
  EXPECT_FLOAT_EQ(m3.transmit_frequency, 160500.0f);
  EXPECT_EQ(m3.transmit_squelch, SquelchType::kDtq);
  EXPECT_EQ(m3.receive_squelch, SquelchType::kInvertedDtq);
  EXPECT_EQ(m3.receive_code, "754");
  // Modes 4 and 5 were deleted through the mode operations.
  EXPECT_EQ(image.radio_wide.home_mode, 0);
  // Entries 4 and 5 went with their modes and the places behind the 1 are free again. The data
  // mode, set to 2, is left alone.
  EXPECT_EQ(image.radio_wide.scan_lists[0], (codeplug::ScanList{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(image.radio_wide.pulse_code.data_mode, 2);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("HOME MODE was mode 5"), std::string::npos);
  ASSERT_EQ(EncodeImported(image), 0);
  // What the radio has no place for is noted, once a column.
  EXPECT_EQ(result.remarks,
            (std::vector<std::string>{
                "columns URCALL, RPT1CALL and RPT2CALL are not ones the import reads: their "
                "values are not used",
                "column Name: not kept (rows 2, 3 and 4): the radio names its modes by number",
                "column Comment: not kept (row 2): the codeplug holds no comments",
                "column Mode: NFM in row 4 is sent as FM: the radio sends FM only",
                "column TStep: not kept (row 4): a mode's step follows from its frequency",
            }));
}

// Every value the import drops is noted, and none that it keeps: an exported row's own Name,
// TStep and zero Offset are what the import would write back.
TEST(ChannelCsvTest, OnlyValuesTheRadioCannotKeepAreNoted) {
  const struct {
    const char* name;
    std::string row;     // Location,Name,Frequency,Duplex,Offset,Mode,TStep,Power,Comment
    const char* remark;  // nullptr: none
  } cases[] = {
      {"as exported", "1,MODE   1,146.520000,,0.000000,FM,5.00,,", nullptr},
      {"another grid's step", "1,,146.520000,,0,FM,6.25,,",
       "column TStep: not kept (row 2): a mode's step follows from its frequency"},
      {"an offset without a duplex", "1,,146.52,,0.6,FM,,,",
       "column Offset: not used (row 2): with Duplex empty a mode transmits on its receive "
       "frequency"},
      {"a power", "1,,146.52,,,,,High,",
       "column Power: not kept (row 2): the codeplug holds no power for each mode"},
      {"a name", "1,Calling,146.52,,,,,,",
       "column Name: not kept (row 2): the radio names its modes by number"},
  };
  // Each case gets its own codeplug, because an import that succeeds changes the one it is given.
  for (const auto& c : cases) {
    CodeplugImage image = FiveVhfModes();
    const ChannelImport result = ImportChannelCsv(
        "Location,Name,Frequency,Duplex,Offset,Mode,TStep,Power,Comment\n" + c.row + "\n", image);
    ASSERT_TRUE(result.faults.empty()) << c.name << ": " << result.faults.front();
    if (c.remark == nullptr) {
      EXPECT_TRUE(result.remarks.empty()) << c.name << ": " << result.remarks.front();
    } else {
      // Comparing the whole list also catches a second remark that should not be there.
      EXPECT_EQ(result.remarks, std::vector<std::string>{c.remark}) << c.name;
    }
  }
}

// Six rows are still named in full, with "and" before the last. With eight rows the first six are
// named and the rest becomes "2 more".
TEST(ChannelFindingsTest, RowsAreNamedAndPastSixCounted) {
  const struct {
    std::vector<int> rows;
    const char* text;
  } cases[] = {
      {{3}, "row 3"},
      {{2, 4}, "rows 2 and 4"},
      {{2, 3, 5}, "rows 2, 3 and 5"},
      {{2, 3, 4, 5, 6, 7}, "rows 2, 3, 4, 5, 6 and 7"},
      {{2, 3, 4, 5, 6, 7, 8, 9}, "rows 2, 3, 4, 5, 6, 7 and 2 more"},
  };
  for (const auto& c : cases) EXPECT_EQ(RowsText(c.rows), c.text);
}

TEST(ChannelCsvTest, MoreRowsAddModesAtTheEnd) {
  CodeplugImage image = FiveVhfModes();
  // Without a Location column the rows number themselves by their place in the file.
  std::string csv = "Frequency,Skip\n";
  // Seven rows for a codeplug of five modes, from 145 to 151 MHz, all inside the model's range.
  for (int m = 1; m <= 7; ++m) csv += std::to_string(144 + m) + ".000000,\n";
  ASSERT_TRUE(ImportChannelCsv(csv, image).faults.empty());
  ASSERT_EQ(codeplug::ModeCount(image), 7);
  EXPECT_FLOAT_EQ(image.personality.mode(7).receive_frequency, 151000.0f);
  EXPECT_EQ(image.radio_wide.aux(7), image.radio_wide.aux(5));  // copies of the last mode
  EXPECT_EQ(image.radio_wide.home_mode, 4);
  // Adding at the end changes no existing mode number, so neither the home mode nor the scan list
  // has to move.
  EXPECT_EQ(image.radio_wide.scan_lists[0], (codeplug::ScanList{1, 4, 5, 0, 0, 0, 0, 0}));
}

// A case fixes the row, the column and the start of the reason; the wording after that is free.
struct FaultCase {
  const char* name;
  std::string csv;
  const char* fault;  // the start of the first fault line
};

TEST(ChannelCsvTest, FaultsAreRefusedWithRowAndColumn) {
  // The header is row 1 and the good mode row 2, so the row under test is row 3 in most cases.
  const std::string header = std::string(kChannelCsvHeader) + "\n";
  const std::string good = "1,M,146.520000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,\n";
  // `squelch` fills seven columns at once, from Tone to CrossMode. `plain` below holds the last
  // six of them, so "," + plain is a row with an empty Tone and "CTCSS," + plain one with an
  // unknown one.
  const auto row = [](const std::string& frequency, const std::string& duplex,
                      const std::string& offset, const std::string& squelch) {
    return "2,M," + frequency + "," + duplex + "," + offset + "," + squelch + ",FM,5.00,,,\n";
  };
  const std::string plain = "88.5,88.5,023,NN,023,Tone->Tone";
  std::string too_many = "Frequency\n";
  for (int m = 1; m <= 17; ++m) too_many += "42.000000\n";
  // A value worked out from several columns is charged to the one that spoils it: 146.52 MHz with
  // Duplex + and Offset 50 gives 196.52 MHz, reported under Offset, since the receive frequency
  // alone is in range.
  const FaultCase cases[] = {
      {"outside the range", header + good + row("200.000000", "", "0", "," + plain),
       "row 3, column Frequency: 200.000000 MHz is outside 144.0 - 174.0 MHz"},
      {"off the channel grid", header + good + row("146.521000", "", "0", "," + plain),
       "row 3, column Frequency: 146.521000 MHz is not on the"},
      {"a tone the editor refuses",
       header + good + row("146.52", "", "0", "Tone,35.0,88.5,023,NN,023,Tone->Tone"),
       "row 3, column rToneFreq:"},
      {"a code not in the code set",
       header + good + row("146.52", "", "0", "DTCS,88.5,88.5,033,NN,023,Tone->Tone"),
       "row 3, column DtcsCode:"},
      {"a cross receive code",
       header + good + row("146.52", "", "0", "Cross,88.5,88.5,023,NN,999,Tone->DTCS"),
       "row 3, column RxDtcsCode:"},
      {"a malformed offset", header + good + row("146.52", "+", "0.6x", "," + plain),
       "row 3, column Offset: \"0.6x\" is not an offset"},
      {"a malformed frequency", header + good + row("146.52.1", "", "0", "," + plain),
       "row 3, column Frequency: \"146.52.1\" is not a number"},
      {"a quoted field with a comma", header + good + row("\"146,520000\"", "", "0", "," + plain),
       "row 3, column Frequency: \"146,520000\" is not a number"},
      {"a transmit frequency outside the range",
       header + good + row("146.52", "+", "50", "," + plain),
       "row 3, column Offset: 196.520000 MHz is outside"},
      {"an unknown duplex", header + good + row("146.52", "x", "0", "," + plain),
       "row 3, column Duplex:"},
      {"an unknown tone mode", header + good + row("146.52", "", "0", "CTCSS," + plain),
       "row 3, column Tone:"},
      {"an unknown cross mode",
       header + good + row("146.52", "", "0", "Cross,88.5,88.5,023,NN,023,Tone-DTCS"),
       "row 3, column CrossMode:"},
      {"a bad polarity", header + good + row("146.52", "", "0", "DTCS,88.5,88.5,023,NX,023,"),
       "row 3, column DtcsPolarity:"},
      {"a blank receive frequency", header + good + row("0", "", "0", "," + plain),
       "row 3, column Frequency:"},
      {"a location given twice", header + good + "1,M,146.52,,0,,,,,,,,,,,,\n",
       "row 3, column Location: mode 1 is given again (row 2)"},
      {"a location that leaves a gap", header + good + "3,M,146.52,,0,,,,,,,,,,,,\n",
       "row 3, column Location: mode 3 leaves a gap"},
      {"a location above the limit", header + "100,M,146.52,,0,,,,,,,,,,,,\n",
       "row 2, column Location: \"100\" is not a mode number from 1 to 99"},
      {"an unknown skip", header + "1,M,146.52,,0,,,,,,,,,,P,,\n", "row 2, column Skip:"},
      {"a broken quote", header + good + "2,\"M,146.52\n", "row 3: a quoted field without"},
      {"no Frequency column", "Location,Name\n1,M\n", "row 1, column Frequency:"},
      {"no rows", header, "row 2: no mode rows"},
  };
  for (const FaultCase& c : cases) {
    CodeplugImage image = FiveVhfModes();
    // Kept whole, to show that a refused file changes neither the modes nor the radio-wide
    // settings, even when a good row came before the bad one.
    const CodeplugImage before = image;
    const ChannelImport result = ImportChannelCsv(c.csv, image);
    ASSERT_FALSE(result.faults.empty()) << c.name;
    // rfind from position 0 can match only at the start, which makes this a test for a prefix.
    EXPECT_EQ(result.faults.front().rfind(c.fault, 0), 0u)
        << c.name << ": " << result.faults.front();
    EXPECT_EQ(image.personality, before.personality) << c.name;
    EXPECT_EQ(image.radio_wide, before.radio_wide) << c.name;
  }

  codeplug::testing::RandomCodeplug random(3);
  CodeplugImage low_band = Decoded(random.Make(43, codeplug::SignallingType::kNone, 8));
  // The eight modes the model takes are rows 2 to 9, so row 10 is the first of the 17 that has no
  // place.
  const ChannelImport result = ImportChannelCsv(too_many, low_band);  // limit 8
  ASSERT_FALSE(result.faults.empty());
  // The model number may carry the variant letter X.
  EXPECT_EQ(result.faults.front().rfind("row 10, column Location: the ", 0), 0u);
  EXPECT_NE(result.faults.front().find("24QRN5PB4_W takes at most 8 modes"), std::string::npos);
}

// A header must name each column once: with a column twice, which one was meant is unknown.
TEST(ChannelCsvTest, AColumnNamedTwiceIsRefused) {
  // The second header writes the name in capitals with a blank behind it, and still counts as
  // naming Frequency twice.
  for (const char* header :
       {"Location,Frequency,Skip,Frequency", "Location,Frequency,Skip,FREQUENCY "}) {
    CodeplugImage image = FiveVhfModes();
    const CodeplugImage before = image;
    const ChannelImport result =
        ImportChannelCsv(std::string(header) + "\n1,146.52,,146.54\n", image);
    ASSERT_FALSE(result.faults.empty()) << header;
    EXPECT_EQ(result.faults.front(),
              "row 1, column Frequency: the header names Frequency twice (columns 2 and 4)")
        << header;
    EXPECT_EQ(image.personality, before.personality);
  }
}

// Spreadsheets set to a decimal comma write semicolons between fields, and some tools write tabs:
// the separator is the one the header uses most.
TEST(ChannelCsvTest, TheSeparatorIsTheOneTheHeaderUses) {
  // Each case puts another possible separator inside a value. In the last one the data row has
  // five semicolons against four commas, so counting there would choose wrongly; its header has no
  // semicolon.
  const struct {
    const char* name;
    std::string csv;
  } cases[] = {
      {"semicolons", "Location;Frequency;Tone;rToneFreq;Comment\n1;146.52;Tone;100.0;\"a;b\"\n"},
      {"tabs", "Location\tFrequency\tTone\trToneFreq\tComment\n1\t146.52\tTone\t100.0\ta,b\n"},
      {"commas, semicolons in a value",
       "Location,Frequency,Tone,rToneFreq,Comment\n1,146.52,Tone,100.0,a;b;c;d;e;f\n"},
  };
  for (const auto& c : cases) {
    CodeplugImage image = FiveVhfModes();
    const ChannelImport result = ImportChannelCsv(c.csv, image);
    ASSERT_TRUE(result.faults.empty()) << c.name << ": " << result.faults.front();
    ASSERT_EQ(codeplug::ModeCount(image), 1) << c.name;
    EXPECT_FLOAT_EQ(image.personality.mode(1).receive_frequency, 146520.0f) << c.name;
    // The tone sits in the fourth field, so 1000 shows that the row was split in the right places.
    EXPECT_EQ(image.personality.mode(1).transmit_code, "1000") << c.name;
  }
}

// Faults come in the order of the rows they name, whichever check found them.
TEST(ChannelCsvTest, FaultsComeInRowOrder) {
  codeplug::testing::RandomCodeplug random(3);
  CodeplugImage low_band = Decoded(random.Make(43, codeplug::SignallingType::kNone, 8));
  std::string csv = "Frequency\n999\n";  // row 2 outside the range
  for (int m = 2; m <= 17; ++m) csv += "42.000000\n";
  const ChannelImport result = ImportChannelCsv(csv, low_band);  // limit 8: row 10 is too many
  // Rows 10 to 18 are all over the limit, yet they give one fault, for the first of them.
  ASSERT_EQ(result.faults.size(), 2u);
  EXPECT_EQ(result.faults[0].rfind("row 2, column Frequency:", 0), 0u) << result.faults[0];
  EXPECT_EQ(result.faults[1].rfind("row 10, column Location:", 0), 0u) << result.faults[1];
}

TEST(ChannelCsvTest, EveryFaultOfAFileIsListed) {
  CodeplugImage image = FiveVhfModes();
  const std::string csv = std::string(kChannelCsvHeader) +
                          "\n1,M,999,,0,,,,,,,,,,,,\n"
                          "2,M,146.52,+,x,TSQL,88.5,12.0,023,NN,023,,FM,5.00,,,\n";
  const ChannelImport result = ImportChannelCsv(csv, image);
  // Row 3 gives two faults: checking a row goes on after its first bad column, and a fault in row
  // 2 does not end the reading.
  ASSERT_EQ(result.faults.size(), 3u);
  EXPECT_EQ(result.faults[0].rfind("row 2, column Frequency:", 0), 0u);
  EXPECT_EQ(result.faults[1].rfind("row 3, column Offset:", 0), 0u);
  EXPECT_EQ(result.faults[2].rfind("row 3, column cToneFreq:", 0), 0u);
}

}  // namespace
}  // namespace zn::codeplug_tool

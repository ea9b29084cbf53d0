// Times the index operations the user waits for on a full index of 32,767 records: opening it,
// finding the last radio, showing the last page, deleting record 0 and appending a radio. A
// program to run by hand (zn_archive_scale [folder]); it prints each time in milliseconds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "archive/archive_index.h"
#include "archive/archive_test_files.h"
#include "platform/whole_file.h"
#include "support/paths.h"

namespace {

using namespace zn::archive;

// Times a single run on the steady clock, which a change of the system time does not move.
double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// The full index written in one go: the header and 32,767 records.
void WriteFullIndex(const std::filesystem::path& file) {
  zn::testing::Bytes bytes(NewIndexHeader().size());
  const auto header = NewIndexHeader();
  std::copy(header.begin(), header.end(), bytes.begin());
  PutRecordCount(bytes, kMaxIndexRecords);
  // The layout is parsed from the unchanged header array, not from bytes, which already carries
  // the full record count.
  ParsedLayout parsed = ParseIndexHeader(header, header.size());
  for (std::uint32_t n = 0; n < kMaxIndexRecords; ++n) {
    ArchiveIndexEntry e =
        zn::testing::SampleEntry(zn::testing::NumberedSerial(static_cast<int>(n)), "CUSTOMER");
    // The file name is derived from the serial number, as it is for a real record.
    e.file_name = DataFileName(e.serial);
    const auto record = EncodeRecord(e, parsed.layout);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  zn::testing::WriteBytes(file, bytes);
}

void Report(const char* what, double ms) {
  std::printf("%-34s %8.3f ms\n", what, ms);
}

}  // namespace

int main(int argc, char** argv) {
  zn::testing::TempDir scratch;
  // A folder given as argument lets another disk or a network drive be timed. ZN410M.DBF is
  // written there, and reference.dbf stays behind.
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : scratch.path();
  WriteFullIndex(folder / "ZN410M.DBF");
  ArchiveIndex index;
  // Records count from 0, so the last of 32,767 is number 32,766.
  const std::string last = zn::testing::NumberedSerial(static_cast<int>(kMaxIndexRecords) - 1);
  int result = -1;
  Report("OpenArchive", Milliseconds([&] { result = index.OpenArchive(folder.string()).result; }));
  if (result != kArchiveOpened) return 1;
  SerialSearch found;
  Report("FindSerial of the last radio", Milliseconds([&] { found = index.FindSerial(last); }));
  IndexPage page;
  // The page from 32,760 runs to record 32,766, the last one: 7 entries, as the exit check
  // expects.
  Report("ReadIndexPage of the last page",
         Milliseconds([&] { page = index.ReadIndexPage(32760); }));
  // This must come before the append: the index is full, and deleting a record makes room for one.
  Report("DeleteIndexRecord of record 0",
         Milliseconds([&] { result = index.DeleteIndexRecord(0); }));
  ArchiveIndexEntry added = zn::testing::SampleEntry("776NEW0001", "NEW CUSTOMER");
  int appended = -1;
  Report("AppendIndexRecord",
         Milliseconds([&] { appended = index.AppendIndexRecord(added, 'A'); }));
  RecordedRadio recorded;
  // The radio was appended just above, so this takes the update path and needs no free record.
  Report("RecordRadio (find, then update)",
         Milliseconds([&] { recorded = index.RecordRadio(added); }));
  const zn::testing::Bytes whole = zn::testing::ReadBytes(folder / "ZN410M.DBF");
  // The two reference times show how much of the figures above is plain reading and writing of the
  // whole file.
  Report("reference: the file read once",
         Milliseconds([&] { zn::platform::ReadWholeFile(folder / "ZN410M.DBF", whole.size()); }));
  Report("reference: the file written once",
         Milliseconds([&] { zn::platform::ReplaceFile(folder / "reference.dbf", whole); }));
  std::printf("found record %d, last page %zu entries, delete %d, append %d, %zu bytes\n",
              found.record, page.size(), result, appended,
              static_cast<std::size_t>(std::filesystem::file_size(folder / "ZN410M.DBF")));
  // The exit code checks the results and not the times, so a run that did the wrong work does not
  // pass as a fast one.
  return found.record == static_cast<int>(kMaxIndexRecords) - 1 && page.size() == 7 &&
                 result == 0 && appended == 0
             ? 0
             : 1;
}

// The archive index reader on arbitrary bytes: the header check, pages, searches and single
// fields must stay inside the file whatever its counts and lengths say, and a FILENAME from the
// file must never become a path unless it is a data-file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "archive/archive_folder.h"
#include "archive/archive_index.h"
#include "archive/index_layout.h"
#include "fuzz/scratch_folder.h"

namespace {

const std::filesystem::path& Folder() {
  return zn::fuzzing::ScratchFolder();
}

void CheckName(const std::string& name) {
  const auto path = zn::archive::DataFilePath(Folder().string(), name);
  if (path && path->parent_path() != Folder()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zn::archive;
  ParseIndexHeader(std::span(data, size), size);
  {
    std::ofstream out(Folder() / "ZN410M.DBF", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ArchiveIndex index;
  const ArchiveOpen open = index.OpenArchive(Folder().string());
  if (open.result != kArchiveOpened && open.result != kArchiveEmpty) return 0;
  if (open.last_record >= static_cast<int>(kMaxIndexRecords)) std::abort();
  for (int start = 0; start <= open.last_record; start += 40) {
    for (const ArchiveIndexEntry& e : index.ReadIndexPage(start)) CheckName(e.file_name);
  }
  const SerialSearch found = index.FindSerial("776ABCD123");
  if (found.result == 0) CheckName(found.file_name);
  std::string text;
  for (int record : {0, open.last_record, open.last_record + 1}) {
    if (index.ReadIndexFileName(record, text) == 0) CheckName(text);
    index.ReadIndexCustomer(record, text);
  }
  return 0;
}

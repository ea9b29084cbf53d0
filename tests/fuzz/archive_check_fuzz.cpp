// The archive check and the rebuild on an index of arbitrary bytes: the probe reads only
// the records the file holds, the salvage keeps only records that name data files, and the
// check and the rebuild of a folder holding that index stay inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "archive/archive_check.h"
#include "archive/archive_names.h"
#include "archive/index_layout.h"
#include "archive/index_probe.h"
#include "archive/index_rebuild.h"
#include "fuzz/scratch_folder.h"

namespace {

const std::filesystem::path& Folder() {
  return zn::fuzzing::ScratchFolder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zn::archive;
  const std::span<const std::uint8_t> bytes(data, size);
  const IndexProbe probe = ProbeIndex(bytes);
  if (probe.records.size() * kIndexRecordSize > size) std::abort();
  const std::vector<ArchiveIndexEntry> salvaged = SalvageIndexRecords(bytes);
  if (salvaged.size() > kMaxIndexRecords) std::abort();
  for (const ArchiveIndexEntry& e : salvaged) {
    if (!IsDataFileName(e.file_name)) std::abort();
  }
  {
    std::ofstream out(Folder() / "ZN410M.DBF", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const ArchiveCheck check = CheckArchive(Folder().string());
  if (!check.refusal.empty()) std::abort();
  for (const ArchiveFinding& finding : check.findings) {
    if (finding.name.find('/') != std::string::npos) std::abort();
  }
  const IndexRebuild rebuild = RebuildIndex(Folder().string());
  if (!rebuild.refusal.empty() || !rebuild.records.empty()) std::abort();  // no data files
  return 0;
}

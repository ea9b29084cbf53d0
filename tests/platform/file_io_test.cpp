/*
 * Exercises whole-file writes, bounded reads, locks and folder or entry queries on real files, and
 * the translation of errno values into DOS critical errors. Most operations report an errno value
 * with 0 for success, beside a few codes of their own such as kNameIsALink. Failures are produced
 * in two ways: a fault hook that is asked at the steps of an operation, and real conditions such
 * as a missing folder, a FIFO or a read-only mount. After a failed write the tests look at both
 * the old content and the folder's list of names, since either could show damage.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "platform/folder_identity.h"
#include "platform/folder_query.h"
#include "platform/whole_file.h"
#include "support/paths.h"

namespace zn::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Reads through a plain stream and not through FileIo, so a write is checked by independent code.
// A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order of a directory listing is unspecified and the names are not sorted, so compare the
// result only with lists of one name, or sort it first.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

// GoogleTest builds a new fixture object for every test, so neither the folder nor the FileIo
// member is carried from one test to the next.
class FileIoTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  FileIo files;
};

TEST_F(FileIoTest, WriteWholeReplacesTheFileAndReadGivesItBack) {
  const auto file = dir / "ZN410.CFG";
  ASSERT_EQ(files.WriteWhole(file, BytesOf("first content")), 0);
  // The second text is shorter than the first, 6 bytes against 13, so writing over the old file in
  // place without truncating it would leave a visible tail.
  ASSERT_EQ(files.WriteWhole(file, BytesOf("second")), 0);
  EXPECT_EQ(ReadText(file), "second");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ZN410.CFG"});  // no temporary left

  // A limit above the file's size is no error: the result is simply the 6 bytes there are. A
  // smaller limit cuts the content without an error either.
  const ReadResult all = files.ReadPrefix(file, 100);
  EXPECT_EQ(all.error, 0);
  EXPECT_EQ(all.bytes, BytesOf("second"));
  EXPECT_EQ(files.ReadPrefix(file, 3).bytes, BytesOf("sec"));
}

TEST_F(FileIoTest, ANewFileIsAnOrdinaryOneUnderTheUmask) {
  // The umask belongs to the whole process, so it is pinned to keep the result independent of
  // whoever starts the tests. An ordinary creation mode of 0666 with 022 cleared gives the 0644
  // expected below.
  const mode_t old_mask = ::umask(022);
  const auto file = dir / "NEW.DAT";
  ASSERT_EQ(files.WriteWhole(file, BytesOf("x")), 0);
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // A temporary made by mkstemp has mode 0600 and would keep it through a rename, so this tells
  // whether the mode was set for an ordinary file.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileIoTest, ReadRefusesWhatIsNotARegularFile) {
  const auto fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A blocking open of a FIFO for reading waits for a writer, and none ever comes here, so a
  // mistake would show as a hanging test.
  EXPECT_EQ(files.ReadPrefix(fifo, 10).error, EINVAL);  // and does not block on it
  EXPECT_EQ(files.ReadPrefix(dir.path(), 10).error, EISDIR);
  const ReadResult missing = files.ReadPrefix(dir / "none", 10);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_TRUE(missing.bytes.empty());
}

// Whatever step fails, the old file is as it was and no temporary file is left behind.
TEST_F(FileIoTest, AnyFailedStepLeavesTheOldFile) {
  const auto file = dir / "ZN410.CFG";
  ASSERT_EQ(files.WriteWhole(file, BytesOf("old")), 0);
  // Four steps with three errors each make twelve rounds. Each must leave "old" in place, which is
  // also the starting state of the next round.
  for (const FileStep step :
       {FileStep::kCreate, FileStep::kWrite, FileStep::kSync, FileStep::kRename}) {
    for (const int error : {EROFS, ENOSPC, EIO}) {
      // A result of 0 lets the step go on and any other value makes it fail with that errno. The
      // path handed over is the target, even for steps that work on the temporary file.
      files.SetFaultHook([&](FileStep s, const std::filesystem::path& p) {
        EXPECT_EQ(p, file);
        return s == step ? error : 0;
      });
      EXPECT_EQ(files.WriteWhole(file, BytesOf("new")), error) << static_cast<int>(step);
      EXPECT_EQ(ReadText(file), "old");
      EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ZN410.CFG"});
    }
  }
  // The hook holds references to the loop variables, which no longer exist here, so it has to be
  // replaced before the next write. The write that follows shows that the earlier failures left
  // nothing in the way.
  files.SetFaultHook({});
  EXPECT_EQ(files.WriteWhole(file, BytesOf("new")), 0);
  EXPECT_EQ(ReadText(file), "new");
}

TEST_F(FileIoTest, RealFailuresAreReportedAsTheSystemGivesThem) {
  EXPECT_EQ(files.WriteWhole(dir / "missing" / "ZN410.CFG", BytesOf("x")), ENOENT);
  // The rename over a folder fails after the temporary file was written: it must go again.
  std::filesystem::create_directory(dir / "ZN410.CFG");
  EXPECT_EQ(files.WriteWhole(dir / "ZN410.CFG", BytesOf("x")), EISDIR);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ZN410.CFG"});
}

// A private mount namespace of a child process, with a read-only tmpfs over `folder`; false when
// the system does not let this process make one (no privileges for namespaces).
bool MountReadOnlyInPrivateNamespace(const std::filesystem::path& folder) {
  // A process with enough privilege gets its mount namespace directly. Otherwise a user namespace
  // is made along with it, in which the process holds the capabilities that mounting needs.
  if (::unshare(CLONE_NEWNS) != 0) {
    // The ids are read before the user namespace exists: inside it they would show as the overflow
    // id until the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The kernel accepts an unprivileged gid_map only after setgroups is denied, so this comes
    // first. Each stream is a temporary that is flushed and closed at the end of its statement,
    // which keeps the writes in order.
    std::ofstream("/proc/self/setgroups") << "deny";
    // The three numbers are the inside id, the outside id and the count: user 1000 writes "0 1000
    // 1" and becomes root inside, with no other id mapped.
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // A new namespace can inherit shared propagation from its parent. Making the whole tree private
  // first keeps the tmpfs below from appearing outside the child.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, nullptr) == 0;
}

// The system's own refusal, on a real read-only mount (running as root, file modes would not
// stop the write, so a mode is no test).
TEST_F(FileIoTest, AReadOnlyMountIsReportedAsEROFS) {
  const auto folder = dir / "ro";
  std::filesystem::create_directory(folder);
  // unshare changes the calling process for the rest of its life, so it happens in a child and the
  // test process keeps its own namespaces.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // _exit runs no destructors or exit handlers, so the child does not tear down the fixture it
    // shares by copy with the parent. Status 77 is kept for a mount that could not be made, apart
    // from 0 and 1 for the result of the write.
    if (!MountReadOnlyInPrivateNamespace(folder)) ::_exit(77);
    const int error = FileIo().WriteWhole(folder / "ZN410.CFG", BytesOf("x"));
    ::_exit(error == EROFS ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status has a meaning only after a normal exit; a child killed by a signal fails here
  // and is not taken for a skip.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a read-only mount";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write to the read-only mount was not EROFS";
}

TEST_F(FileIoTest, CheckFolder) {
  std::ofstream(dir / "plain") << "x";
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory_symlink(dir / "sub", dir / "link");
  EXPECT_EQ(files.CheckFolder(dir / "sub"), 0);
  EXPECT_EQ(files.CheckFolder(dir / "link"), 0);
  EXPECT_EQ(files.CheckFolder(dir / "plain"), ENOTDIR);
  EXPECT_EQ(files.CheckFolder(dir / "none"), ENOENT);
  // The hook fails only the look at the folder, with an error that an existing folder on a mounted
  // disk would not give.
  files.SetFaultHook([](FileStep s, const std::filesystem::path&) {
    return s == FileStep::kLook ? ENOMEDIUM : 0;
  });
  EXPECT_EQ(files.CheckFolder(dir / "sub"), ENOMEDIUM);
}

// Where links are refused, only the regular file under its own name opens: a link is refused as
// one whatever it names (a dangling one too), anything else as it is.
TEST_F(FileIoTest, ALinkIsFollowedOnlyWhereLinksAre) {
  std::ofstream(dir / "file") << "content";
  std::filesystem::create_symlink(dir / "file", dir / "link");
  std::filesystem::create_symlink(dir / "none", dir / "dangling");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    int follow;  // the error when links are followed
    int refuse;  // and when they are refused
  } cases[] = {
      {"file", 0, 0},
      {"link", 0, kNameIsALink},
      {"dangling", ENOENT, kNameIsALink},
      {"pipe", kNotARegularFile, kNotARegularFile},
      {"none", ENOENT, ENOENT},
  };
  for (const auto& c : cases) {
    // The limit of 100 is well above the 7 bytes of "content", so size plays no part in these
    // results.
    EXPECT_EQ(ReadWholeFile(dir / c.name, 100, nullptr, Links::kFollow).error, c.follow) << c.name;
    const FileContent refused = ReadWholeFile(dir / c.name, 100, nullptr, Links::kRefuse);
    EXPECT_EQ(refused.error, c.refuse) << c.name;
    // The readable file is not empty, so bytes must be present exactly when there is no error: a
    // refused read hands back no partial content.
    EXPECT_EQ(refused.bytes.empty(), c.refuse != 0) << c.name;
    // The lock of a shared file (the archive index) never follows a link.
    EXPECT_EQ(LockedFile(dir / c.name, LockKind::kShared).error(), c.refuse) << c.name;
  }
  EXPECT_EQ(ErrorText(kNameIsALink), "A link, not followed");
}

TEST_F(FileIoTest, AnEntryIsWhatItsNameIsNotWhatALinkNames) {
  std::ofstream(dir / "file") << "x";
  std::filesystem::create_directory(dir / "folder");
  // The link names a folder on purpose: a lookup that followed it would answer kFolder and not
  // kLink.
  std::filesystem::create_symlink(dir / "folder", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    EntryKind kind;
  } cases[] = {
      {dir / "file", EntryKind::kRegularFile}, {dir / "folder", EntryKind::kFolder},
      {dir / "link", EntryKind::kLink},        {dir / "pipe", EntryKind::kPipe},
      {"/dev/null", EntryKind::kDevice},       {dir / "none", EntryKind::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfEntry(c.path), c.kind) << c.path;
}

TEST_F(FileIoTest, TwoNamesAreOneFileByDeviceAndInode) {
  std::ofstream(dir / "file") << "x";
  // The copy has the same bytes but an inode of its own, so comparing contents would wrongly call
  // the two one file.
  std::ofstream(dir / "copy") << "x";
  std::filesystem::create_hard_link(dir / "file", dir / "hard");
  std::filesystem::create_symlink(dir / "file", dir / "soft");
  const struct {
    const char* other;
    bool same;
  } cases[] = {{"file", true}, {"hard", true}, {"soft", true}, {"copy", false}, {"none", false}};
  for (const auto& c : cases) EXPECT_EQ(SameFile(dir / "file", dir / c.other), c.same) << c.other;
  // Two equal paths are still not the same file when nothing exists there, as there is no device
  // and inode to compare.
  EXPECT_FALSE(SameFile(dir / "none", dir / "none"));
}

TEST(FolderOfTest, ABareNameLivesInTheWorkingFolder) {
  // The parent path of a bare name is empty, which cannot be opened as a folder; "." names the
  // same place and can.
  EXPECT_EQ(FolderOf("ZN410.CFG"), ".");
  EXPECT_EQ(FolderOf("/srv/archive/ZN410M.DBF"), "/srv/archive");
}

TEST(DosErrorTest, CriticalErrnosMapToTheirExtendedCodes) {
  struct Case {
    int error;
    // The device takes part in the choice of code: ENOSPC is a full disk on one and missing paper
    // on the other, and EIO is a seek error or a write fault.
    DeviceKind device;
    int code;
    // The locus follows the device and not the error: EROFS keeps the write-protect code on both,
    // but has locus 2 for the disk and 4 for the printer.
    int locus;
  };
  const Case cases[] = {
      {EROFS, DeviceKind::kDisk, kDosWriteProtected, 2},
      {ENOMEDIUM, DeviceKind::kDisk, kDosDriveNotReady, 2},
      {ENODEV, DeviceKind::kDisk, kDosDriveNotReady, 2},
      {ENXIO, DeviceKind::kDisk, kDosDriveNotReady, 2},
      {EMEDIUMTYPE, DeviceKind::kDisk, kDosUnknownMedia, 2},
      {EIO, DeviceKind::kDisk, kDosSeekError, 2},
      {ENOSPC, DeviceKind::kDisk, kDosDiskFull, 2},
      {EDQUOT, DeviceKind::kDisk, kDosDiskFull, 2},
      {EUCLEAN, DeviceKind::kDisk, kDosGeneralFailure, 2},
      {ENOSPC, DeviceKind::kPrinter, kDosOutOfPaper, 4},
      {EIO, DeviceKind::kPrinter, kDosWriteFault, 4},
      {ENXIO, DeviceKind::kPrinter, kDosWriteFault, 4},
      {ENODEV, DeviceKind::kPrinter, kDosWriteFault, 4},
      {ETIMEDOUT, DeviceKind::kPrinter, kDosWriteFault, 4},
      {EPIPE, DeviceKind::kPrinter, kDosWriteFault, 4},
      {EROFS, DeviceKind::kPrinter, kDosWriteProtected, 4},
  };
  for (const auto& c : cases) {
    const auto e = CriticalErrorFor(c.error, c.device);
    // This has to be an ASSERT, because the lines below dereference the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(e.has_value()) << c.error;
    EXPECT_EQ(e->code, c.code) << c.error;
    EXPECT_EQ(e->locus, c.locus) << c.error;
    EXPECT_GT(e->error_class, 0);
    EXPECT_GT(e->action, 0);
  }
}

TEST(DosErrorTest, OrdinaryFailuresAreLeftToTheOperation) {
  for (const int error :
       {0, ENOENT, EACCES, EPERM, EEXIST, EISDIR, ENOTDIR, ENAMETOOLONG, EINVAL}) {
    EXPECT_FALSE(CriticalErrorFor(error, DeviceKind::kDisk).has_value()) << error;
    EXPECT_FALSE(CriticalErrorFor(error, DeviceKind::kPrinter).has_value()) << error;
  }
  // EPIPE is critical for the printer alone, as the table above shows, so it cannot stand in the
  // list shared by both devices.
  EXPECT_FALSE(CriticalErrorFor(EPIPE, DeviceKind::kDisk).has_value());
}

}  // namespace
}  // namespace zn::platform

// The write layer: what stands at a path decides how it is replaced, backups never go missing,
// stray temporaries are cleared, and the readers take regular files only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "platform/byte_block.h"
#include "platform/file_backup.h"
#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/io_faults.h"
#include "platform/path_rules.h"
#include "platform/write_protection.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted, hidden ones included.
std::string Names(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto &n : names)
    out += n + " ";
  return out;
}

mode_t ModeOf(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Replace(const std::string &path, const std::string &bytes, ReplaceOptions options = {}) {
  AtomicFileWriter out;
  return out.Open(path, options) && out.Write(bytes) && out.Commit();
}

class WriteLayer : public test::TempDir {};

TEST_F(WriteLayer, ReplacesWhatStandsThereOrRefusesIt) {
  // A new file, and an old one whose mode is kept.
  EXPECT_TRUE(Replace(Path("new"), "n"));
  EXPECT_EQ(Read(Path("new")), "n");
  for (mode_t mode : {0600, 0640, 0751}) {
    Write("old", "o");
    ::chmod(Path("old").c_str(), mode);
    EXPECT_TRUE(Replace(Path("old"), "replaced"));
    EXPECT_EQ(Read(Path("old")), "replaced");
    EXPECT_EQ(ModeOf(Path("old")), mode);
  }

  // A link stays a link, chains and dangling links included; what it names gets the bytes.
  fs::create_directory(Path("sub"));
  Write("sub/target", "old");
  fs::create_symlink("sub/target", Path("link"));
  fs::create_symlink("link", Path("link2"));
  EXPECT_TRUE(Replace(Path("link2"), "through"));
  EXPECT_TRUE(fs::is_symlink(Path("link2")) && fs::is_symlink(Path("link")));
  EXPECT_EQ(Read(Path("sub/target")), "through");
  fs::create_symlink("missing", Path("dangling"));
  EXPECT_TRUE(Replace(Path("dangling"), "made"));
  EXPECT_EQ(Read(Path("missing")), "made");
  EXPECT_TRUE(fs::is_symlink(Path("dangling")));

  // Folders, FIFOs and link loops are never replaced.
  struct Refusal {
    std::string path;
    int error;
  };
  fs::create_directory(Path("folder"));
  Write("folder/inside", "kept");
  ::mkfifo(Path("fifo").c_str(), 0644);
  fs::create_symlink("loop", Path("loop"));
  for (const Refusal &r : {Refusal{Path("folder"), EISDIR}, Refusal{Path("fifo"), EINVAL},
                           Refusal{Path("loop"), ELOOP}, Refusal{Path("no/such/x"), ENOENT}}) {
    AtomicFileWriter out;
    EXPECT_FALSE(out.Open(r.path)) << r.path;
    EXPECT_EQ(out.error(), r.error) << r.path;
    EXPECT_EQ(out.failed_stage(), WriteStage::kCreate);
  }
  EXPECT_EQ(Read(Path("folder/inside")), "kept");
  EXPECT_EQ(fs::status(Path("fifo")).type(), fs::file_type::fifo);
  EXPECT_EQ(Names(dir_), "dangling fifo folder link link2 loop missing new old sub ");
}

struct ProtectionCase {
  const char *name;
  mode_t mode;
  uid_t owner;
  gid_t group;
  WriterIdentity writer;
  bool refused;
};

class WriteProtection : public testing::TestWithParam<ProtectionCase> {};

TEST_P(WriteProtection, GoesByTheModeBits) {
  const ProtectionCase &c = GetParam();
  EXPECT_EQ(IsWriteProtected(c.mode, c.owner, c.group, c.writer), c.refused);
}

const WriterIdentity kOwner{1000, {1000}};
const WriterIdentity kRoot{0, {0}};
const WriterIdentity kMember{1001, {1001, 50}};
const WriterIdentity kStranger{1001, {1001}};

INSTANTIATE_TEST_SUITE_P(
    WriteLayer, WriteProtection,
    testing::Values(ProtectionCase{"owner_writes", 0644, 1000, 1000, kOwner, false},
                    ProtectionCase{"owner_read_only", 0444, 1000, 1000, kOwner, true},
                    ProtectionCase{"owner_bit_alone_decides", 0466, 1000, 50, kMember, true},
                    ProtectionCase{"root_read_only", 0444, 1000, 1000, kRoot, true},
                    ProtectionCase{"root_others_file", 0644, 1000, 1000, kRoot, false},
                    ProtectionCase{"group_member", 0664, 1000, 50, kMember, false},
                    ProtectionCase{"group_not_member", 0664, 1000, 50, kStranger, true},
                    ProtectionCase{"others_may_write", 0646, 1000, 50, kStranger, false},
                    ProtectionCase{"others_file", 0644, 1000, 1000, kStranger, true}),
    [](const auto &info) { return info.param.name; });

// Whoever runs it, root included: a write-protected file, through a link too, and a folder
// whose bits take no new file are refused before anything is made, and left as they were.
TEST_F(WriteLayer, WriteProtectedFilesAndFoldersAreRefused) {
  Write("ro", "kept");
  ::chmod(Path("ro").c_str(), 0444);
  fs::create_symlink("ro", Path("to_ro"));
  fs::create_directory(Path("locked"));
  Write("locked/file", "kept");
  ::chmod(Path("locked").c_str(), 0555);
  struct Case {
    std::string path;
    bool write_protected;
    bool temporary_refused;
  };
  for (const Case &c :
       {Case{Path("ro"), true, false}, Case{Path("to_ro"), true, false},
        Case{Path("locked/file"), false, true}, Case{Path("locked/new"), false, false}}) {
    SCOPED_TRACE(c.path);
    AtomicFileWriter out;
    EXPECT_FALSE(out.Open(c.path));
    EXPECT_EQ(out.error(), EACCES);
    EXPECT_EQ(out.failed_stage(), WriteStage::kCreate);
    EXPECT_EQ(out.write_protected(), c.write_protected);
    EXPECT_EQ(out.temporary_refused(), c.temporary_refused);
  }
  EXPECT_EQ(Read(Path("ro")), "kept");
  EXPECT_EQ(Read(Path("locked/file")), "kept");
  EXPECT_EQ(Names(dir_), "locked ro to_ro ");
  EXPECT_EQ(Names(Path("locked")), "file ");
}

TEST_F(WriteLayer, StreamsAreWrittenDirectlyOnlyWhenAsked) {
  AtomicFileWriter out;
  ASSERT_TRUE(out.Open("/dev/null", {.sync = false, .write_streams = true}));
  EXPECT_TRUE(out.writes_directly());
  EXPECT_TRUE(out.Write("x") && out.Commit());
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

  // One of the program's own descriptors is written through a duplicate: a file opened for
  // appending (a shell's ">>") is appended to, not replaced or truncated.
  Write("log", "earlier\n");
  int fd = ::open(Path("log").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  for (std::string name : {"/dev/fd/", "/proc/self/fd/"}) {
    AtomicFileWriter log;
    ASSERT_TRUE(log.Open(name + std::to_string(fd), {.sync = false, .write_streams = true}));
    EXPECT_TRUE(log.writes_directly());
    EXPECT_TRUE(log.Write("more\n") && log.Commit());
  }
  ::close(fd);
  EXPECT_EQ(Read(Path("log")), "earlier\nmore\nmore\n");

  // A FIFO no one reads refuses at once instead of holding the program.
  ::mkfifo(Path("fifo").c_str(), 0644);
  AtomicFileWriter fifo;
  EXPECT_FALSE(fifo.Open(Path("fifo"), {.write_streams = true}));
  EXPECT_EQ(fifo.error(), ENXIO);
}

TEST_F(WriteLayer, AFailedWriteLeavesNoTrace) {
  Write("doc", "old");
  AtomicFileWriter out;
  ASSERT_TRUE(out.Open(Path("doc")));
  {
    io_faults::ScopedFault fault(io_faults::Call::kWrite, 1, ENOSPC);
    out.Write(std::string(1 << 20, 'x'));  // larger than the buffer: written at once
  }
  EXPECT_FALSE(out.Commit());
  EXPECT_EQ(out.error(), ENOSPC);
  EXPECT_EQ(out.failed_stage(), WriteStage::kWrite);
  EXPECT_EQ(Read(Path("doc")), "old");
  EXPECT_EQ(Names(dir_), "doc ");
}

TEST_F(WriteLayer, BackupsReplaceTheOlderOneOnlyWhenCommitted) {
  Write("doc", "current");
  Write("doc.bak", "older");
  {
    FileBackup backup;
    ASSERT_TRUE(backup.Take(Path("doc"), Path("doc.bak"), true));
    EXPECT_FALSE(backup.copied());
    EXPECT_EQ(Read(Path("doc.bak")), "older");  // dropped uncommitted
  }
  EXPECT_EQ(Names(dir_), "doc doc.bak ");

  // Where the file system refuses links, a copy; the document itself never moves.
  {
    FileBackup backup;
    io_faults::ScopedFault no_links(io_faults::Call::kLink, 1, EPERM);
    ASSERT_TRUE(backup.Take(Path("doc"), Path("doc.bak"), true));
    EXPECT_TRUE(backup.copied());
    EXPECT_TRUE(backup.Commit());
  }
  EXPECT_EQ(Read(Path("doc.bak")), "current");
  EXPECT_EQ(Read(Path("doc")), "current");

  // Any other refusal fails, and a folder under the backup name is never replaced.
  {
    FileBackup backup;
    io_faults::ScopedFault broken(io_faults::Call::kLink, 1, EIO);
    EXPECT_FALSE(backup.Take(Path("doc"), Path("doc.bak"), true));
    EXPECT_EQ(backup.error(), EIO);
  }
  fs::create_directory(Path("d.bak"));
  FileBackup onto_folder;
  EXPECT_FALSE(onto_folder.Take(Path("doc"), Path("d.bak"), true));
  EXPECT_EQ(Names(dir_), "d.bak doc doc.bak ");
}

TEST_F(WriteLayer, StrayTemporariesOfOurNamingAreRemoved) {
  for (const char *name :
       {".doc.tbr.Ab12Cd", ".doc.tbr.zzzzzz", "doc.tbr", ".doc.tbr.Ab12C", ".doc.tbr.Ab12Cde",
        ".xdoc.tbr.Ab12Cd", ".doc.tbr.Ab-2Cd", ".doc.bak.Q1w2E3"})
    Write(name, "x");
  fs::create_directory(Path(".doc.tbr.folder"));
  RemoveStrayTemporaries(Path("doc.tbr"));
  EXPECT_EQ(Names(dir_),
            ".doc.bak.Q1w2E3 .doc.tbr.Ab-2Cd .doc.tbr.Ab12C .doc.tbr.Ab12Cde .doc.tbr.folder "
            ".xdoc.tbr.Ab12Cd doc.tbr ");
}

// The readers refuse what is not a regular file without opening it, and a file larger than
// memory before allocating anything.
TEST_F(WriteLayer, ReadersTakeRegularFilesOnly) {
  ::mkfifo(Path("fifo").c_str(), 0644);
  const std::string sparse = Path("sparse");
  int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
  bool have_sparse = fd >= 0 && ::ftruncate(fd, off_t{1} << 40) == 0;  // 1 TiB, no blocks
  if (fd >= 0) ::close(fd);
  struct Case {
    std::string path;
    bool opens;
    int error;
  };
  std::vector<Case> cases{{Path("fifo"), false, EINVAL},
                          {"/dev/zero", false, EINVAL},
                          {dir_.string(), false, EISDIR},
                          {Path("missing"), false, ENOENT}};
  if (have_sparse) cases.push_back({sparse, true, ENOMEM});
  for (const Case &c : cases) {
    FileReader in;
    EXPECT_EQ(in.Open(c.path), c.opens) << c.path;
    if (!c.opens) {
      EXPECT_EQ(in.error(), c.error) << c.path;
    }
    bool opened = !c.opens;
    int error = 0;
    EXPECT_EQ(ReadFileBlock(c.path, &opened, &error), nullptr) << c.path;
    EXPECT_EQ(opened, c.opens) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    std::string whole;
    error = 0;
    EXPECT_FALSE(ReadWholeFile(c.path, whole, &error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

}  // namespace
}  // namespace toburi

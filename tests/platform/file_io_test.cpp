// File output that reports failures, and the writer that replaces a file only when complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/file_size_limit.h"
#include "../support/temp_dir.h"
#include "platform/file_reader.h"
#include "platform/file_writer.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;

// Drives FileWriter, FileReader and AtomicFileWriter against real files and checks both the bytes
// on disk and the errno value kept after a failure. Path() names a file in the fixture's temporary
// folder and Read() fetches what landed there. The failures come from the system itself: a full
// device, a missing folder, a directory opened as a file, and a limit on file size.
class FileIo : public test::TempDir {};

TEST_F(FileIo, WritesAndReadsBack) {
  FileWriter out;
  ASSERT_TRUE(out.Open(Path("a")));
  std::string big(1 << 20, 'x');
  EXPECT_TRUE(out.Write("head"));
  EXPECT_TRUE(out.Write(big));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(Read(Path("a")), "head" + big);

  FileReader in;
  ASSERT_TRUE(in.Open(Path("a")));
  std::string part;
  EXPECT_TRUE(in.ReadInto(part, 4));
  EXPECT_EQ(part, "head");
  EXPECT_EQ(in.remaining(), big.size());
  EXPECT_FALSE(in.ReadInto(part, big.size() + 1));  // more than is left: nothing read
  // The refused read must leave the position where it was, or this read of the exact rest would
  // come up short.
  EXPECT_TRUE(in.ReadInto(part, big.size()));
}

TEST_F(FileIo, ReportsAFullDisk) {
  FileWriter out;
  ASSERT_TRUE(out.Open("/dev/full"));
  // The result is not checked here: so few bytes may still sit in a buffer, and the failure is
  // demanded from Close() at the latest.
  out.Write("data");
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(out.error(), ENOSPC);
}

TEST_F(FileIo, OpenFailuresKeepTheError) {
  FileWriter out;
  EXPECT_FALSE(out.Open(Path("missing/a")));
  EXPECT_EQ(out.error(), ENOENT);
  FileReader in;
  EXPECT_FALSE(in.Open(Path("missing")));
  EXPECT_EQ(in.error(), ENOENT);
  // On Linux a plain read-only open of a directory succeeds, so the error has to come from a
  // further step in the reader.
  EXPECT_FALSE(in.Open(dir_.string()));
  EXPECT_EQ(in.error(), EISDIR);
}

TEST_F(FileIo, AtomicWriterKeepsTheOldFileWhenAWriteFails) {
  std::ofstream(Path("doc")) << "old contents";
  {
    // Writes past the file-size limit fail (EFBIG) as they would on a full disk.
    test::FileSizeLimit limit(1000);
    // Declared after the limit, so it is destroyed while the limit still holds.
    AtomicFileWriter out;
    ASSERT_TRUE(out.Open(Path("doc")));
    out.Write(std::string(5000, 'y'));
    EXPECT_FALSE(out.Commit());
    EXPECT_NE(out.error(), 0);
  }
  EXPECT_EQ(Read(Path("doc")), "old contents");
  // One entry means that only doc is there, with no temporary file left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  AtomicFileWriter out;
  ASSERT_TRUE(out.Open(Path("doc")));
  out.Write("new");
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(Read(Path("doc")), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace toburi

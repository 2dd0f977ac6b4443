// The exports' output: a failed write keeps the old file and names the failure.
#include "exchange/export_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../support/file_size_limit.h"
#include "outline_fixture.h"

namespace toburi {
namespace {

// Every directory entry counts, subfolders included, since nothing filters on type.
std::size_t FilesIn(const std::string &dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir))
    ++n;
  return n;
}

TEST(ExportFile, FailedWriteKeepsTheOldFile) {
  test::TempFolder dir;
  const std::string path = dir.Path("out.txt");
  test::WriteBytes(path, "good old text\r\n");
  {
    test::FileSizeLimit limit(4096);
    ExportFile file;
    ASSERT_TRUE(file.Open(path));
    std::string block(1 << 16, 'x');
    for (int i = 0; i < 8 && file.ok(); ++i)
      file.Write(block);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.message(), "ファイル " + path + " に書き込めません: ディスクがいっぱいです");
  }
  EXPECT_EQ(test::ReadBytes(path), "good old text\r\n");
  EXPECT_EQ(FilesIn(dir.path()), 1u);  // no unfinished file left beside it
}

TEST(ExportFile, ReplacesAndKeepsWhatStandsThere) {
  test::TempFolder dir;
  const std::string path = dir.Path("out.txt");
  test::WriteBytes(path, "old");
  ExportFile file;
  ASSERT_TRUE(file.Open(path));
  file.WriteLine("new");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadBytes(path), "new\r\n");

  // A link is written through, not replaced by a file.
  const std::string target = dir.Path("target.txt");
  const std::string link = dir.Path("link.txt");
  // target.txt does not exist yet, so the link dangles when Open gets it, and the export has to
  // create the file it names.
  std::filesystem::create_symlink(target, link);
  ExportFile through;
  ASSERT_TRUE(through.Open(link));
  through.Write("via link");
  ASSERT_TRUE(through.Commit());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadBytes(target), "via link");
}

// Root too: the mode bits decide, not what the system would let root do.
TEST(ExportFile, WriteProtectedFileIsRefused) {
  test::TempFolder dir;
  const std::string path = dir.Path("kept.txt");
  test::WriteBytes(path, "kept");
  ::chmod(path.c_str(), 0444);
  ExportFile file;
  EXPECT_FALSE(file.Open(path));
  EXPECT_EQ(file.message(), path + " は書き込み禁止です");
  EXPECT_EQ(test::ReadBytes(path), "kept");
}

}  // namespace
}  // namespace toburi

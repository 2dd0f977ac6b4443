// File-name rules.
#include "platform/path_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/temp_dir.h"
#include "platform/io_error.h"

namespace toburi {
namespace {

// Checks the path helpers and the Japanese messages made from errno values. The name rules work on
// strings alone and need no files. SameFile is tried on a real folder with a symbolic link, a hard
// link and a separate file, because identity there cannot be told from the spelling.
TEST(PathRules, BackupName) {
  EXPECT_EQ(path::BackupFileName("/home/u/plan.tbr"), "/home/u/plan.bak");
  // Only the last extension is replaced, so .v2 stays in the name.
  EXPECT_EQ(path::BackupFileName("/home/u/plan.v2.tbr"), "/home/u/plan.v2.bak");
  EXPECT_EQ(path::BackupFileName("/home/u/plan"), "/home/u/plan.bak");
  EXPECT_EQ(path::BackupFileName("d.x/plan"), "d.x/plan.bak");  // the dot is in the folder
  // A closing dot counts as an empty extension, so the result has one dot and not two.
  EXPECT_EQ(path::BackupFileName("plan."), "plan.bak");
}

TEST(PathRules, Parts) {
  EXPECT_EQ(path::Extension("/a.b/c.html"), ".html");
  EXPECT_EQ(path::Extension("/a.b/c"), "");
  // The folder keeps its last slash, so Directory and FileName join back to the whole path:
  // "/a/b/" and "c.txt".
  EXPECT_EQ(path::Directory("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(path::Directory("c.txt"), "");
  EXPECT_EQ(path::FileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(path::ReplaceExtension("/a/b/c.txt", ".htm"), "/a/b/c.htm");
}

TEST(PathRules, SameFileThroughLinksAndSpellings) {
  test::TempFolder folder;
  const std::string doc = folder.path() + "/plan.tbr";
  test::WriteBytes(doc, "x");
  const std::string link = folder.path() + "/link.tbr";
  ASSERT_EQ(::symlink(doc.c_str(), link.c_str()), 0);
  EXPECT_TRUE(path::SameFile(doc, folder.path() + "/./plan.tbr"));
  EXPECT_TRUE(path::SameFile(link, doc));
  ASSERT_EQ(::link(doc.c_str(), (folder.path() + "/hard.tbr").c_str()), 0);
  EXPECT_TRUE(path::SameFile(folder.path() + "/hard.tbr", doc));
  // Holds the same byte as doc, so equal contents must not pass for the same file.
  test::WriteBytes(folder.path() + "/other.tbr", "x");
  EXPECT_FALSE(path::SameFile(doc, folder.path() + "/other.tbr"));
  EXPECT_FALSE(path::SameFile(doc, folder.path() + "/missing.tbr"));
}

TEST(IoError, Messages) {
  EXPECT_EQ(IoErrorMessage(ENOENT), "ファイルが見つかりません");
  EXPECT_EQ(IoErrorMessage(EACCES), "ファイルへのアクセスが拒否されました");
  EXPECT_EQ(IoErrorMessage(ENOSPC), "ディスクがいっぱいです");
  EXPECT_EQ(IoErrorMessage(EMFILE), "オープンしたファイルが多すぎます");
  // An error without a text of its own is shown by its number; EIO is 5 on Linux.
  EXPECT_EQ(IoErrorMessage(EIO), "I/O エラー (5)");
  EXPECT_EQ(FormatMessage("ファイル %s は開けません", "/x"), "ファイル /x は開けません");
}

}  // namespace
}  // namespace toburi

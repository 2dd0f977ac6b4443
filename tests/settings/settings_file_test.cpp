// The settings file on disk: created by the first write, rewritten in place, refused writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"

namespace toburi::settings {
namespace {

using toburi::test::ReadBytes;
using toburi::test::TempFolder;
using toburi::test::WriteBytes;

// The path lies two folders deep and neither exists. Opening and reading must leave the disk
// alone; the first write creates both folders and the file.
TEST(SettingsFile, NoFileGivesDefaultsAndTheFirstWriteMakesFileAndFolders) {
  TempFolder dir;
  const std::string path = dir.Path("config/toburi/toburi.ini");
  {
    SettingsFile file(path);
    EXPECT_EQ(ReadInteger(file, Key::kEditorWrapByte), 80);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(WriteInteger(file, Key::kEditorWrapByte, 100));
    EXPECT_TRUE(WriteText(file, Key::kHtmlExtType, ".htm"));
    EXPECT_TRUE(WriteBoolean(file, Key::kEditorWordWrap, false));
  }
  // WordWrap was written after ExtType but stands beside WrapByte: a new key joins its existing
  // section, and a new section is added at the end.
  EXPECT_EQ(ReadBytes(path),
            "[EDITOR]\r\nWrapByte=100\r\nWordWrap=0\r\n[HTML]\r\nExtType=.htm\r\n");
  SettingsFile again(path);
  EXPECT_EQ(ReadInteger(again, Key::kEditorWrapByte), 100);
  EXPECT_FALSE(ReadBoolean(again, Key::kEditorWordWrap));
}

TEST(SettingsFile, RewritingKeepsCommentsUnknownLinesModeAndLinks) {
  TempFolder dir;
  const std::string real = dir.Path("real.ini");
  const std::string link = dir.Path("toburi.ini");
  // Holds what a rewrite could lose: a comment, a line that is no key, a blank line, a section the
  // program does not use, and spaces around an equals sign.
  const std::string before = "; mine\r\n[TREE]\r\n@@@\r\nDirectEdit=0\r\n\r\n[Other]\r\nx = y\r\n";
  WriteBytes(real, before);
  ::chmod(real.c_str(), 0600);
  // Writing goes through the link, so the change must arrive in real.ini and the link must stay a
  // link. Replacing the path with a new file would break that.
  std::filesystem::create_symlink(real, link);
  SettingsFile file(link);
  EXPECT_TRUE(WriteBoolean(file, Key::kTreeDirectEdit, true));
  EXPECT_TRUE(WriteBoolean(file, Key::kTreeEnableIJKL, false));
  // DirectEdit is changed where it stands. EnableIJKL is new and goes after the last filled line
  // of [TREE], ahead of the blank line that separates the sections.
  EXPECT_EQ(ReadBytes(real),
            "; mine\r\n[TREE]\r\n@@@\r\nDirectEdit=1\r\nEnableIJKL=0\r\n\r\n[Other]\r\nx = y\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A new SettingsFile is made for each read, so a change made to the file between two uses has to
// be seen.
TEST(SettingsFile, EachUseReadsTheFileAfresh) {
  TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  WriteBytes(path, "[TREE]\r\nFontSize=12\r\n");
  EXPECT_EQ(ReadInteger(SettingsFile(path), Key::kTreeFontSize), 12);
  WriteBytes(path, "[TREE]\r\nFontSize=14\r\n");
  EXPECT_EQ(ReadInteger(SettingsFile(path), Key::kTreeFontSize), 14);
}

// Whatever refuses the write, the message names the file and why, and the routine stops at
// that key.
void ExpectRefused(const std::string &path, const std::string &message) {
  // The path must be one that cannot be written. After the first refusal the same object refuses a
  // different key too, and its message stays that of the first failure.
  SettingsFile file(path);
  EXPECT_FALSE(WriteBoolean(file, Key::kFormRestore, true));
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.error_message(), message);
  EXPECT_FALSE(WriteInteger(file, Key::kFormWidth, 800));
  EXPECT_EQ(file.error_message(), message);
}

std::string CannotCreate(const std::string &path, const char *reason) {
  return "ファイル " + path + " を作成できません: " + reason;
}
const char kUnreadableKept[] = " に書き込めません: 読み込めないファイルは置き換えません";

TEST(SettingsFile, AWriteUnderAPlainFileIsRefused) {
  TempFolder dir;
  WriteBytes(dir.Path("plain"), "x");
  // A plain file stands where a folder is needed, so the settings file cannot be created below it.
  ExpectRefused(dir.Path("plain/toburi.ini"),
                CannotCreate(dir.Path("plain/toburi.ini"), "ファイルが見つかりません"));
}

TEST(SettingsFile, AFolderInPlaceOfTheFileReadsAsNoFileAndRefusesWrites) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path("toburi.ini"));
  // Reading does not report the folder as an error; it gives the default, as for an absent file.
  EXPECT_EQ(ReadText(SettingsFile(dir.Path("toburi.ini")), Key::kHtmlExtType), ".html");
  ExpectRefused(dir.Path("toburi.ini"), "ファイル " + dir.Path("toburi.ini") + kUnreadableKept);
}

// By the mode bits, as every writer judges them: root too.
TEST(SettingsFile, AReadOnlyFileOrFolderRefusesTheWriteAndStaysAsItWas) {
  TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  WriteBytes(path, "[Form]\r\nRestore=0\r\n");
  ::chmod(path.c_str(), 0444);
  ExpectRefused(path, path + " は書き込み禁止です");
  EXPECT_EQ(ReadBytes(path), "[Form]\r\nRestore=0\r\n");
  ::chmod(path.c_str(), 0644);
  ::chmod(dir.Path("").c_str(), 0555);
  // A new file needs write permission on the folder, which 0555 withholds, so this is refused as a
  // creation and not as a write-protected file.
  ExpectRefused(dir.Path("new.ini"),
                CannotCreate(dir.Path("new.ini"), "ファイルへのアクセスが拒否されました"));
  // The file itself is writable: it is rewritten where it is.
  SettingsFile file(path);
  EXPECT_TRUE(WriteBoolean(file, Key::kFormRestore, true));
  EXPECT_EQ(ReadBytes(path), "[Form]\r\nRestore=1\r\n");
}

TEST(SettingsFile, AFileThatCannotBeReadIsNotOverwritten) {
  // Root can read a file whatever its mode, so the unreadable state this test needs cannot be set
  // up.
  if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
  TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  WriteBytes(path, "[Form]\r\nRestore=0\r\n");
  ::chmod(path.c_str(), 0200);
  EXPECT_TRUE(ReadBoolean(SettingsFile(path), Key::kFormRestore));  // no file: the default
  // Mode 0200 would permit the write, but the contents could not be read and so could not be
  // preserved; the write is refused instead.
  ExpectRefused(path, "ファイル " + path + kUnreadableKept);
  ::chmod(path.c_str(), 0600);
  // The mode was widened first so that the test itself can read the file and find it unchanged.
  EXPECT_EQ(ReadBytes(path), "[Form]\r\nRestore=0\r\n");
}

TEST(SettingsFile, AnEmptyPathReadsDefaultsAndRefusesWrites) {
  // With no path there is nowhere to write, yet reading still gives the default 10, and the
  // refusal carries some message.
  SettingsFile file("");
  EXPECT_EQ(ReadInteger(file, Key::kTreeFontSize), 10);
  EXPECT_FALSE(WriteInteger(file, Key::kTreeFontSize, 12));
  EXPECT_FALSE(file.error_message().empty());
}

}  // namespace
}  // namespace toburi::settings

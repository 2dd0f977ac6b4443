// toburi-cli dump and resave, end to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <functional>

#include "../support/cli_runner.h"
#include "../support/file_size_limit.h"
#include "document/document_file.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::RunCli;

// Runs the command line program on files in a temporary directory and compares its exit status,
// its error text and the files it leaves. A test prepares input with Write, sends a command
// through Run, which hands RunCli the arguments and the fixture's directory, and reads results
// back with Read. Messages are compared as whole strings, so one changed word or line end in the
// program's output fails a test.
class Cli : public test::TempDir {
 protected:
  test::CliResult Run(const std::vector<std::string> &args) { return RunCli(args, dir_.string()); }
};

TEST_F(Cli, DumpPrintsEveryItemAndEscapesBytes) {
  // Five tree lines need five bodies in the same order: the title, its unnamed child and the
  // folders. In the child's body 0x82 is followed by a blank, so it cannot pair up as a two-byte
  // character.
  std::string file =
      Write("d.tbr", test::FileBytes("Doc\\\r\n\t\r\n" + test::FolderLines(),
                                     {"", "a\t\x80\r\n\r\n\x82 x\xa0\r\n", "w\r\n", "", ""}));
  test::CliResult r = Run({"dump", file});
  EXPECT_EQ(r.status, 0) << r.err;
  // Number, level and title come first, then the body lines behind a bar. The title's single
  // backslash prints as two, which keeps a real backslash apart from an escape such as \x80. The
  // tab stays raw.
  EXPECT_EQ(r.out,
            "0 0 Doc\\\\\n"
            "1 1 \n  |a\t\\x80\n  |\n  |\\x82 x\\xA0\n"
            "2 0 作業フォルダ\n  |w\n"
            "3 0 ゴミ箱\n"
            "4 0 クリップ\n"
            "items: 5\n");
}

// Status 1 is a command that failed with a message; status 2 is a command line that was not
// accepted.
TEST_F(Cli, FailuresAndUsage) {
  test::CliResult missing = Run({"dump", "no/such.tbr"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "ファイル no/such.tbr は開けません\n");
  EXPECT_EQ(missing.out, "");

  std::string newer = Write("new.tbr", test::FileBytes("M\r\n", {""}, 20000));
  test::CliResult refused = Run({"resave", newer, Path("out.tbr")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "このバージョンではこのファイルは開けません。\n");
  EXPECT_FALSE(std::filesystem::exists(Path("out.tbr")));

  EXPECT_EQ(Run({}).status, 2);
  EXPECT_EQ(Run({"dump"}).status, 2);
  EXPECT_EQ(Run({"frobnicate"}).status, 2);
  // This file would fail by itself with status 1, so status 2 shows that the unknown option is
  // refused before the file counts.
  EXPECT_EQ(Run({"dump", "--bogus", newer}).status, 2);
}

TEST_F(Cli, ResaveWritesTheSameBytesAndKeepsABackup) {
  Document doc;
  Forest &f = doc.forest();
  test::AddOutline(f, doc.MainTitleItem(), {"第一章", "  節", "    項", "第二章"});
  test::AddOutline(f, doc.TrashItem(), {"捨てた"});
  // Item 0 is the main title, so 2 is the indented line below the first chapter. The empty line
  // and the leading tab in its body must both survive the round trip.
  f.ItemAt(2)->body().SetLines(std::vector<std::string>{test::Sj("本文です。"), "", "\tend"});
  doc.file_name = Path("in.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  std::string original = Read(doc.file_name);

  Write("out.tbr", "older");
  test::CliResult r = Run({"resave", doc.file_name, Path("out.tbr")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read(Path("out.tbr")), original);
  EXPECT_EQ(Read(Path("out.bak")), "older");
}

namespace fs = std::filesystem;

// Sets or clears a file's immutable flag; false where that is not allowed (not root).
bool SetImmutable(const std::string &path, bool on) {
  // Reading is enough for the flag calls, and an immutable file can still be opened this way,
  // which clearing the flag depends on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first so that only the immutable bit changes. If that fails, the &&
  // below skips the second call and no made-up flags are written.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Keeps the permission, set-id and sticky bits and drops the file type. A failed stat gives 0, so
// a missing file cannot pass for mode 0640.
mode_t ModeOf(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Saving onto whatever stands at the name: only a regular file is replaced (a link is saved
// through); anything else is refused with the create error and left as it was, and so is the
// older backup.
TEST_F(Cli, SaveTargetsThatAreNotPlainFiles) {
  std::string doc =
      Write("doc.tbr", test::FileBytes("New\r\n" + test::FolderLines(), {"", "", "", ""}));
  const std::string saved = Read(doc);
  const std::string out = Path("out.tbr");
  struct Case {
    const char *name;
    std::function<bool()> setup;  // false: cannot be set up here
    int status;
    std::string err;
    std::function<void()> check;
  };
  const std::string cannot_create = "ファイル " + out + " を作成できません: 不正なファイル名です\n";
  const std::string cannot_place =
      "ファイル " + out + " に書き込めません: ファイルへのアクセスが拒否されました\n";
  const std::string no_backup = "バックアップファイルの作成ができませんでした。\n";
  auto older_backup_kept = [&] { EXPECT_EQ(Read(Path("out.bak")), "older"); };
  const Case cases[] = {
      {"folder",
       [&] { return fs::create_directory(out) && (Write("out.tbr/inside", "kept"), true); }, 1,
       cannot_create,
       [&] {
         EXPECT_EQ(Read(Path("out.tbr/inside")), "kept");
         older_backup_kept();
       }},
      {"fifo", [&] { return ::mkfifo(out.c_str(), 0644) == 0; }, 1, cannot_create,
       [&] {
         EXPECT_EQ(fs::status(out).type(), fs::file_type::fifo);
         older_backup_kept();
       }},
      {"immutable file", [&] { return (Write("out.tbr", "old"), SetImmutable(out, true)); }, 1,
       cannot_place,
       [&] {
         // The flag has to go before the next round, whose remove_all could not delete an
         // immutable file.
         SetImmutable(out, false);
         EXPECT_EQ(Read(out), "old");
       }},
      {"symbolic link",
       [&] {
         // The link's target is a relative name, resolved from the link's own directory. The
         // backup is expected beside the target, not beside the link.
         Write("target.tbr", "old");
         fs::create_symlink("target.tbr", out);
         return true;
       },
       0, "",
       [&] {
         EXPECT_TRUE(fs::is_symlink(out));
         EXPECT_EQ(Read(Path("target.tbr")), saved);
         EXPECT_EQ(Read(Path("target.bak")), "old");
         older_backup_kept();  // out.bak belongs to no file now
       }},
      {"file of mode 0640",
       [&] { return (Write("out.tbr", "old"), ::chmod(out.c_str(), 0640) == 0); }, 0, "",
       [&] {
         EXPECT_EQ(ModeOf(out), 0640u);
         EXPECT_EQ(Read(Path("out.bak")), "old");
       }},
      {"backup name a folder",
       [&] {
         // The loop has just written out.bak as a file, and no folder can be created while that
         // name is taken.
         fs::remove(Path("out.bak"));
         Write("out.tbr", "old");
         return fs::create_directory(Path("out.bak"));
       },
       1, no_backup, [&] { EXPECT_EQ(Read(out), "old"); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from doc.tbr alone, so no case depends on what the one before it left.
    for (const auto &entry : fs::directory_iterator(dir_))
      if (entry.path() != doc) fs::remove_all(entry.path());
    Write("out.bak", "older");
    if (!c.setup()) {
      // GTEST_SKIP would leave the whole test, so the case is only reported and the loop goes on.
      std::printf("skipped: %s (not possible here)\n", c.name);
      continue;
    }
    test::CliResult r = Run({"resave", doc, out});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    c.check();
    for (const auto &entry : fs::directory_iterator(dir_))  // no temporary file left
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// Inputs that are not regular files, or larger than memory, are refused at once: nothing
// blocks, nothing grows without bound, nothing aborts.
TEST_F(Cli, InputsThatCannotBeRead) {
  ::mkfifo(Path("fifo").c_str(), 0644);
  fs::create_directory(Path("folder"));
  struct Input {
    std::string path;
    std::string load_message;
    std::string reason;  // of the import's message
  };
  std::vector<Input> inputs{
      {Path("fifo"), "ファイル " + Path("fifo") + " は開けません\n", "不正なファイル名です"},
      {"/dev/zero", "ファイル /dev/zero は開けません\n", "不正なファイル名です"},
      {Path("folder"), "ファイル " + Path("folder") + " は開けません\n", "不正なファイル名です"}};
  // A sparse file of a terabyte, where the file system allows one.
  int fd = ::open(Path("huge.tbr").c_str(), O_WRONLY | O_CREAT, 0644);
  // 1 << 40 is 1,099,511,627,776 bytes; off_t{1} keeps the shift from being done in int. The case
  // is added only if the file could be stretched to that size.
  if (fd >= 0 && ::ftruncate(fd, off_t{1} << 40) == 0)
    inputs.push_back({Path("huge.tbr"),
                      "メモリが足りないため、ファイル " + Path("huge.tbr") + " を読み込めません\n",
                      "メモリが足りません"});
  if (fd >= 0) ::close(fd);
  for (const auto &[path, message, reason] : inputs) {
    SCOPED_TRACE(path);
    test::CliResult dump = Run({"dump", path});
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err, message);
    test::CliResult import = Run({"import", path, Path("out.tbr")});
    EXPECT_EQ(import.status, 1);
    EXPECT_EQ(import.err,
              "インポートに失敗しました。ファイル " + path + " を読み込めません: " + reason + "\n");
    // The output name is the same for all inputs, which works because none of them may create it.
    EXPECT_FALSE(fs::exists(Path("out.tbr")));
  }
}

// Every command that writes a file, on a full disk: exit 1 with the message, and the earlier
// file and its backup as they were.
TEST_F(Cli, AFullDiskKeepsEveryEarlierFile) {
  Document doc;
  doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
  // 3000 lines of nine characters are at least 27,000 bytes, well past the 16,384 allowed below,
  // so the output cannot fit by chance.
  doc.MainTitleItem()->child(0)->body().SetLines(
      std::vector<std::string>(3000, test::Sj("長い本文の行です。")));
  doc.file_name = Path("big.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  std::string text(2000, 'x');
  for (int i = 0; i < 20; ++i)
    text += "\r\n." + std::to_string(i) + "\r\n" + std::string(2000, 'y');
  Write("big.txt", text);
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  auto full = [&](const std::string &name) {
    return "ファイル " + Path(name) + " に書き込めません: ディスクがいっぱいです\n";
  };
  const Case cases[] = {
      {{"resave", doc.file_name, Path("out.tbr")}, Path("out.tbr"), full("out.tbr")},
      {{"import", Path("big.txt"), Path("out.tbr")},
       Path("out.tbr"),
       "階層なしデータがありましたので、作業フォルダに追加しました\n" + full("out.tbr")},
      {{"export-text", doc.file_name, Path("out.txt")}, Path("out.txt"), full("out.txt")},
      {{"print-pdf", doc.file_name, Path("out.pdf")}, Path("out.pdf"), full("out.pdf")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args[0]);
    Write(fs::path(c.out).filename(), "earlier");
    Write("out.bak", "older");
    test::CliResult r;
    {
      // 16 << 10 is 16,384 bytes. The inner block ends the limit before the checks and before the
      // next round writes its own files.
      test::FileSizeLimit limit(16 << 10);
      r = Run(c.args);
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(Read(c.out), "earlier");
    // The earlier backup must survive too, so a save may not give it up before the new file has
    // been written in full.
    EXPECT_EQ(Read(Path("out.bak")), "older");
  }
  for (const auto &entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

}  // namespace
}  // namespace toburi

// Every toburi-cli command that writes a file, on every kind of target a user may name by
// mistake: the file it reads from (by any spelling), a write-protected file, no name at all, a
// device and a FIFO. Nothing the user did not mean is replaced, and each refusal says which
// file and why. Then the temporary files of writes killed midway, which the next write of the
// same name clears (but never one a live writer holds).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/cli_runner.h"
#include "../support/temp_dir.h"
#include "document/document_file.h"
#include "platform/file_writer.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;

constexpr char kIsInput[] = "出力先が文書ファイルと同じです\n";
constexpr char kBadName[] = "不正なファイル名です";

// How a command treats its output: as a save of the document (which may be the file it was
// read from), as an export (which a FIFO or device takes), or as the HTML export (whose name
// only says where its files go).
enum class Kind { kSave, kImport, kExport, kHtml };

struct Command {
  const char *name;
  Kind kind;
  std::function<std::vector<std::string>(const std::string &out)> args;
  std::string input;  // the file the output must never replace
};

class WriteTargets : public test::TempDir {
 protected:
  void SetUp() override {
    Document doc;
    Item *a = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
    a->body().SetLines(std::vector<std::string>{"body of A"});
    doc.file_name = doc_;
    ASSERT_TRUE(WriteDocument(doc).ok());
    // The HTML export's index would be the document itself when it is named like a page.
    fs::copy_file(doc_, page_doc_);
    Write("in.txt", ".T\r\nbody\r\n");
  }

  std::vector<Command> Commands() const {
    const std::string doc = doc_, text = text_, page = page_doc_;
    return {
        {"resave", Kind::kSave,
         [=](auto out) {
           return Args({"resave", doc, out});
         },
         doc},
        {"replace", Kind::kSave,
         [=](auto out) {
           return Args({"replace", doc, "A", "B", out});
         },
         doc},
        {"import", Kind::kImport,
         [=](auto out) {
           return Args({"import", text, out});
         },
         text},
        {"import --under", Kind::kImport,
         [=](auto out) {
           return Args({"import", "--under", "0", doc, text, out});
         },
         text},
        {"export-text", Kind::kExport,
         [=](auto out) {
           return Args({"export-text", doc, out});
         },
         doc},
        {"tree-index", Kind::kExport,
         [=](auto out) {
           return Args({"tree-index", doc, out});
         },
         doc},
        {"print-pdf", Kind::kExport,
         [=](auto out) {
           return Args({"print-pdf", doc, out});
         },
         doc},
        {"export-html", Kind::kHtml,
         [=](auto out) {
           return Args({"export-html", page, out});
         },
         page},
    };
  }

  static std::vector<std::string> Args(std::vector<std::string> args) { return args; }

  test::CliResult Run(const Command &c, const std::string &out) const {
    return test::RunCli(c.args(out), scratch_.path());
  }

  const std::string doc_ = Path("doc.tbr");
  const std::string page_doc_ = Path("page.html");
  const std::string text_ = Path("in.txt");
  test::TempFolder scratch_;  // the commands' output, apart from the folder under test
};

// The file read from, by each spelling: the same path, a detour through "..", a symbolic link
// and a hard link. A save over its own document is what Save does; anything else is refused
// and the file stays as it was.
TEST_F(WriteTargets, TheInputIsNeverTheOutput) {
  fs::create_directory(Path("sub"));
  for (const Command &c : Commands()) {
    SCOPED_TRACE(c.name);
    const std::string name = fs::path(c.input).filename();
    const std::string ext = fs::path(c.input).extension();  // the HTML index keeps it
    const std::string link = Path("link" + ext), hard = Path("hard" + ext);
    fs::remove(link);
    fs::remove(hard);
    fs::create_symlink(name, link);
    fs::create_hard_link(c.input, hard);
    for (const std::string &out : {c.input, Path("sub/../" + name), link, hard}) {
      SCOPED_TRACE(out);
      const std::string before = Read(c.input);
      test::CliResult r = Run(c, out);
      if (c.kind == Kind::kSave) {
        EXPECT_EQ(r.status, 0) << r.err;
        continue;
      }
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, kIsInput);
      EXPECT_EQ(Read(c.input), before);
    }
  }
}

// A file whose mode gives no write is refused by every writer, whoever runs it (root too).
TEST_F(WriteTargets, AWriteProtectedFileIsKept) {
  for (const Command &c : Commands()) {
    SCOPED_TRACE(c.name);
    const std::string out = Path(c.kind == Kind::kHtml ? "out.html" : "out.file");
    fs::remove(out);
    Write(fs::path(out).filename(), "kept");
    ::chmod(out.c_str(), 0444);
    test::CliResult r = Run(c, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, out + " は書き込み禁止です\n");
    EXPECT_EQ(Read(out), "kept");
  }
}

// An earlier export in a folder, one of its pages made read-only: the next export is refused
// before its first file, and the folder keeps the earlier export byte for byte, not a mix of
// new pages before the refused one and old ones after it.
TEST_F(WriteTargets, AWriteProtectedPageKeepsTheEarlierExport) {
  auto save = [&](const std::string &body) {
    Document doc;
    for (const char *title : {"A", "B", "C"}) {
      Item *item = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>(title));
      item->body().SetLines(std::vector<std::string>{body + " " + title});
    }
    doc.file_name = Path("three.tbr");
    ASSERT_TRUE(WriteDocument(doc).ok());
  };
  fs::create_directory(Path("wp"));
  const std::string out = Path("wp/ro.html");
  save("earlier");
  ASSERT_EQ(test::RunCli({"export-html", Path("three.tbr"), out}, scratch_.path()).status, 0);
  save("later");
  ::chmod(Path("wp/ro1.html").c_str(), 0444);
  const auto before = test::FolderFiles(Path("wp"));
  ASSERT_EQ(before.size(), 4u);  // the index and three pages

  test::CliResult r = test::RunCli({"export-html", Path("three.tbr"), out}, scratch_.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Path("wp/ro1.html") + " は書き込み禁止です\n");
  EXPECT_EQ(test::FolderFiles(Path("wp")), before);
}

// No name, a device, a FIFO no one reads: written only where the command writes streams.
TEST_F(WriteTargets, NamesThatAreNoFile) {
  ::mkfifo(Path("fifo").c_str(), 0644);
  struct Target {
    std::string path;
    std::function<std::string(Kind)> err;  // "" when written
  };
  auto cannot_create = [](const std::string &path, const std::string &reason) {
    return "ファイル " + path + " を作成できません: " + reason + "\n";
  };
  const Target targets[] = {
      {"", [](Kind) { return std::string(kBadName) + "\n"; }},
      {"/dev/null",
       [&](Kind k) { return k == Kind::kExport ? "" : cannot_create("/dev/null", kBadName); }},
      {Path("fifo"),
       [&](Kind k) {
         return cannot_create(Path("fifo"), k == Kind::kExport
                                                ? "パイプを読み出すプログラムがありません"
                                                : kBadName);
       }},
  };
  // The commands run in a folder of their own, where an empty name would have put its file.
  const fs::path started_in = fs::current_path();
  fs::current_path(scratch_.path());
  for (const Command &c : Commands()) {
    for (const Target &t : targets) {
      SCOPED_TRACE(std::string(c.name) + " " + t.path);
      test::CliResult r = Run(c, t.path);
      const std::string err = t.err(c.kind);
      EXPECT_EQ(r.status, err.empty() ? 0 : 1);
      EXPECT_EQ(r.err, err);
    }
  }
  fs::current_path(started_in);
  // Nothing was made anywhere: not beside the device, not in the folder the commands ran in.
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  for (const char *beside : {"/dev/null.html", "/dev/null0.html"}) {
    std::error_code ignored;
    EXPECT_FALSE(fs::remove(beside, ignored)) << beside;  // and gone, for the next run
  }
  EXPECT_EQ(fs::status(Path("fifo")).type(), fs::file_type::fifo);
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(scratch_.path()))
    names.push_back(entry.path().filename());
  EXPECT_TRUE(names.empty()) << names.front();
}

// A child that starts a temporary file for target and is killed before it ends, as a write
// killed midway leaves one. Its name.
std::string KilledWriterTemporary(const std::string &target) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    PendingFile pending;
    pending.Create(target);
    const std::string &name = pending.temp_path();
    if (::write(pipe_fds[1], name.data(), name.size()) < 0) ::_exit(1);
    ::close(pipe_fds[1]);
    ::raise(SIGKILL);
  }
  ::close(pipe_fds[1]);
  char buffer[4096];
  const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
  ::close(pipe_fds[0]);
  test::WaitForExit(pid);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// What killed writes left beside a target goes with the next write of that name, whatever the
// command; a temporary file that a live writer holds, and those of other names, stay.
TEST_F(WriteTargets, TheNextWriteClearsWhatKilledWritesLeft) {
  for (const Command &c : Commands()) {
    SCOPED_TRACE(c.name);
    const bool html = c.kind == Kind::kHtml;
    const std::string out = Path(html ? "site.html" : "out.file");
    std::vector<std::string> dead{KilledWriterTemporary(out), KilledWriterTemporary(out)};
    if (html) {
      dead.push_back(KilledWriterTemporary(Path("site0.html")));
      dead.push_back(KilledWriterTemporary(Path("site12.html")));
    }
    PendingFile live;
    ASSERT_GE(live.Create(out), 0);
    const std::string other = KilledWriterTemporary(Path(html ? "sitex.html" : "other.file"));

    test::CliResult r = Run(c, out);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string &stray : dead)
      EXPECT_FALSE(fs::exists(stray)) << stray;
    EXPECT_TRUE(fs::exists(live.temp_path()));
    EXPECT_TRUE(fs::exists(other));
    live.Abandon();
    fs::remove(other);
  }
}

}  // namespace
}  // namespace toburi

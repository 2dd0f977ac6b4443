// toburi-cli export-text, tree-index, export-html and import, end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "exchange/html_export.h"
#include "outline_fixture.h"

namespace toburi {
namespace {

using test::CrLfText;
using test::RunCli;

// Checks the command-line tool by its exit status, its messages and the bytes it leaves on disk.
// Every test starts from a fresh sample document saved in its own temporary folder, runs commands
// on it and compares the results with the expected texts below or with a dump of the outline.
// Status 1 marks a run that failed on a file, status 2 arguments that were not accepted. Imports
// are judged through a second command, dump, so they also prove that the written document loads
// again.
class ExchangeCli : public testing::Test {
 protected:
  void SetUp() override {
    Document doc;
    test::BuildMainDocument(doc, test::PlanRows());
    // The extra item sits in the work folder, outside the main title's tree. It shows which
    // outputs cover the whole forest: it turns up in kTreeIndex but in none of the text exports.
    doc.forest().Append(doc.WorkFolderItem(), std::make_unique<Item>(test::Sjis("メモ")));
    test::SaveDocument(doc, doc_);
  }

  // Runs export-text with options and returns the file written.
  std::string ExportText(std::vector<std::string> options) {
    // Both paths go behind the options and the command name is then put in front, giving
    // export-text, options, document, output. Each call writes the same out_, so a later export
    // replaces an earlier one.
    options.push_back(doc_);
    options.push_back(out_);
    options.insert(options.begin(), "export-text");
    test::CliResult run = RunCli(options, dir_.path());
    // A failed run is reported with its message but does not stop the helper, which still returns
    // whatever out_ holds.
    EXPECT_EQ(run.status, 0) << run.err;
    return test::ReadBytes(out_);
  }

  std::string DumpOf(const std::string &path) { return RunCli({"dump", path}, dir_.path()).out; }

  // dir_ must stay declared before doc_ and out_, because their initializers call it and members
  // are built in declaration order.
  test::TempFolder dir_;
  std::string doc_ = dir_.Path("plan.tbr");
  std::string out_ = dir_.Path("out.txt");
};

// 現状 has no body, so its title and the blank line after it are followed by one more blank line.
// The main title stands in brackets and takes no number.
const std::string kPlain =
    CrLfText({"【企画書】", "", "概要です。", "", "1. 背景", "", "市場が伸びている。", "",
              "1.1. 現状", "", "", "2. 目標", "", "売上を二倍にする。", ""});
// The dots give the level plus one: 企画書 at level 0 has one, 背景 at level 1 two and 現状 at level 2
// three.
const std::string kHierarchical =
    CrLfText({".【企画書】", "概要です。", "", "..背景", "市場が伸びている。", "", "...現状", "",
              "..目標", "売上を二倍にする。", ""});
// A row holds 10 columns, indent included, and a double-byte character takes two. At level 0 the
// indent is 2, so 概要です fills 2 + 8 columns and 。 moves to the next row. At level 1 the indent is
// 4, which leaves room for three characters, as in 市場が.
const std::string kFormatted10 =
    CrLfText({"【企画書】", "",           "  概要です", "  。",       "",           "背景", "",
              "    市場が", "    伸びて", "    いる。", "",           "現状",       "",     "",
              "目標",       "",           "    売上を", "    二倍に", "    する。", ""});
// The mark follows the level: ■ for roots, ◎ below them and ○ one deeper. All four roots are
// listed, unlike in the text forms.
const std::string kTreeIndex =
    CrLfText({" ┌ ■企画書", " │  ├ ◎背景", " │  │  └ ○現状", " │  └ ◎目標", " ├ ■作業フォルダ",
              " │  └ ◎メモ", " ├ ■ゴミ箱", " └ ■クリップ"});

TEST_F(ExchangeCli, ExportTextFollowsTheDialogsRules) {
  EXPECT_EQ(ExportText({}), kPlain);
  // Without titles the numbers go too, and the empty body of 現状 still leaves its blank line.
  EXPECT_EQ(ExportText({"--no-titles"}),
            CrLfText({"概要です。", "", "市場が伸びている。", "", "", "売上を二倍にする。", ""}));
  EXPECT_EQ(ExportText({"--mode", "hierarchical"}), kHierarchical);
  // The hierarchical form needs its title lines to carry the levels, so --no-titles changes
  // nothing here. The line also covers the spelling with an equals sign.
  EXPECT_EQ(ExportText({"--mode=hierarchical", "--no-titles"}), kHierarchical);
  EXPECT_EQ(ExportText({"--mode", "formatted", "--width", "10", "--no-numbers"}), kFormatted10);
  // A width below the minimum of 10 is raised to it, so 3 gives the same rows as 10.
  EXPECT_EQ(ExportText({"--mode", "formatted", "--width", "3", "--no-numbers"}), kFormatted10);
  EXPECT_EQ(ExportText({"--mode", "formatted", "--no-indent", "--width", "500"}), kPlain);
  // Leaving out the bodies turns the export into the tree index, even when a mode is named.
  EXPECT_EQ(ExportText({"--no-bodies", "--mode", "hierarchical"}), kTreeIndex);
}

TEST_F(ExchangeCli, TreeIndexAndHtml) {
  ASSERT_EQ(RunCli({"tree-index", doc_, out_}, dir_.path()).status, 0);
  EXPECT_EQ(test::ReadBytes(out_), kTreeIndex);

  // The worked example's files, as the export core writes them.
  ASSERT_EQ(RunCli({"export-html", doc_, dir_.Path("site.txt")}, dir_.path()).status, 0);
  Document doc;
  // The same document is exported by direct call under the same base name in another folder. The
  // names must agree because the index links to its pages by name and the files are compared byte
  // for byte.
  ASSERT_TRUE(LoadDocument(doc, doc_).ok());
  test::TempFolder core;
  ASSERT_TRUE(ExportHtml(doc, core.Path("site.html")).outcome.ok());
  for (const char *name : {"site.html", "site0.html", "site1.html", "site2.html"})
    EXPECT_EQ(test::ReadBytes(dir_.Path(name)), test::ReadBytes(core.Path(name))) << name;
  // Page 2 is the last one, so an extra page would be noticed here.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("site3.html")));
  // The output name has no extension this time. The one given by --ext must reach both the index
  // file's name and the links inside it.
  ASSERT_EQ(RunCli({"export-html", "--ext", ".htm", doc_, dir_.Path("site")}, dir_.path()).status,
            0);
  EXPECT_NE(test::ReadBytes(dir_.Path("site.htm")).find("<A HREF=\"site2.htm\">"),
            std::string::npos);
}

// No output ever replaces the document it is made from, however the path names it.
TEST_F(ExchangeCli, OutputsNeverReplaceTheDocument) {
  namespace fs = std::filesystem;
  // The bytes are taken before any command runs. The two copies made below hold the same bytes, so
  // one reference serves for all three documents.
  const std::string doc_bytes = test::ReadBytes(doc_);
  // The relative target is resolved from the link's own folder, so it names doc_.
  fs::create_symlink("plan.tbr", dir_.Path("link.txt"));
  // A hard link has a path of its own that resolves to nothing else, so only the identity of the
  // file shows that it is the document.
  fs::create_hard_link(doc_, dir_.Path("hard.txt"));
  fs::create_directory(dir_.Path("sub"));
  // A document whose name is what an HTML export writes: as the index, and as page 0.
  const std::string page_doc = dir_.Path("D0.html"), index_doc = dir_.Path("D.html");
  fs::copy_file(doc_, page_doc);
  fs::copy_file(doc_, index_doc);
  // The last argument is the output in each row. With D0.html as the document and D.html as the
  // index, the clash is not with the path given but with page 0, whose name is derived from it.
  const std::vector<std::vector<std::string>> commands{
      {"export-text", doc_, doc_},
      {"export-text", "--no-bodies", doc_, doc_},
      {"export-text", "--mode", "hierarchical", doc_, dir_.Path("link.txt")},
      {"tree-index", doc_, doc_},
      {"tree-index", doc_, dir_.Path("link.txt")},
      {"tree-index", doc_, dir_.Path("hard.txt")},
      {"tree-index", doc_, dir_.Path("sub/../plan.tbr")},
      {"export-html", index_doc, index_doc},
      {"export-html", page_doc, index_doc},
      {"print-pdf", doc_, dir_.Path("link.txt")},
  };
  // The number of entries is taken after the links and copies exist. It must not change, so a
  // refused command leaves neither a page nor a temporary file behind.
  const std::size_t files = std::distance(fs::directory_iterator(dir_.path()), {});
  for (const auto &args : commands) {
    SCOPED_TRACE(args[0] + " " + args[args.size() - 1]);
    test::CliResult run = RunCli(args, dir_.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "出力先が文書ファイルと同じです\n");
    for (const std::string &path : {doc_, page_doc, index_doc})
      EXPECT_EQ(test::ReadBytes(path), doc_bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), files);
  }
}

// A folder that takes no new file: the export is refused naming the folder, and the earlier
// file, which could be written in place, is left as it was.
TEST_F(ExchangeCli, AFolderThatTakesNoNewFileIsNamed) {
  namespace fs = std::filesystem;
  const std::string folder = dir_.Path("closed");
  fs::create_directory(folder);
  test::WriteBytes(folder + "/out.txt", "earlier");
  // The folder's mode decides, for root as well.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  test::CliResult run = RunCli({"export-text", doc_, folder + "/out.txt"}, dir_.path());
  // Write permission returns before the checks, since the entries of a folder without it cannot be
  // removed afterwards.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(run.status, 1);
  // The message speaks of a temporary file because the export first writes one beside its target.
  EXPECT_EQ(run.err, "フォルダ " + folder + " に一時ファイルを作成できません\n");
  EXPECT_EQ(test::ReadBytes(folder + "/out.txt"), "earlier");
}

TEST_F(ExchangeCli, FailuresAndUsage) {
  test::CliResult run = RunCli({"export-text", doc_, dir_.Path("none/out.txt")}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイル " + dir_.Path("none/out.txt") +
                         " を作成できません: ファイルが見つかりません\n");
  // An existing folder given as the output fails as an invalid file name, not as a missing file.
  run = RunCli({"tree-index", doc_, dir_.path()}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイル " + dir_.path() + " を作成できません: 不正なファイル名です\n");
  EXPECT_EQ(RunCli({"export-text", "--mode", "fancy", doc_, out_}, dir_.path()).status, 2);
  EXPECT_EQ(RunCli({"export-html", "--ext", ".txt", doc_, out_}, dir_.path()).status, 2);
  // The sample has no item 99. out_ does not exist here either, and a missing text file would give
  // status 1, so status 2 shows that the item number is refused first.
  EXPECT_EQ(RunCli({"import", "--under", "99", doc_, out_, out_}, dir_.path()).status, 2);
  EXPECT_EQ(
      RunCli({"import", "--under", "1", "--after", "1", doc_, out_, out_}, dir_.path()).status, 2);
}

// The first line comes before any dotted title and so belongs to no item. It is what the notice
// about data without a level refers to.
const std::string kPlanImport =
    CrLfText({"まえがき", ".企画書", "概要です。", "..背景", "市場が伸びている。", "...現状",
              "..目標", "売上を二倍にする。"});

TEST_F(ExchangeCli, ImportAsNewDocument) {
  test::WriteBytes(dir_.Path("in.txt"), kPlanImport);
  std::string out = dir_.Path("new.tbr");
  test::CliResult run = RunCli({"import", dir_.Path("in.txt"), out}, dir_.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "階層なしデータがありましたので、作業フォルダに追加しました\n");
  // A dump line gives the item's position in the outline, its level and its title, with body lines
  // after a bar. The line without a level became the body of a new item in the work folder.
  EXPECT_EQ(DumpOf(out),
            "0 0 企画書\n  |概要です。\n1 1 背景\n  |市場が伸びている。\n2 2 現状\n3 1 目標\n"
            "  |売上を二倍にする。\n4 0 作業フォルダ\n  |作業フォルダ（ここに文書は書けません）\n"
            "5 1 インポート\n  |まえがき\n6 0 ゴミ箱\n  |ゴミ箱（ここに文書は書けません）\n"
            "7 0 クリップ\n  |クリップボード保管フォルダ（ここに文書は書けません）\nitems: 8\n");

  run = RunCli({"import", dir_.Path("missing.txt"), out}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "インポートに失敗しました。ファイル " + dir_.Path("missing.txt") +
                         " を読み込めません: ファイルが見つかりません\n");
}

TEST_F(ExchangeCli, ImportUnderAndAfter) {
  test::WriteBytes(dir_.Path("in.txt"), CrLfText({".n", "body", "..m"}));
  std::string out = dir_.Path("o.tbr");
  // Item 1 is 背景 at level 1. One dot becomes level 2 and two dots level 3, the new items come
  // after the existing child 現状, and 目標 moves from position 3 to 5.
  test::CliResult run =
      RunCli({"import", "--under", "1", doc_, dir_.Path("in.txt"), out}, dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string dump = DumpOf(out);
  EXPECT_NE(dump.find("2 2 現状\n3 2 n\n  |body\n4 3 m\n5 1 目標\n"), std::string::npos) << dump;

  // Placing the text after item 2, the last child of 背景, reaches the same spot as placing it under
  // item 1, so the same dump is expected.
  ASSERT_EQ(RunCli({"import", "--after", "2", doc_, dir_.Path("in.txt"), out}, dir_.path()).status,
            0);
  dump = DumpOf(out);
  EXPECT_NE(dump.find("2 2 現状\n3 2 n\n  |body\n4 3 m\n5 1 目標\n"), std::string::npos) << dump;

  // After a root item nothing is imported, even from a file that is not there.
  run = RunCli({"import", "--after", "0", doc_, dir_.Path("missing.txt"), out}, dir_.path());
  EXPECT_EQ(run.status, 0);
  // The output is still written, with the outline unchanged.
  EXPECT_EQ(DumpOf(out), DumpOf(doc_));
}

// Linux text files: UTF-8 told from Shift_JIS, LF line ends where the file has no CR.
TEST_F(ExchangeCli, ImportReadsUtf8AndLfFiles) {
  const struct {
    const char *name;
    std::string file;
    std::vector<std::string> options;
    // Only the start of the dump is compared. Each head ends with the beginning of the next root's
    // line, which proves that the final line end added no empty body line. The last case reads the
    // UTF-8 bytes of あ as Shift_JIS: two form a character and the third is left over as \x82.
    std::string dump_head, err;
  } cases[] = {
      {"utf8_lf_emoji",
       ".見出し\n本文〜😀\n",
       {},
       "0 0 見出し\n  |本文～?\n1 0",
       "1 文字は Shift_JIS で表せないため「?」にしました\n"},
      {"cp932_crlf", CrLfText({".見出し", "本文"}), {}, "0 0 見出し\n  |本文\n1 0", ""},
      {"cp932_lf", test::Sjis(".見出し\n本文\n"), {}, "0 0 見出し\n  |本文\n1 0", ""},
      {"utf8_named", "\xEF\xBB\xBF.a\n", {"--encoding", "utf-8"}, "0 0 a\n1 0", ""},
      {"sjis_named", ".\xE3\x81\x82\n", {"--encoding=sjis"}, "0 0 縺\\x82\n1 0", ""},
  };
  const std::string in = dir_.Path("in.txt"), out = dir_.Path("new.tbr");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(in, c.file);
    std::vector<std::string> args{"import"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {in, out});
    test::CliResult run = RunCli(args, dir_.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(DumpOf(out).substr(0, c.dump_head.size()), c.dump_head);
  }
  EXPECT_EQ(RunCli({"import", "--encoding", "latin1", in, out}, dir_.path()).status, 2);
}

TEST_F(ExchangeCli, ExportsInUtf8WithLfReadBack) {
  const std::string utf8 =
      ".【企画書】\n概要です。\n\n..背景\n市場が伸びている。\n\n...現状\n\n"
      "..目標\n売上を二倍にする。\n\n";
  // The content is that of kHierarchical, with only the encoding and the line ends changed. The
  // file stays in out_ for the import that follows, so that import has to run before the tree
  // index overwrites it.
  EXPECT_EQ(ExportText({"--mode", "hierarchical", "--encoding", "utf-8", "--eol", "lf"}), utf8);
  // It imports back to the outline its Shift_JIS with CR LF gives.
  ASSERT_EQ(RunCli({"import", out_, dir_.Path("a.tbr")}, dir_.path()).status, 0);
  test::WriteBytes(dir_.Path("sjis.txt"), kHierarchical);
  ASSERT_EQ(RunCli({"import", dir_.Path("sjis.txt"), dir_.Path("b.tbr")}, dir_.path()).status, 0);
  EXPECT_EQ(DumpOf(dir_.Path("a.tbr")), DumpOf(dir_.Path("b.tbr")));

  ASSERT_EQ(RunCli({"tree-index", "--eol=lf", "--encoding=utf-8", doc_, out_}, dir_.path()).status,
            0);
  EXPECT_TRUE(test::ReadBytes(out_).starts_with(" ┌ ■企画書\n │  ├ ◎背景\n"));
  ASSERT_EQ(
      RunCli({"export-html", "--encoding", "utf-8", doc_, dir_.Path("s.html")}, dir_.path()).status,
      0);
  // Only the encoding was chosen, so the page names UTF-8 in its head while its lines still end in
  // CR LF.
  EXPECT_NE(test::ReadBytes(dir_.Path("s1.html")).find("charset=UTF-8\">\r\n</HEAD>\r\n"),
            std::string::npos);
  EXPECT_EQ(RunCli({"export-text", "--encoding", "euc-jp", doc_, out_}, dir_.path()).status, 2);
  EXPECT_EQ(RunCli({"tree-index", "--eol", "cr", doc_, out_}, dir_.path()).status, 2);

  // Bytes outside any character are told, and the export still succeeds.
  Document doc;
  // 0x81 begins a double-byte character, and at the end of the line it has no second byte.
  doc.MainTitleItem()->body() = Body({std::string("x\x81")});
  test::SaveDocument(doc, dir_.Path("odd.tbr"));
  test::CliResult run =
      RunCli({"export-text", "--encoding", "utf-8", dir_.Path("odd.tbr"), out_}, dir_.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "1 バイトは Shift_JIS の文字でないため「\uFFFD」にしました\n");
}

}  // namespace
}  // namespace toburi

// toburi-cli dump and resave, end to end.
#include <gtest/gtest.h>

#include "../support/cli_runner.h"
#include "document/document_file.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::RunCli;

class Cli : public test::TempDir {
 protected:
  test::CliResult Run(const std::vector<std::string> &args) { return RunCli(args, dir_.string()); }
};

TEST_F(Cli, DumpPrintsEveryItemAndEscapesBytes) {
  std::string file =
      Write("d.tbr", test::FileBytes("Doc\\\r\n\t\r\n" + test::FolderLines(),
                                     {"", "a\t\x80\r\n\r\n\x82 x\xa0\r\n", "w\r\n", "", ""}));
  test::CliResult r = Run({"dump", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "0 0 Doc\\\\\n"
            "1 1 \n  |a\t\\x80\n  |\n  |\\x82 x\\xA0\n"
            "2 0 作業フォルダ\n  |w\n"
            "3 0 ゴミ箱\n"
            "4 0 クリップ\n"
            "items: 5\n");
}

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
  EXPECT_EQ(Run({"dump", "--bogus", newer}).status, 2);
}

TEST_F(Cli, ResaveWritesTheSameBytesAndKeepsABackup) {
  Document doc;
  Forest &f = doc.forest();
  test::AddOutline(f, doc.MainTitleItem(), {"第一章", "  節", "    項", "第二章"});
  test::AddOutline(f, doc.TrashItem(), {"捨てた"});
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

}  // namespace
}  // namespace toburi

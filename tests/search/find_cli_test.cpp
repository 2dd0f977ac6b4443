// toburi-cli find: one line per hit, details escaped, then the count.
#include <gtest/gtest.h>

#include "exchange/outline_fixture.h"

namespace toburi {
namespace {

TEST(FindCli, HitsDetailsAndCount) {
  test::TempFolder dir;
  Document doc;
  // Each body line ends in CR LF, so M's body is Ab, tab, ab, CR LF, \x, CR LF, and "ab" begins at
  // bytes 0 and 3.
  test::BuildMainDocument(doc, {{0, "M", {"Ab\tab", "\\x"}}, {1, "c", {"日本の日本"}}});
  const std::string path = dir.Path("d.tbr");
  test::SaveDocument(doc, path);

  test::CliResult run = test::RunCli({"find", path, "ab"}, dir.path());
  EXPECT_EQ(run.status, 0);
  // Without --case the details come out in capitals, and a backslash in the body is doubled, which
  // keeps it apart from the escapes for tab and line break.
  EXPECT_EQ(run.out, "0\t0\tAB\\tAB\\r\\n\\\\X\\r\\n\n0\t3\tAB\\r\\n\\\\X\\r\\n\nhits: 2\n");
  EXPECT_EQ(test::RunCli({"find", "--case", path, "ab"}, dir.path()).out,
            "0\t3\tab\\r\\n\\\\x\\r\\n\nhits: 1\n");
  // Positions count CP932 bytes: 日本の takes 6, so the second hit is at 6.
  EXPECT_EQ(test::RunCli({"find", path, "日本"}, dir.path()).out,
            "1\t0\t日本の日本\\r\\n\n1\t6\t日本\\r\\n\nhits: 2\n");
  EXPECT_EQ(test::RunCli({"find", path, "none"}, dir.path()).out, "hits: 0\n");

  run = test::RunCli({"find", path, ""}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "検索文字列を入力して下さい\n");
}

}  // namespace
}  // namespace toburi

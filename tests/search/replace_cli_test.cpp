// toburi-cli replace on a table of cases, and the refusal of text arguments that are not
// valid UTF-8 or hold characters CP932 cannot hold (find and replace alike).
#include <gtest/gtest.h>

#include "document/document_file.h"
#include "exchange/outline_fixture.h"
#include "search/text_replace.h"

namespace toburi {
namespace {

using test::Sjis;

// One run of the command. The search and replacement texts go on the command line in UTF-8, while
// the result is compared in the encoding the document keeps.
struct CliReplaceCase {
  const char *name;
  std::vector<std::string> body;  // UTF-8 lines of the main title's body
  std::vector<std::string> options;
  std::string find, with;
  std::string expected_body;  // CP932
  // The whole standard output, newline included. The second number counts items changed, not
  // lines: two lines of one body with a hit apiece still give "2 in 1 items".
  std::string summary;
};

class ReplaceCli : public testing::TestWithParam<CliReplaceCase> {};

// The document goes through files both ways: saved, changed by the command, then loaded into a
// fresh Document, so the text compared comes from disk. A failed run stops the test before the
// load and shows the command's error output.
TEST_P(ReplaceCli, ReplacesAndSavesAsSaveDoes) {
  const CliReplaceCase &c = GetParam();
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", c.body}});
  const std::string in = dir.Path("in.tbr"), out = dir.Path("out.tbr");
  test::SaveDocument(doc, in);
  std::vector<std::string> args{"replace"};
  // Options come before the four positional arguments: input, search text, replacement, output. An
  // empty replacement still takes its place as an argument.
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.insert(args.end(), {in, c.find, c.with, out});
  test::CliResult run = test::RunCli(args, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, c.summary);
  Document read;
  ASSERT_TRUE(LoadDocument(read, out).ok());
  EXPECT_EQ(read.MainTitleItem()->body().Text(), c.expected_body);
}

// Hits do not overlap: in "aaaaa", "aa" is taken at 0 and 2 and the last "a" stays, giving "bba"
// and a count of 2. Case is ignored unless --case is given.
INSTANTIATE_TEST_SUITE_P(
    Search, ReplaceCli,
    testing::Values(
        CliReplaceCase{"overlapping_candidates",
                       {"aaaaa"},
                       {},
                       "aa",
                       "b",
                       "bba\r\n",
                       "replaced: 2 in 1 items\n"},
        CliReplaceCase{"double_byte",
                       {"日本の日本語"},
                       {},
                       "日本",
                       "にほん",
                       Sjis("にほんのにほん語\r\n"),
                       "replaced: 2 in 1 items\n"},
        CliReplaceCase{"case_folded",
                       {"Word word WORD"},
                       {},
                       "word",
                       "x",
                       "x x x\r\n",
                       "replaced: 3 in 1 items\n"},
        CliReplaceCase{"case_kept",
                       {"Word word WORD"},
                       {"--case"},
                       "word",
                       "x",
                       "Word x WORD\r\n",
                       "replaced: 1 in 1 items\n"},
        CliReplaceCase{"longer_and_at_the_end",
                       {"ab", "ab"},
                       {},
                       "b",
                       "bcd",
                       "abcd\r\nabcd\r\n",
                       "replaced: 2 in 1 items\n"},
        CliReplaceCase{
            "shorter", {"長い長い文"}, {}, "長い", "", Sjis("文\r\n"), "replaced: 2 in 1 items\n"},
        CliReplaceCase{
            "nothing_found", {"abc"}, {}, "z", "y", "abc\r\n", "replaced: 0 in 0 items\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReplaceCli, SavesWhatTheWindowsReplaceLeaves) {
  // Items all over the forest, the folders' own bodies among them: the file written is the one
  // the window's replace in every item and a save give, also when it replaces the input.
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {"ab", "xabx"}}, {1, "a", {"no"}}, {2, "b", {"abab"}}});
  Forest &f = doc.forest();
  f.Append(doc.TrashItem(), std::make_unique<Item>("t", Body::FromText("ab\r\n")));
  f.Append(doc.ClipFolderItem(), std::make_unique<Item>("c", Body::FromText("cab\r\n")));
  // Puts the search text into a folder's own body, so the comparison also covers how such a body
  // is treated.
  doc.ClipFolderItem()->body() = Body::FromText("ab in the folder's own text");
  const std::string in = dir.Path("in.tbr"), out = dir.Path("out.tbr");
  test::SaveDocument(doc, in);

  // Loaded from the saved input rather than taken from doc, so both sides start from what a save
  // and a load leave.
  Document expected;
  ASSERT_TRUE(LoadDocument(expected, in).ok());
  // The false ignores case, as the command does without --case.
  TextReplacer replacer("ab", "Z", false);
  ReplaceTally tally = ReplaceInBodies(expected, replacer);
  const std::string summary =
      "replaced: " + std::to_string(tally.hits) + " in " + std::to_string(tally.items) + " items\n";
  // The input must be the last target: once it is overwritten, a further run would start from
  // replaced text and its counts would no longer match the summary.
  for (const std::string &target : {out, in}) {
    test::CliResult run = test::RunCli({"replace", in, "ab", "Z", target}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, summary);
    // Comparing whole files covers titles and structure as well as the bodies.
    EXPECT_EQ(test::ReadBytes(target), DocumentBytes(expected)) << target;
  }
}

// Either refusal must come before the output file is created. The exact message is checked just
// for the empty search text.
TEST(ReplaceCli, EmptySearchTextAndMissingDocumentAreRefused) {
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {"a"}}});
  const std::string in = dir.Path("in.tbr"), out = dir.Path("out.tbr");
  test::SaveDocument(doc, in);
  test::CliResult run = test::RunCli({"replace", in, "", "x", out}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "検索文字列を入力して下さい\n");
  EXPECT_FALSE(std::filesystem::exists(out));
  run = test::RunCli({"replace", dir.Path("none.tbr"), "a", "x", out}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliTextArguments, RefusedWhenNotUtf8OrNotInCp932) {
  test::TempFolder dir;
  Document doc;
  // The "?" in the body would give a hit if a character that cannot be converted were turned into
  // "?" instead of refused.
  test::BuildMainDocument(doc, {{0, "M", {"a?b"}}});
  const std::string in = dir.Path("in.tbr"), out = dir.Path("out.tbr");
  test::SaveDocument(doc, in);
  // The message is the part shared by both commands; the loop puts the name of the refused
  // argument before it.
  struct Case {
    std::string text;
    std::string message;
  };
  // Byte numbers count from 1 and name the start of the bad sequence: "a" followed by a cut-off
  // character reports byte 2, 0xE6. The last two texts are well-formed UTF-8 and fail at the
  // conversion to CP932.
  const Case cases[] = {
      {"\xff", "が UTF-8 の文字列ではありません: 1 バイト目 (0xFF)"},
      {"a\xe6\x97", "が UTF-8 の文字列ではありません: 2 バイト目 (0xE6)"},     // cut short
      {"\xc0\xaf", "が UTF-8 の文字列ではありません: 1 バイト目 (0xC0)"},      // overlong "/"
      {"\xed\xa0\x80", "が UTF-8 の文字列ではありません: 1 バイト目 (0xED)"},  // a surrogate
      {"\xe2\x98\x83", "に CP932 で表せない文字があります: U+2603 \"\xe2\x98\x83\""},  // ☃
      {"\xef\x9e\x81", "に CP932 で表せない文字があります: U+F781 \"\xef\x9e\x81\""},
  };
  for (const Case &c : cases) {
    test::CliResult run = test::RunCli({"find", in, c.text}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "検索文字列" + c.message + "\n");
    EXPECT_EQ(run.out, "");
    // The search text "a" is valid and occurs in the body, so the replacement text alone causes
    // the refusal.
    run = test::RunCli({"replace", in, "a", c.text, out}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "置換後の文字列" + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // A real "?" is searched for as it stands.
  EXPECT_EQ(test::RunCli({"find", in, "?"}, dir.path()).out, "0\t1\t?B\\r\\n\nhits: 1\n");
}

}  // namespace
}  // namespace toburi

// Replacing: non-overlapping hits left to right, the scan resuming after the inserted text,
// never a character or a line break split; across the bodies the find searches.
#include "search/text_replace.h"

#include <gtest/gtest.h>

#include "exchange/outline_fixture.h"

namespace toburi {
namespace {

using test::Sjis;

struct ReplaceCase {
  const char *name;
  std::string text, find, with;
  bool match_case;
  std::string expected;
  std::size_t count;
};

class ReplaceText : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceText, Replaces) {
  const ReplaceCase &c = GetParam();
  TextReplacer replacer(c.find, c.with, c.match_case);
  std::string out;
  TextReplacer::Outcome o = replacer.Replace(c.text, out);
  EXPECT_EQ(o.count, c.count);
  EXPECT_EQ(o.count ? out : c.text, c.expected);
  EXPECT_EQ(replacer.Count(c.text), c.count);
}

const std::string kDitch = Sjis("ヂ");  // 83 61: its second byte is 'a'

INSTANTIATE_TEST_SUITE_P(
    Search, ReplaceText,
    testing::Values(
        ReplaceCase{"overlap_aaa_aa", "aaa", "aa", "b", true, "ba", 1},
        ReplaceCase{"overlap_aaaa_aa", "aaaa", "aa", "b", true, "bb", 2},
        // The inserted text is not searched again.
        ReplaceCase{"resume_after_inserted", "ab", "a", "aa", true, "aab", 1},
        ReplaceCase{"longer", "x-x", "x", Sjis("日本"), true, Sjis("日本-日本"), 2},
        ReplaceCase{"shorter_to_nothing", "abcabc", "bc", "", true, "aa", 2},
        ReplaceCase{"case_folded", "Abc aBC", "abc", "z", false, "z z", 2},
        ReplaceCase{"case_kept", "Abc abc", "abc", "z", true, "Abc z", 1},
        ReplaceCase{"double_byte", Sjis("日本の日本"), Sjis("日本"), "J", true, Sjis("Jの") + "J",
                    2},
        ReplaceCase{"trail_byte_is_not_a_hit", kDitch + "a", "a", "b", false, kDitch + "b", 1},
        // A hit whose last byte is the first of a character is never replaced.
        ReplaceCase{"end_inside_a_character", "x" + Sjis("日"), "x\x93", "y", true,
                    "x" + Sjis("日"), 0},
        ReplaceCase{"at_the_end", "ab\r\nab\r\n", "ab\r\n", "c", true, "cc", 2},
        ReplaceCase{"across_lines", "a\r\nb\r\n", "a\r\nb", "ab", true, "ab\r\n", 1},
        // Neither end may fall between the CR and the LF of a line break.
        ReplaceCase{"splits_line_break", "a\r\nb\r\n", "a\r", "x", true, "a\r\nb\r\n", 0},
        ReplaceCase{"starts_inside_line_break", "a\r\nb\r\n", "\nb", "x", true, "a\r\nb\r\n", 0},
        ReplaceCase{"nul_becomes_question_mark", "abc", "b", std::string("\0", 1), true, "a?c", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReplaceText, ChangedSpanNextHitAndMatches) {
  TextReplacer replacer("ab", "X", false);
  std::string out;
  TextReplacer::Outcome o = replacer.Replace("..ab..AB..", out);
  EXPECT_EQ(out, "..X..X..");
  EXPECT_EQ(o.first, 2u);
  EXPECT_EQ(o.end, 8u);
  EXPECT_EQ(replacer.NextHit("..ab..AB..", 3), 6u);
  EXPECT_EQ(replacer.NextHit("..ab..AB..", 7), std::string_view::npos);
  // From inside a run of overlapping candidates, the next one is the next that begins there.
  EXPECT_EQ(TextReplacer("aa", "b", true).NextHit("aaaa", 1), 1u);
  EXPECT_TRUE(replacer.Matches("aB"));
  EXPECT_FALSE(replacer.Matches("a"));
  EXPECT_FALSE(TextReplacer("ab", "X", true).Matches("aB"));
}

TEST(ReplaceText, RefusesToGrowPastTheLimit) {
  TextReplacer replacer("a", "bbbb", true);
  std::string out;
  TextReplacer::Outcome o = replacer.Replace("aaaa", out, 15);
  EXPECT_TRUE(o.too_long);
  EXPECT_EQ(o.count, 0u);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(replacer.Replace("aaaa", out, 16).too_long);
  EXPECT_EQ(out, std::string(16, 'b'));
}

TEST(ReplaceInBodies, EveryBodyTheFindSearchesAndModifiedFlag) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "word", {"a word, a word"}}, {1, "b", {"none"}}});
  Forest &forest = doc.forest();
  forest.Append(doc.TrashItem(), std::make_unique<Item>("t", Body({"word"})));
  forest.Append(doc.WorkFolderItem(), std::make_unique<Item>("w", Body({"word"})));
  doc.modified = false;

  TextReplacer nothing("absent", "x", false);
  ReplaceTally tally = ReplaceInBodies(doc, nothing);
  EXPECT_EQ(tally.hits, 0u);
  EXPECT_FALSE(doc.modified);

  TextReplacer replacer("WORD", Sjis("語"), false);
  tally = CountInBodies(doc, replacer);
  EXPECT_EQ(tally.items, 3u);  // the main title, w inside the work folder, t inside the trash
  EXPECT_EQ(tally.hits, 4u);
  EXPECT_FALSE(doc.modified);
  tally = ReplaceInBodies(doc, replacer);
  EXPECT_EQ(tally.items, 3u);
  EXPECT_EQ(tally.hits, 4u);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(doc.MainTitleItem()->body().Text(), Sjis("a 語, a 語\r\n"));
  EXPECT_EQ(doc.MainTitleItem()->title(), "word");  // titles are not searched
  EXPECT_EQ(doc.WorkFolderItem()->body().Text(),
            Sjis("作業フォルダ（ここに文書は書けません）\r\n"));
}

// The clipboard folder's own text is found but is the program's, not the user's: it is left
// as it is, while an item inside the folder is replaced.
TEST(ReplaceInBodies, TheClipboardFoldersOwnTextStays) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {"文書の案"}}});
  doc.forest().Append(doc.ClipFolderItem(), std::make_unique<Item>("c", Body({Sjis("文書")})));
  const std::string fixed(doc.ClipFolderItem()->body().Text());
  ASSERT_NE(fixed.find(Sjis("文書")), std::string::npos);
  TextReplacer replacer(Sjis("文書"), Sjis("原稿"), false);
  EXPECT_EQ(CountInBodies(doc, replacer).hits, 2u);
  ReplaceTally tally = ReplaceInBodies(doc, replacer);
  EXPECT_EQ(tally.items, 2u);
  EXPECT_EQ(tally.hits, 2u);
  EXPECT_EQ(doc.ClipFolderItem()->body().Text(), fixed);
  EXPECT_EQ(doc.MainTitleItem()->body().Text(), Sjis("原稿の案\r\n"));
  EXPECT_EQ(doc.ClipFolderItem()->child(0)->body().Text(), Sjis("原稿\r\n"));
}

TEST(ReplaceInBodies, LineBreaksInTheReplacementMakeLinesAndLongLinesStay) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {"a-b"}}});
  TextReplacer breaks("-", "\n", true);
  ReplaceInBodies(doc, breaks);
  EXPECT_EQ(doc.MainTitleItem()->body().LineCount(), 2u);
  EXPECT_EQ(doc.MainTitleItem()->body().Text(), "a\r\nb\r\n");

  // A line of several megabytes is written and read back whole.
  TextReplacer grow("a", std::string(3'000'000, 'z'), true);
  ReplaceInBodies(doc, grow);
  test::TempFolder dir;
  test::SaveDocument(doc, dir.Path("long.tbr"));
  Document read;
  ASSERT_TRUE(LoadDocument(read, dir.Path("long.tbr")).ok());
  EXPECT_EQ(read.MainTitleItem()->body().Text(), std::string(3'000'000, 'z') + "\r\nb\r\n");
}

TEST(ReplaceInBodies, TooLongBodiesAreReportedBeforehand) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {std::string(3000, 'a')}}});
  TextReplacer huge("a", std::string(1'000'000, 'b'), true);  // 3 GB
  EXPECT_TRUE(CountInBodies(doc, huge).too_long);
  doc.modified = false;
  EXPECT_TRUE(ReplaceInBodies(doc, huge).too_long);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.MainTitleItem()->body().Text().size(), 3002u);
}

}  // namespace
}  // namespace toburi

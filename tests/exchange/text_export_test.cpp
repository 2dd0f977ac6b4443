// The text export in its three modes, and the cutting of formatted lines.
#include "exchange/text_export.h"

#include <gtest/gtest.h>

#include "outline_fixture.h"

namespace toburi {
namespace {

using test::CrLfText;
using test::Sjis;
using Mode = TextExportMode;

// Checks the text export as bytes in memory, then as a file with its failure messages. The
// parameterised cases run one plan document through the plain, hierarchical and formatted modes.
// Cut and SjisAll test the line cutter by itself, with input and expected pieces written in UTF-8
// and compared in CP932, because widths count CP932 bytes. The remaining tests cover deep
// indentation, a document with only a main title, and output that cannot be created or written.
struct ExportCase {
  const char *name;
  TextExportOptions options;
  std::string expected;
};

class PlanExport : public testing::TestWithParam<ExportCase> {};

TEST_P(PlanExport, WorkedExample) {
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  EXPECT_EQ(ExportTextBytes(doc, GetParam().options), GetParam().expected);
}

// The options stand in the order mode, titles, numbers, width, indent. In the formatted case a
// body is indented by two blanks per level plus two: the main title's text has 10 - 2 = 8 bytes,
// or four full-width characters, and level 1 has 10 - 4 = 6, or three.
INSTANTIATE_TEST_SUITE_P(
    TextExport, PlanExport,
    testing::Values(
        ExportCase{
            "plain_titles_numbers",
            {Mode::PlainMode, true, true, 72, true},
            CrLfText({"【企画書】", "", "概要です。", "", "1. 背景", "", "市場が伸びている。", "",
                      "1.1. 現状", "", "", "2. 目標", "", "売上を二倍にする。", ""})},
        ExportCase{
            "plain_no_titles",
            {Mode::PlainMode, false, false, 72, true},
            CrLfText({"概要です。", "", "市場が伸びている。", "", "", "売上を二倍にする。", ""})},
        ExportCase{"hierarchical",
                   {Mode::HierarchicalMode, true, false, 72, true},
                   CrLfText({".【企画書】", "概要です。", "", "..背景", "市場が伸びている。", "",
                             "...現状", "", "..目標", "売上を二倍にする。", ""})},
        ExportCase{"formatted_width_10_indent",
                   {Mode::FormattedMode, true, false, 10, true},
                   CrLfText({"【企画書】", "",           "  概要です", "  。",       "",
                             "背景",       "",           "    市場が", "    伸びて", "    いる。",
                             "",           "現状",       "",           "",           "目標",
                             "",           "    売上を", "    二倍に", "    する。", ""})}),
    [](const auto &info) { return std::string(info.param.name); });

std::vector<std::string> Cut(std::string_view utf8, int available) {
  std::vector<std::string> pieces;
  // Each piece is copied into a string, since the converted text is a temporary that is gone once
  // this statement ends.
  CutFormattedLine(Sjis(utf8), available, [&](std::string_view p) { pieces.emplace_back(p); });
  return pieces;
}

std::vector<std::string> SjisAll(std::initializer_list<std::string_view> utf8) {
  std::vector<std::string> out;
  for (auto s : utf8)
    out.push_back(Sjis(s));
  return out;
}

TEST(FormattedCut, PiecesNeverSplitACharacter) {
  EXPECT_EQ(Cut("abcdefghijkl", 10), SjisAll({"abcdefghij", "kl"}));
  EXPECT_EQ(Cut("abcdefghi漢字", 10), SjisAll({"abcdefghi漢", "字"}));  // 漢 begins at byte 10
  // 伸 begins at byte 7, the last one available, so it is still taken and the piece is 8 bytes
  // long. A piece may exceed the width by one byte, but never splits a character.
  EXPECT_EQ(Cut("市場が伸びている。", 7), SjisAll({"市場が伸", "びている", "。"}));
  EXPECT_EQ(Cut("abcdefg", 7), SjisAll({"abcdefg"}));        // exactly A bytes
  EXPECT_EQ(Cut("abcdefgh", 7), SjisAll({"abcdefg", "h"}));  // one ASCII byte more
  EXPECT_EQ(Cut("abcdef漢", 7), SjisAll({"abcdef漢"}));      // A + 1, two-byte at byte A
  // An empty line still gives one empty piece, which keeps empty body lines in the output.
  EXPECT_EQ(Cut("", 7), SjisAll({""}));
  // A lone lead byte at the end stands alone.
  std::vector<std::string> pieces;
  CutFormattedLine("ab\x82", 2, [&](std::string_view p) { pieces.emplace_back(p); });
  EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "\x82"}));
}

// With zero or negative room each piece must still take one character, or the cutting would never
// get to the end of the line.
TEST(FormattedCut, NoRoomStillTakesOneCharacterPerLine) {
  EXPECT_EQ(Cut("a漢b", 0), SjisAll({"a", "漢", "b"}));
  EXPECT_EQ(Cut("a漢b", -6), SjisAll({"a", "漢", "b"}));
}

TEST(TextExport, FormattedDeepItemsAndEmptyLinesEnd) {
  // Level 5 with indentation: 12 blanks leave no room in a width of 10.
  Document doc;
  test::BuildMainDocument(
      doc,
      {{0, "M", {}}, {1, "a", {}}, {2, "b", {}}, {3, "c", {}}, {4, "d", {}}, {5, "e", {"xy", ""}}});
  TextExportOptions options{Mode::FormattedMode, false, false, 10, true};
  std::string text = ExportTextBytes(doc, options);
  std::string blanks(12, ' ');
  // The first five items have neither shown titles nor bodies, so each leaves just its closing
  // empty line. The last has 10 - 12 = -2 bytes of room, so "xy" falls into two lines, and its
  // empty body line is indented as well.
  EXPECT_EQ(text,
            "\r\n\r\n\r\n\r\n\r\n" + blanks + "x\r\n" + blanks + "y\r\n" + blanks + "\r\n\r\n");
  options.indent = false;
  EXPECT_EQ(ExportTextBytes(doc, options), "\r\n\r\n\r\n\r\n\r\nxy\r\n\r\n\r\n");
}

TEST(TextExport, MainTitleAloneAndFoldersLeftOut) {
  Document doc;
  doc.Clear();
  doc.forest().Append(doc.TrashItem(), std::make_unique<Item>("gone", Body({"gone"})));
  doc.forest().Append(doc.WorkFolderItem(), std::make_unique<Item>("memo"));
  // An empty body leaves two empty lines here, one after the title and one closing the item; the
  // hierarchical mode has only the closing one.
  EXPECT_EQ(ExportTextBytes(doc, {Mode::PlainMode, true, true, 72, true}),
            CrLfText({"【メインタイトル】", "", ""}));
  EXPECT_EQ(ExportTextBytes(doc, {Mode::HierarchicalMode, true, false, 72, true}),
            CrLfText({".【メインタイトル】", ""}));
}

TEST(TextExport, FileAndItsFailures) {
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  TextExportOptions options{Mode::HierarchicalMode, true, false, 72, true};
  ASSERT_TRUE(ExportText(doc, options, dir.Path("out.txt")).ok());
  EXPECT_EQ(test::ReadBytes(dir.Path("out.txt")), ExportTextBytes(doc, options));

  EXPECT_EQ(ExportText(doc, options, dir.Path("no/out.txt")).message,
            "ファイル " + dir.Path("no/out.txt") + " を作成できません: ファイルが見つかりません");
  EXPECT_EQ(ExportText(doc, options, dir.path()).message,
            "ファイル " + dir.path() + " を作成できません: 不正なファイル名です");
  // On Linux this device can be opened but reports a full disk on writing, which reaches the write
  // failure instead of the create failure.
  EXPECT_EQ(ExportText(doc, options, "/dev/full").message,
            "ファイル /dev/full に書き込めません: ディスクがいっぱいです");
  EXPECT_EQ(ExportText(doc, options, "").message, "不正なファイル名です");
}

}  // namespace
}  // namespace toburi

// The hierarchical text import: line splitting, placement by dots, the three targets.
#include "exchange/text_import.h"

#include <gtest/gtest.h>

#include "exchange/text_export.h"
#include "outline_fixture.h"

namespace toburi {
namespace {

using test::CrLfText;
using test::Sjis;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachImportLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(ImportLines, EndAtCrAndAtEof) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("\r\n"), V{""});
  EXPECT_EQ(Lines("a\r\nb"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\rb\r"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\nb\r\n"), V{"a\nb"});  // a lone LF is an ordinary byte
  EXPECT_EQ(Lines("a\r\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(Lines("a\r\n\x1A.b\r\n"), V{"a"});  // 0x1A ends the text
  // A lead byte before the CR stays alone: the line still ends there.
  EXPECT_EQ(Lines("\x82\r\n.t\r\n"), (V{"\x82", ".t"}));
}

// The worked example's file.
const std::string kPlanText =
    CrLfText({"まえがき", ".企画書", "概要です。", "..背景", "市場が伸びている。", "...現状",
              "..目標", "売上を二倍にする。"});

// The first lines of the forest's dump.
std::string DumpHead(const Document &doc, int lines) {
  std::string dump = test::Dump(doc);
  std::size_t end = 0;
  for (int i = 0; i < lines && end != std::string::npos; ++i)
    end = dump.find('\n', end + (i > 0));
  return dump.substr(0, end + 1);
}

TEST(TextImport, WorkedExampleAsNewDocument) {
  Document doc;
  doc.Clear();
  int shown = 0;
  ImportResult result = ImportTextBytes(doc, kPlanText, doc.MainTitleItem(), false, [&] {
    ++shown;
    // The loose item is in the work folder before any titled item is placed.
    EXPECT_EQ(doc.forest().ItemCount(), 5);
  });
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(result.loose_lines);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(doc.item_serial, 0);
  EXPECT_EQ(test::Dump(doc),
            "0 0 企画書\n  |概要です。\n1 1 背景\n  |市場が伸びている。\n2 2 現状\n3 1 目標\n"
            "  |売上を二倍にする。\n4 0 作業フォルダ\n  |作業フォルダ（ここに文書は書けません）\n"
            "5 1 インポート\n  |まえがき\n6 0 ゴミ箱\n  |ゴミ箱（ここに文書は書けません）\n"
            "7 0 クリップ\n  |クリップボード保管フォルダ（ここに文書は書けません）\nitems: 8\n");
  EXPECT_EQ(result.first, doc.MainTitleItem());
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
}

TEST(TextImport, UnderAndAfterTheSelectedItem) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {}}, {1, "X", {}}, {2, "old", {}}, {1, "Y", {}}});
  Item *x = doc.MainTitleItem()->child(0);
  ImportResult under = ImportTextBytes(doc, kPlanText, x, true);
  EXPECT_EQ(under.first->title(), Sjis("企画書"));
  EXPECT_EQ(x->ChildCount(), 2);
  EXPECT_EQ(x->child(1), under.first);
  EXPECT_EQ(DumpHead(doc, 9),
            "0 0 M\n1 1 X\n2 2 old\n3 2 企画書\n  |概要です。\n4 3 背景\n  |市場が伸びている。\n"
            "5 4 現状\n6 3 目標\n");
  EXPECT_EQ(doc.WorkFolderItem()->ChildCount(), 1);

  // After X: one dot makes a sibling, at the end of X's siblings.
  ImportResult after = ImportTextBytes(doc, CrLfText({".s", "..t"}), x, false);
  EXPECT_FALSE(after.loose_lines);
  EXPECT_EQ(doc.MainTitleItem()->ChildCount(), 3);
  EXPECT_EQ(doc.MainTitleItem()->child(2), after.first);
  EXPECT_EQ(after.first->child(0)->title(), "t");
  EXPECT_EQ(doc.selection(), after.first);
}

TEST(TextImport, DotsGiveLevelsRelativeToTheAnchor) {
  Document doc;
  doc.Clear();
  ImportTextBytes(doc, CrLfText({".A", "..B", "....C", "...D", "..E", "body", ".F", "..G"}),
                  doc.MainTitleItem(), false);
  // Two one-dot titles: children of the main title "メインタイトル". A jump of several dots
  // goes one level down; the next line of fewer dots is a sibling of that child.
  EXPECT_EQ(DumpHead(doc, 10),
            "0 0 メインタイトル\n1 1 A\n2 2 B\n3 3 C\n4 3 D\n5 2 E\n  |body\n6 1 F\n7 2 G\n"
            "8 0 作業フォルダ\n");
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
}

TEST(TextImport, ItemsBeforeTheSingleTopTitleAreKept) {
  Document doc;
  doc.Clear();
  ImportTextBytes(doc, CrLfText({"..early", "x", "...earlier child", ".Top", "..later"}),
                  doc.MainTitleItem(), false);
  EXPECT_EQ(DumpHead(doc, 6),
            "0 0 Top\n1 1 early\n  |x\n2 2 earlier child\n3 1 later\n4 0 作業フォルダ\n");
  EXPECT_EQ(doc.forest().RootCount(), 4);

  // With several top-level titles the earlier items stay first under the default main title.
  doc.Clear();
  ImportTextBytes(doc, CrLfText({"..early", ".A", "..a", ".B"}), doc.MainTitleItem(), false);
  EXPECT_EQ(DumpHead(doc, 6),
            "0 0 メインタイトル\n1 1 early\n2 1 A\n3 2 a\n4 1 B\n5 0 作業フォルダ\n");
  EXPECT_EQ(doc.forest().RootCount(), 4);
}

// A new document takes its main title from the file's one one-dot title line, however the
// lines end: counted from the dots alone, the count must agree with the lines.
TEST(TextImport, TheSingleTopTitleIsFoundWhateverTheLineEnds) {
  for (std::string text :
       {".", "x\r.", "a\n.b", "\r\r\n.x", "..x\r\n.y", ".x\x1A\r\n.y", "x\n\r.y\r\n..z", ".a\r.b",
        "\n.a", "a.b\r\n.c", ".a\r\n\n.b", "...\r.\r\n..", ".\r\n."}) {
    SCOPED_TRACE(test::CrLfText({text}));
    int one_dot = 0;
    std::string title;
    ForEachImportLine(text, [&](std::string_view line) {
      if (!line.empty() && line[0] == '.' && (line.size() == 1 || line[1] != '.')) {
        ++one_dot;
        title = line.substr(1);
      }
    });
    Document doc;
    doc.Clear();
    ImportTextBytes(doc, text, doc.MainTitleItem(), false);
    EXPECT_EQ(doc.MainTitleItem()->title(), one_dot == 1 ? title : Sjis("メインタイトル"));
    EXPECT_EQ(doc.forest().RootCount(), 4);
  }
}

TEST(TextImport, LooseLinesOnlyAndEmptyFiles) {
  Document doc;
  doc.Clear();
  ImportResult result = ImportTextBytes(doc, "one\r\n\r\ntwo", doc.MainTitleItem(), false);
  EXPECT_TRUE(result.loose_lines);
  EXPECT_EQ(doc.selection(), doc.WorkFolderItem());
  Item *loose = doc.WorkFolderItem()->child(0);
  EXPECT_EQ(loose->title(), import_text::kLooseTitle);
  EXPECT_EQ(loose->body().LineStrings(), (std::vector<std::string>{"one", "", "two"}));

  Document empty;
  empty.Clear();
  bool shown = false;
  result = ImportTextBytes(empty, "", empty.MainTitleItem(), false, [&] { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_FALSE(result.added);
  EXPECT_FALSE(empty.modified);
  EXPECT_EQ(empty.forest().ItemCount(), 4);

  // Under an item, a file without titles places nothing titled; the selection stays.
  Document under;
  Item *main = under.MainTitleItem();
  result = ImportTextBytes(under, "", main, true);
  EXPECT_EQ(under.selection(), main);
}

TEST(TextImport, LastLinesAndBodiesAsTheyStand) {
  Document doc;
  doc.Clear();
  ImportTextBytes(doc, ".a\r\n  body  \r\n.b", doc.MainTitleItem(), false);
  Item *main = doc.MainTitleItem();
  EXPECT_EQ(main->child(0)->body().LineStrings(), std::vector<std::string>{"  body  "});
  EXPECT_EQ(main->child(1)->title(), "b");
  EXPECT_TRUE(main->child(1)->body().Empty());
}

TEST(TextImport, HierarchicalExportReadsBack) {
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  std::string text =
      ExportTextBytes(doc, {TextExportMode::HierarchicalMode, true, false, 72, true});
  Document back;
  back.Clear();
  ImportTextBytes(back, text, back.MainTitleItem(), false);
  EXPECT_EQ(DumpHead(back, 11),
            "0 0 【企画書】\n  |概要です。\n  |\n1 1 背景\n  |市場が伸びている。\n  |\n2 2 現状\n"
            "  |\n3 1 目標\n  |売上を二倍にする。\n  |\n");
}

TEST(TextImport, AnyBytesImport) {
  std::string binary;
  for (int i = 0; i < 4096; ++i)
    binary.push_back(static_cast<char>(i * 7919 % 256));
  const std::string cases[] = {
      binary,
      std::string(1 << 20, 'x'),                               // one line of a megabyte
      std::string(10000, '.') + "\r\n" + std::string(3, '.'),  // ten thousand dots
      "\x1A.never",
      std::string(".a\0z\r\n\0\r\n.\xFF\x81", 12),
  };
  for (const std::string &text : cases) {
    Document doc;
    doc.Clear();
    ImportTextBytes(doc, text, doc.MainTitleItem(), false);
    Document under;
    ImportTextBytes(under, text, under.TrashItem(), true);
    EXPECT_GE(under.forest().ItemCount(), 4);
  }
}

// Files of every encoding and line end through the import into a new document.
TEST(TextImport, EncodingsAndLineEndsOfFiles) {
  // 〜 (U+301C) is stored as CP932's ～.
  const std::string head = "0 0 見出し\n  |本文～\n1 1 子\n2 0 作業フォルダ\n";
  auto lines = [](std::string_view eol) {
    return ".見出し" + std::string(eol) + "本文〜" + std::string(eol) + "..子" + std::string(eol);
  };
  const struct {
    const char *name;
    std::string file;
    ImportEncoding encoding;
    std::string dump;  // the forest's first lines
    std::size_t replaced;
  } cases[] = {
      {"utf8_bom_lf", "\xEF\xBB\xBF" + lines("\n"), ImportEncoding::kAuto, head, 0},
      {"utf8_lf", lines("\n"), ImportEncoding::kAuto, head, 0},
      {"utf8_crlf", lines("\r\n"), ImportEncoding::kAuto, head, 0},
      {"utf8_cr", lines("\r"), ImportEncoding::kAuto, head, 0},
      {"cp932_crlf", Sjis(lines("\r\n")), ImportEncoding::kAuto, head, 0},
      {"cp932_lf", Sjis(lines("\n")), ImportEncoding::kAuto, head, 0},
      {"utf8_named", lines("\n"), ImportEncoding::kUtf8, head, 0},
      {"cp932_named", Sjis(lines("\n")), ImportEncoding::kShiftJis, head, 0},
      // Any CR keeps the CR rule: the lone LF stays inside the title.
      {"mixed", ".a\nb\r\nc\r\n", ImportEncoding::kAuto, "0 0 a\nb\n  |c\n1 0 作業フォルダ\n", 0},
      {"ascii_is_cp932", ".a\nb", ImportEncoding::kAuto, "0 0 a\n  |b\n1 0 作業フォルダ\n", 0},
      {"emoji_and_wave_dash", ".〜😀\n", ImportEncoding::kAuto, "0 0 ～?\n1 0 作業フォルダ\n", 1},
      // A byte order mark means UTF-8 whatever follows.
      {"mark_then_cp932", "\xEF\xBB\xBF.a\x82\xA0\n", ImportEncoding::kAuto,
       "0 0 a??\n1 0 作業フォルダ\n", 2},
      {"cp932_named_utf8", Sjis(".あ\n"), ImportEncoding::kUtf8, "0 0 ??\n1 0 作業フォルダ\n", 2},
      // Nothing after 0x1A counts, for the detection nor for the "?".
      {"utf8_then_end_mark", ".日本\n\x1A\xFF\xFE", ImportEncoding::kAuto,
       "0 0 日本\n1 0 作業フォルダ\n", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Document doc;
    doc.Clear();
    ImportResult result = ImportFileBytes(doc, std::make_shared<const ByteBlock>(c.file),
                                          c.encoding, doc.MainTitleItem(), false);
    EXPECT_EQ(result.replaced, c.replaced);
    const std::string dump = test::Dump(doc);
    EXPECT_EQ(dump.substr(0, c.dump.size()), c.dump);
  }
}

// Shift_JIS named for a UTF-8 file keeps its bytes as they are, as before.
TEST(TextImport, ShiftJisNamedKeepsEveryByte) {
  Document doc;
  doc.Clear();
  const std::string file = "\xEF\xBB\xBF.見出し\r\n";
  ImportFileBytes(doc, std::make_shared<const ByteBlock>(file), ImportEncoding::kShiftJis,
                  doc.MainTitleItem(), false);
  Item *loose = doc.WorkFolderItem()->child(0);  // the mark makes the line a loose one
  EXPECT_EQ(loose->body().LineStrings(), std::vector<std::string>{file.substr(0, file.size() - 2)});
}

// What the text export writes in UTF-8 with LF reads back as its Shift_JIS with CR LF does.
TEST(TextImport, Utf8LfExportReadsBackAsTheShiftJisOne) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "企画書", {"概要〜です。", "", "ｱｲｳ ① ＼"}},
                                {1, "背景", {"市場が伸びている。"}},
                                {2, "現状", {}},
                                {1, "目標", {"売上を二倍にする。"}}});
  const TextExportOptions hierarchical{TextExportMode::HierarchicalMode, true, false, 72, true};
  std::string dumps[2];
  const TextForm forms[2] = {{}, {TextEncoding::kUtf8, LineEnd::kLf}};
  for (int f = 0; f < 2; ++f) {
    std::string text = ExportTextBytes(doc, hierarchical, forms[f]);
    Document back;
    back.Clear();
    ImportResult result = ImportFileBytes(back, std::make_shared<const ByteBlock>(text),
                                          ImportEncoding::kAuto, back.MainTitleItem(), false);
    EXPECT_EQ(result.replaced, 0u);
    dumps[f] = test::Dump(back);
  }
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_NE(dumps[0].find("0 0 【企画書】\n  |概要～です。\n  |\n  |ｱｲｳ ① ＼\n"),
            std::string::npos);
}

TEST(TextImport, MissingFileFails) {
  test::TempFolder dir;
  Document doc;
  ImportResult result = ImportText(doc, dir.Path("none.txt"), doc.MainTitleItem(), true);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(doc.modified);
  EXPECT_FALSE(ImportText(doc, dir.path(), doc.MainTitleItem(), true).ok);  // a folder
}

}  // namespace
}  // namespace toburi

// toburi-cli print-pdf end to end: the layout through Qt's PDF printer, read back as a reader
// would with poppler's pdftotext.
#include <gtest/gtest.h>

#include "../document/test_support.h"
#include "../support/cli_runner.h"
#include "document/document_file.h"

namespace toburi {
namespace {

using test::RunAndWait;
using test::Sj;

std::vector<std::string> Split(const std::string &text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

std::string WithoutLineBreaks(std::string text) {
  std::erase(text, '\n');
  return text;
}

class PrintPdf : public test::TempDir {
 protected:
  test::CliResult Run(const std::vector<std::string> &args) {
    return test::RunCli(args, dir_.string());
  }
  std::string WriteSample() {
    Document doc;
    Forest &f = doc.forest();
    f.SetTitle(doc.MainTitleItem(), Sj("印刷の試験"));
    test::AddOutline(f, doc.MainTitleItem(), {Sj("序章"), Sj("  短い話"), Sj("本論"), Sj("結び")});
    test::AddOutline(f, doc.TrashItem(), {Sj("捨てた話")});
    std::string long_line;
    for (int i = 0; i < 4; ++i)
      long_line += "吾輩は猫である。名前はまだ無い。";
    f.ItemAt(1)->body().SetLines(std::vector<std::string>{Sj(long_line.c_str()), "", "end"});
    f.ItemAt(3)->body().SetLines(std::vector<std::string>{"a\tb"});
    doc.file_name = Path("sample.tbr");
    EXPECT_TRUE(WriteDocument(doc).ok());
    return doc.file_name;
  }
  // The text of each page of a PDF, in the order it was drawn.
  std::vector<std::string> PageTexts(const std::string &pdf) {
    EXPECT_EQ(RunAndWait({"pdftotext", "-raw", pdf, "-"}, Path("text.txt")), 0);
    std::vector<std::string> pages = Split(Read(Path("text.txt")), '\f');
    for (std::string &page : pages)
      page = WithoutLineBreaks(page);
    return pages;
  }
};

TEST_F(PrintPdf, PagesAsTheReaderSeesThem) {
  std::string doc = WriteSample();
  test::CliResult r = Run({"print-pdf", "--page-break", doc, Path("out.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "pages: 4\n");
  std::vector<std::string> pages = PageTexts(Path("out.pdf"));
  EXPECT_EQ(pages, (std::vector<std::string>{
                       "【印刷の試験】- 1 -",
                       "1. 序章吾輩は猫である。名前はまだ無い。吾輩は猫である。名前はまだ無い。"
                       "吾輩は猫である。名前はまだ無い。吾輩は猫である。名前はまだ無い。end"
                       "1.1. 短い話- 2 -",
                       "2. 本論a b- 3 -",  // pdftotext shows a run of blanks as one
                       "3. 結び- 4 -"}));
  EXPECT_EQ(RunAndWait({"pdfinfo", Path("out.pdf")}, Path("info.txt")), 0);
  EXPECT_NE(Read(Path("info.txt")).find("(A4)"), std::string::npos);

  // Out-of-range numbers are brought into range: the same pages as the bounds give.
  r = Run({"print-pdf", "--no-page-numbers", "--top-margin", "3", "--line-pitch=500", "--indent",
           "--indent-width", "99", "--paper", "B5", doc, Path("clamped.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"print-pdf", "--no-page-numbers", "--top-margin", "10", "--line-pitch=200", "--indent",
           "--indent-width", "20", "--paper", "B5", doc, Path("bounds.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PageTexts(Path("clamped.pdf")), PageTexts(Path("bounds.pdf")));
}

// A device or pipe (/dev/stdout) gets the whole PDF once it is complete, its text layer
// mended as in a file.
TEST_F(PrintPdf, AStreamGetsTheCompleteFile) {
  Document doc;
  doc.forest().SetTitle(doc.MainTitleItem(), Sj("目標"));  // 目 shares its glyph with U+2F6C
  doc.file_name = Path("goal.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  ASSERT_EQ(
      test::RunAndWait({TOBURI_CLI_PATH, "print-pdf", doc.file_name, "/dev/stdout"}, Path("piped")),
      0);
  const std::string piped = Read(Path("piped"));
  EXPECT_EQ(piped.substr(0, 5), "%PDF-");
  EXPECT_NE(piped.rfind("%%EOF\npages: 1\n"), std::string::npos);
  EXPECT_EQ(PageTexts(Path("piped")), (std::vector<std::string>{"【目標】- 1 -"}));
}

// Kanji whose glyphs the fonts share with radicals and strokes (目 with U+2F6C, 一 with
// U+2F00 and U+31D0, ...): the text layer gives back the kanji, in the order printed, so a
// reader finds them. The radicals in their own order also make runs of consecutive codes.
TEST_F(PrintPdf, TheTextLayerHoldsTheKanjiPrinted) {
  const std::vector<std::string> lines{
      "目標 一日 白文 文書 人生 日本 月光 水木 火山 土地 口頭 力学 女性 子供 大学 手紙",
      "一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹匕匚匸十卜卩厂厶又口囗土士夂夊夕大女子宀",
      "寸小尢尸屮山巛工己巾干幺广廴廾弋弓彡彳心戈手支攴文斗斤方无日曰月木欠止歹殳毋比毛",
      "氏气水火爪父爻爿片牙牛犬玄玉瓜瓦甘生用田疋癶白皮皿目矛矢石示禾穴立竹米糸缶网羊羽",
      "老而耒耳聿肉臣自至臼舌舛舟艮色艸虍虫血行衣襾見角言谷豆豕豸貝赤走足身車辛辰邑酉釆",
      "里金長門阜隶隹雨靑非面革韋韭音頁風飛食首香馬骨高髟鬥鬯鬲鬼魚鳥鹵鹿麥麻黍黑黹黽鼎",
      "鼓鼠鼻齊齒龍龜龠母"};
  Document doc;
  doc.forest().SetTitle(doc.MainTitleItem(), Sj("部首の表"));
  std::vector<std::string> body;
  std::string expected = "【部首の表】";
  for (const std::string &line : lines) {
    body.push_back(Sj(line.c_str()));
    expected += line;
  }
  doc.MainTitleItem()->body().SetLines(body);
  doc.file_name = Path("kanji.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  // Bold titles and the page number come from other fonts than the bodies.
  test::CliResult r = Run({"print-pdf", doc.file_name, Path("kanji.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PageTexts(Path("kanji.pdf")), (std::vector<std::string>{expected + "- 1 -"}));
}

// Where pdftotext finds the word "b" of the body "a<tab>b", in points from the left.
double XOfB(const std::string &bbox) {
  const std::size_t word = bbox.find(">b</word>");
  const std::size_t x = bbox.rfind("xMin=\"", word);
  return word == std::string::npos || x == std::string::npos ? -1 : std::stod(bbox.substr(x + 6));
}

// The tab width comes from the editor's settings file, the one of the program "toburi" beside
// toburi-cli, unless --tab-width gives one.
TEST_F(PrintPdf, TabsExpandAsTheBodyEditorShowsThem) {
  Document doc;
  test::AddOutline(doc.forest(), doc.MainTitleItem(), {"t"});
  doc.forest().ItemAt(1)->body().SetLines(std::vector<std::string>{"a\tb"});
  doc.file_name = Path("tabs.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  // A toburi-cli of its own, with its print program beside it, reads the settings beside it.
  const std::string cli = Path("bin/toburi-cli");
  std::filesystem::create_directories(Path("bin"));
  std::filesystem::create_directories(Path("libexec/toburi"));
  std::filesystem::copy_file(TOBURI_CLI_PATH, cli);
  std::filesystem::copy_file(TOBURI_PRINT_PDF_PATH, Path("libexec/toburi/toburi-print-pdf"));
  Write("bin/toburi.ini", "[EDITOR]\r\nTabCount=16\r\n");
  auto x_of_b = [&](std::vector<std::string> options) {
    std::vector<std::string> args{cli, "print-pdf"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {doc.file_name, Path("tabs.pdf")});
    EXPECT_EQ(RunAndWait(args, Path("out.txt")), 0) << Read(Path("out.txt"));
    EXPECT_EQ(RunAndWait({"pdftotext", "-bbox", Path("tabs.pdf"), "-"}, Path("bbox.txt")), 0);
    return XOfB(Read(Path("bbox.txt")));
  };
  const double from_settings = x_of_b({});
  EXPECT_GT(from_settings, 0);
  EXPECT_DOUBLE_EQ(x_of_b({"--tab-width", "16"}), from_settings);
  EXPECT_LT(x_of_b({"--tab-width", "2"}), from_settings);
}

TEST_F(PrintPdf, RefusalsLeaveNoFile) {
  std::string doc = WriteSample();
  test::CliResult bad_paper = Run({"print-pdf", "--paper", "A3", doc, Path("x.pdf")});
  EXPECT_EQ(bad_paper.status, 2);
  EXPECT_EQ(Run({"print-pdf", doc}).status, 2);

  test::CliResult no_folder = Run({"print-pdf", doc, Path("missing/x.pdf")});
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_EQ(no_folder.err,
            "ファイル " + Path("missing/x.pdf") + " を作成できません: ファイルが見つかりません\n");
  std::string before = Read(doc);
  test::CliResult over_doc = Run({"print-pdf", doc, doc});
  EXPECT_EQ(over_doc.status, 1);
  EXPECT_EQ(over_doc.err, "出力先が文書ファイルと同じです\n");
  EXPECT_EQ(Read(doc), before);

  test::CliResult no_doc = Run({"print-pdf", Path("none.tbr"), Path("x.pdf")});
  EXPECT_EQ(no_doc.status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("x.pdf")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // sample.tbr
}

}  // namespace
}  // namespace toburi

// toburi-cli print-pdf end to end: the layout through Qt's PDF printer, read back as a reader
// would with poppler's pdftotext.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "../document/test_support.h"
#include "../support/cli_runner.h"
#include "document/document_file.h"

namespace toburi {
namespace {

using test::Sj;

// Runs a program found on PATH, without a shell; its standard output goes to out_path.
int RunProgram(std::vector<std::string> args, const std::string &out_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    // Kanji that are also Kangxi radicals (一, 日, 文 ...) are left out: the PDF's text
    // layer gives them back as the radical characters.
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
    EXPECT_EQ(RunProgram({"pdftotext", "-raw", pdf, "-"}, Path("text.txt")), 0);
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
  EXPECT_EQ(RunProgram({"pdfinfo", Path("out.pdf")}, Path("info.txt")), 0);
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

TEST_F(PrintPdf, RefusalsLeaveNoFile) {
  std::string doc = WriteSample();
  test::CliResult bad_paper = Run({"print-pdf", "--paper", "A3", doc, Path("x.pdf")});
  EXPECT_EQ(bad_paper.status, 2);
  EXPECT_EQ(Run({"print-pdf", doc}).status, 2);

  test::CliResult no_folder = Run({"print-pdf", doc, Path("missing/x.pdf")});
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_EQ(no_folder.err,
            "ファイル " + Path("missing/x.pdf") + " に書き込めません: ファイルが見つかりません\n");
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

// The HTML export: file names, the fixed head, the nested lists, the pages and the links.
#include "exchange/html_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "outline_fixture.h"
#include "platform/io_error.h"

namespace toburi {
namespace {

using test::CrLfText;
using test::Sjis;

// Exports small documents as HTML into a temporary folder and checks the files byte for byte, by
// their index lines, or by which names exist. The index lists the main document's titles as nested
// lists, and items whose body has text get a numbered page that the index links to. IndexBody
// reduces an index to its list lines, so tests of structure need not repeat the head. The naming
// tests call HtmlFileNames and HtmlLinkBase directly and write nothing. The last test compares
// snapshots of the folder taken before and after an export that must be refused.
TEST(HtmlExport, WorkedExampleByteForByte) {
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  HtmlExportResult result = ExportHtml(doc, dir.Path("plan.html"), ".html");
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.message;
  EXPECT_EQ(result.index_path, dir.Path("plan.html"));
  // Page numbers count pages, not items: 現状 has no body and takes no number, so 目標, the fourth
  // item, is plan2.html and no plan3.html exists.
  EXPECT_EQ(result.pages, 3);
  const std::string head_end =
      "<META name=\"GENERATOR\" content=\"Toburi1.2\">\r\n"
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
      "</HEAD>\r\n<BODY>\r\n";
  EXPECT_EQ(test::ReadBytes(dir.Path("plan.html")),
            CrLfText({"<HTML>", "<HEAD>", "<TITLE>企画書</TITLE>"}) + head_end +
                CrLfText({"<A HREF=\"plan0.html\">企画書</A><BR>", "<UL>",
                          "<A HREF=\"plan1.html\">背景</A><BR>", "<UL>", "現状<BR>", "</UL>",
                          "<A HREF=\"plan2.html\">目標</A><BR>", "</UL>", "</BODY>", "</HTML>"}));
  // A page's title joins the main title and the item's own title, while its body repeats only the
  // item's title before the text lines.
  EXPECT_EQ(test::ReadBytes(dir.Path("plan1.html")),
            CrLfText({"<HTML>", "<HEAD>", "<TITLE>企画書 - 背景</TITLE>"}) + head_end +
                CrLfText({"背景<BR>", "市場が伸びている。<BR>", "</BODY>", "</HTML>"}));
  EXPECT_TRUE(std::filesystem::exists(dir.Path("plan0.html")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path("plan2.html")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("plan3.html")));
}

// The lines of the index between the head and "</BODY>".
std::vector<std::string> IndexBody(const std::string &path) {
  std::string text = test::ReadBytes(path);
  std::vector<std::string> lines;
  // The 8 skips "<BODY>" (6 bytes) and its CR LF (2), so the scan starts on the first line of the
  // body. The file must contain that line.
  std::size_t at = text.find("<BODY>\r\n") + 8;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = text.substr(at, end - at);
    if (line == "</BODY>") break;
    lines.push_back(line);
  }
  return lines;
}

TEST(HtmlExport, ListsPagesAndEmptyBodies) {
  test::TempFolder dir;
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {" \t", ""}},  // blanks only: no page
                                {1, "<b>a</b>", {"x", "", "y"}},
                                {2, "wide", {"　"}},  // a full-width blank is text
                                {3, "deep", {}}});
  ASSERT_TRUE(ExportHtml(doc, dir.Path("r.htm"), ".html").outcome.ok());
  // M has no page, so number 0 goes to the first item that has one. Markup in a title passes
  // through unescaped. Each level opens its own list, and the three lists close together after the
  // deepest item.
  EXPECT_EQ(IndexBody(dir.Path("r.html")),
            (std::vector<std::string>{"M<BR>", "<UL>", "<A HREF=\"r0.html\"><b>a</b></A><BR>",
                                      "<UL>", "<A HREF=\"r1.html\">wide</A><BR>", "<UL>",
                                      "deep<BR>", "</UL>", "</UL>", "</UL>"}));
  std::string page = test::ReadBytes(dir.Path("r0.html"));
  // The empty line between x and y has to survive as a bare <BR>; only a body that is blank
  // throughout loses its page.
  EXPECT_NE(page.find("<b>a</b><BR>\r\nx<BR>\r\n<BR>\r\ny<BR>\r\n</BODY>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("r.htm")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("r2.html")));
}

TEST(HtmlExport, MainTitleAloneHasNoListAndNoPage) {
  test::TempFolder dir;
  Document doc;
  // Text in the trash must show up nowhere: the export covers the main title and what lies below
  // it, not the special folders.
  doc.forest().Append(doc.TrashItem(), std::make_unique<Item>("t", Body({"text"})));
  ASSERT_TRUE(ExportHtml(doc, dir.Path("i"), ".htm").outcome.ok());
  EXPECT_EQ(IndexBody(dir.Path("i.htm")), (std::vector<std::string>{Sjis("メインタイトル<BR>")}));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("i0.htm")));
}

TEST(HtmlExport, FileNames) {
  struct Case {
    const char *chosen, *ext, *index, *page1;
  } cases[] = {
      {"/out/plan.html", ".html", "/out/plan.html", "/out/plan1.html"},
      {"report.htm", ".html", "report.html", "report1.html"},
      {"d.x/plan", ".html", "d.x/plan.html", "d.x/plan1.html"},  // the folder's dot is no extension
      {"a/b.c.txt", ".htm", "a/b.c.htm", "a/b.c1.htm"},
      {"plan.", ".html", "plan.html", "plan1.html"},
  };
  for (const Case &c : cases) {
    // The last extension of the file name is replaced by the given one, and the page number goes
    // between base and extension: "a/b.c.txt" with ".htm" gives "a/b.c.htm" and "a/b.c1.htm".
    HtmlFileNames names(c.chosen, c.ext);
    EXPECT_EQ(names.index, c.index) << c.chosen;
    EXPECT_EQ(names.PagePath(1), c.page1) << c.chosen;
  }
}

TEST(HtmlExport, LinkNamesReachThePageFromAShiftJisPage) {
  EXPECT_EQ(HtmlLinkBase("/out/plan"), "plan");
  // The folder is dropped because the pages lie beside the index. Characters that CP932 has are
  // written as CP932 bytes, matching the page's charset; others become the percent-encoded bytes
  // of the file name.
  EXPECT_EQ(HtmlLinkBase("/out/企画"), Sjis("企画"));
  EXPECT_EQ(HtmlLinkBase("/out/x😀"), "x%F0%9F%98%80");         // no CP932 character
  EXPECT_EQ(HtmlLinkBase("a#b%c?d\"e"), "a%23b%25c%3Fd%22e");  // would end or divert the link
  EXPECT_EQ(HtmlLinkBase("bad\xFF"), "bad%FF");                // not UTF-8
  EXPECT_EQ(HtmlLinkBase("\xEF\x9D\x81"), "%EF%9D%81");        // U+F741, the codec's own
}

// A folder holding an earlier export (three pages and a stale fourth), one of whose names the
// export may not write: the export is refused before its first file, so the folder keeps the
// earlier export whole instead of a mix of old and new pages whose links disagree.
TEST(HtmlExport, ARefusedPageLeavesTheEarlierExportAsItWas) {
  test::TempFolder dir;
  const std::string site = dir.Path("site"), page1 = site + "/plan1.html";
  struct Case {
    const char *name;
    std::function<void()> refuse;
    std::string message;
    // Set on the folder only while the export runs. 0300 allows entering and writing but not
    // listing.
    mode_t folder_mode = 0700;
  };
  auto protect = [&] { ::chmod(page1.c_str(), 0444); };
  const std::string protected_message = page1 + " は書き込み禁止です";
  const Case cases[] = {
      {"write_protected_page", protect, protected_message},
      {"page_is_a_folder",
       [&] {
         // The file has to go first, since a directory cannot be created under a name that a file
         // holds.
         std::filesystem::remove(page1);
         std::filesystem::create_directory(page1);
       },
       "ファイル " + page1 + " を作成できません: 不正なファイル名です"},
      {"page_links_to_the_document",
       [&] {
         std::filesystem::remove(site + "/plan2.html");
         // A relative link resolves from the folder it lies in, so this reaches doc.tbr one level
         // above site, the file the document was saved to.
         std::filesystem::create_symlink("../doc.tbr", site + "/plan2.html");
       },
       kOutputIsDocument},
      // A folder that cannot be listed has every page looked at by its name.
      {"unlisted_folder", protect, protected_message, 0300},
  };
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  // Saving also sets doc.file_name, so the linked page in the third case is the document's own
  // file.
  test::SaveDocument(doc, dir.Path("doc.tbr"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh folder, because the previous one left a protected page, a
    // directory or a link in it.
    std::filesystem::remove_all(site);
    std::filesystem::create_directory(site);
    for (const char *page : {"plan.html", "plan0.html", "plan1.html", "plan2.html", "plan3.html"})
      test::WriteBytes(site + "/" + page, std::string("earlier ") + page);
    c.refuse();
    // Taken after refuse(), so the obstacle itself belongs to the expected state, and before the
    // mode changes, while the folder can still be listed. The mode is likewise restored before the
    // second snapshot.
    const std::map<std::string, std::string> before = test::FolderFiles(site);
    ::chmod(site.c_str(), c.folder_mode);
    HtmlExportResult result = ExportHtml(doc, site + "/plan.html");
    ::chmod(site.c_str(), 0700);
    EXPECT_EQ(result.outcome.message, c.message);
    EXPECT_EQ(test::FolderFiles(site), before);
  }

  EXPECT_EQ(
      ExportHtml(doc, dir.Path("none/plan.html")).outcome.message,
      "ファイル " + dir.Path("none/plan.html") + " を作成できません: ファイルが見つかりません");
}

}  // namespace
}  // namespace toburi

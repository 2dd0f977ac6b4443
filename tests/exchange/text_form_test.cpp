// Exports in Shift_JIS or UTF-8 and with CR LF or LF: the text export, the tree index and the
// HTML pages all go through one encoder.
#include "exchange/text_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/html_export.h"
#include "exchange/text_export.h"
#include "exchange/tree_index.h"
#include "outline_fixture.h"

namespace toburi {
namespace {

using test::Sjis;

constexpr TextForm kSjisCrLf{};
constexpr TextForm kSjisLf{TextEncoding::kShiftJis, LineEnd::kLf};
constexpr TextForm kUtf8CrLf{TextEncoding::kUtf8, LineEnd::kCrLf};
constexpr TextForm kUtf8Lf{TextEncoding::kUtf8, LineEnd::kLf};

// 企画書 > 背景, with 〜 (stored as CP932's ～) and, in 背景's body, a byte outside any character.
void BuildDocument(Document &doc) {
  test::BuildMainDocument(doc, {{0, "企画書", {"概要〜です。"}}, {1, "背景", {}}});
  doc.MainTitleItem()->child(0)->body() = Body({std::string("x\x81")});
}

std::string Joined(const std::vector<std::string> &lines, std::string_view eol) {
  std::string out;
  for (const std::string &line : lines)
    out.append(line).append(eol);
  return out;
}

TEST(TextForm, TextExportInEveryForm) {
  test::TempFolder dir;
  Document doc;
  BuildDocument(doc);
  const TextExportOptions hierarchical{TextExportMode::HierarchicalMode, true, false, 72, true};
  const std::vector<std::string> sjis = {
      Sjis(".【企画書】"), Sjis("概要〜です。"), "", Sjis("..背景"), "x\x81", ""};
  const std::vector<std::string> utf8 = {".【企画書】", "概要～です。", "",
                                         "..背景",      "x\uFFFD",      ""};
  const struct {
    TextForm form;
    std::string expected;
    std::size_t replaced;
  } cases[] = {
      {kSjisCrLf, Joined(sjis, "\r\n"), 0},
      {kSjisLf, Joined(sjis, "\n"), 0},
      {kUtf8CrLf, Joined(utf8, "\r\n"), 1},
      {kUtf8Lf, Joined(utf8, "\n"), 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(EncodingName(c.form.encoding)) + " " +
                 std::string(LineEndName(c.form.line_end)));
    std::size_t replaced = 99;
    ASSERT_TRUE(ExportText(doc, hierarchical, dir.Path("out.txt"), c.form, &replaced).ok());
    EXPECT_EQ(test::ReadBytes(dir.Path("out.txt")), c.expected);
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(ExportTextBytes(doc, hierarchical, c.form), c.expected);
  }
}

TEST(TextForm, TreeIndexInUtf8WithLf) {
  test::TempFolder dir;
  Document doc;
  BuildDocument(doc);
  std::size_t replaced = 99;
  ASSERT_TRUE(WriteTreeIndex(doc, dir.Path("index.txt"), kUtf8Lf, &replaced).ok());
  EXPECT_EQ(test::ReadBytes(dir.Path("index.txt")),
            " ┌ ■企画書\n │  └ ◎背景\n ├ ■作業フォルダ\n ├ ■ゴミ箱\n └ ■クリップ\n");
  EXPECT_EQ(replaced, 0u);
}

// A UTF-8 page says so, and its links name the pages as they are on disk.
TEST(TextForm, HtmlPagesInUtf8) {
  test::TempFolder dir;
  Document doc;
  BuildDocument(doc);
  doc.MainTitleItem()->child(0)->body() = Body({std::string("<b>x\x81</b>")});
  HtmlExportResult result = ExportHtml(doc, dir.Path("計画〜.html"), ".html", kUtf8Lf);
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.message;
  EXPECT_EQ(result.replaced, 1u);
  const std::string head =
      "<META name=\"GENERATOR\" content=\"Toburi1.2\">\n"
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
      "</HEAD>\n<BODY>\n";
  EXPECT_EQ(test::ReadBytes(dir.Path("計画〜.html")),
            "<HTML>\n<HEAD>\n<TITLE>企画書</TITLE>\n" + head +
                "<A HREF=\"計画%E3%80%9C0.html\">企画書</A><BR>\n<UL>\n"
                "<A HREF=\"計画%E3%80%9C1.html\">背景</A><BR>\n</UL>\n</BODY>\n</HTML>\n");
  EXPECT_EQ(test::ReadBytes(dir.Path("計画〜1.html")),
            "<HTML>\n<HEAD>\n<TITLE>企画書 - 背景</TITLE>\n" + head +
                "背景<BR>\n<b>x\uFFFD</b><BR>\n</BODY>\n</HTML>\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path("計画〜0.html")));
}

// A character is written in a link as it is when the page gives it back: in a UTF-8 page
// 〜 (U+301C) would come back as CP932's ～ (U+FF5E), so it is percent-encoded.
TEST(TextForm, LinkNamesInUtf8Pages) {
  EXPECT_EQ(HtmlLinkBase("/out/計画〜", TextEncoding::kUtf8), Sjis("計画") + "%E3%80%9C");
  EXPECT_EQ(HtmlLinkBase("/out/計画～", TextEncoding::kUtf8), Sjis("計画～"));
  EXPECT_EQ(HtmlLinkBase("/out/x😀#", TextEncoding::kUtf8), "x%F0%9F%98%80%23");
  EXPECT_EQ(HtmlLinkBase("/out/計画〜"), Sjis("計画〜"));  // Shift_JIS pages as before
}

}  // namespace
}  // namespace toburi

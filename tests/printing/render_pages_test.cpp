// The page layout on a fixed-pitch fake canvas, at the 600-dpi example's sheet and margins:
// left edge 372, top edge 491, text width 4016, bottom limit 6425. At 600 dpi the fonts are
// 150 (main title), 117 (first level), 100 (deeper titles, page numbers) and 83 (bodies)
// pixels high.
#include <gtest/gtest.h>

#include "../document/test_support.h"
#include "fake_canvas.h"
#include "printing/render_pages.h"

namespace toburi {
namespace {

using test::Sj;

class Layout : public testing::Test {
 protected:
  Layout() {
    options.need_page_no = false;  // most tests look at the text alone
    doc.forest().SetTitle(doc.MainTitleItem(), "M");
  }

  // Adds an item under parent with a UTF-8 title and body lines.
  Item *Add(Item *parent, const char *title, const std::vector<std::string> &body = {}) {
    Item *item = doc.forest().Append(parent, std::make_unique<Item>(Sj(title)));
    std::vector<std::string> lines;
    for (const std::string &line : body)
      lines.push_back(Sj(line.c_str()));
    item->body().SetLines(lines);
    return item;
  }
  Item *Main() { return doc.MainTitleItem(); }

  int Print(int tab_width = 8) {
    test::FakeCanvas canvas(drawing);
    return RenderPages(PrintTarget::kPrinter, 600, {doc.forest(), options, tab_width},
                       {test::kA4At600, &canvas, nullptr, &progress});
  }

  // "x,y text" of every text drawn on page (0: on every page, with "p<n> " in front).
  std::vector<std::string> Texts(int page = 0) const {
    std::vector<std::string> out;
    for (const test::DrawnText &t : drawing.texts) {
      if (page && t.page != page) continue;
      std::string s = std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text;
      out.push_back(page ? s : "p" + std::to_string(t.page) + " " + s);
    }
    return out;
  }
  // The texts alone, in drawing order.
  std::vector<std::string> Words() const {
    std::vector<std::string> out;
    for (const test::DrawnText &t : drawing.texts)
      out.push_back(t.text);
    return out;
  }
  const test::DrawnText *Find(const std::string &text) const {
    for (const test::DrawnText &t : drawing.texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // Body lines "L0" ... on each page, counted.
  std::vector<int> LinesPerPage() const {
    std::vector<int> out;
    for (const test::DrawnText &t : drawing.texts) {
      if (t.text[0] != 'L') continue;
      out.resize(static_cast<std::size_t>(t.page));
      ++out[static_cast<std::size_t>(t.page - 1)];
    }
    return out;
  }

 public:
  static std::vector<std::string> Numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
      out.push_back("L" + std::to_string(i));
    return out;
  }

 protected:
  Document doc;
  PrintOptions options;
  test::Drawing drawing;
  test::RecordingProgress progress;
};

TEST_F(Layout, TitlesBodiesAndTheBlankLinesAroundThem) {
  Main()->body().SetLines(std::vector<std::string>{"m1"});
  Add(Main(), "A", {"a1", "", "a2"});
  Add(Main(), "B");  // no body lines: still a blank line before and after
  Add(Main(), "C", {"c"});
  Add(doc.TrashItem(), "trashed", {"never printed"});

  EXPECT_EQ(Print(), 1);
  EXPECT_EQ(Texts(1),
            (std::vector<std::string>{"372,491 【M】",  // 150 high
                                      "372,724 m1",     // after a blank body line: 491 + 150 + 83
                                      "372,890 1. A",   // after the body and one more blank line
                                      "372,1090 a1", "372,1256 a2",  // the empty line between them
                                      "372,1422 2. B", "372,1705 3. C", "372,1905 c"}));
  EXPECT_EQ(drawing.new_pages, 0);
  EXPECT_EQ(progress.events, (std::vector<std::string>{"begin 8", "end 4"}));
}

TEST_F(Layout, WithoutTheMainTitleNeitherItsBodyNorTheFirstBlankLine) {
  Main()->body().SetLines(std::vector<std::string>{"m1"});
  Add(Main(), "A", {"a1"});
  Add(Main(), "B", {"b1"});
  options.need_main_title = false;
  Print();
  EXPECT_EQ(Texts(1),
            (std::vector<std::string>{"372,491 1. A", "372,608 a1", "372,774 2. B", "372,974 b1"}));
  EXPECT_EQ(progress.events.back(), "end 2");
}

TEST_F(Layout, PageBreakIsTestedAfterTheLineIsDrawn) {
  // A main title 41 or 42 pixels high puts body line 68 at pen Y 6259 or 6260; the limit is
  // 6425 - 2 * 83 = 6259.
  for (int title_height : {41, 42}) {
    SCOPED_TRACE(title_height);
    drawing = {};
    options.main_title_font.pixel_height = title_height;
    options.main_title_font.pixels_per_inch = 600;
    Main()->body().SetLines(Numbered(80));
    Print();
    const test::DrawnText *at_limit = Find("L68"), *next = Find("L69");
    ASSERT_TRUE(at_limit && next);
    EXPECT_EQ(at_limit->page, 1);
    EXPECT_EQ(at_limit->y, 6218 + title_height);
    if (title_height == 41) {
      EXPECT_EQ(next->page, 1);
      EXPECT_EQ(next->y, 6342);  // drawn below the threshold; the page ends after it
      EXPECT_EQ(Find("L70")->page, 2);
    } else {
      EXPECT_EQ(next->page, 2);
      EXPECT_EQ(next->y, 491);
    }
  }
}

TEST_F(Layout, LinePitchFollowsGyokan) {
  options.need_title = false;
  Main()->body().SetLines(Numbered(150));
  struct Row {
    int gyokan;
    std::vector<int> lines_per_page;
    int first_pitch;
  };
  for (const Row &r :
       {Row{100, {70, 71, 9}, 83}, Row{200, {34, 35, 35, 35, 11}, 166}, Row{80, {88, 62}, 66}}) {
    SCOPED_TRACE(r.gyokan);
    drawing = {};
    options.gyokan = r.gyokan;
    EXPECT_EQ(Print(), static_cast<int>(r.lines_per_page.size()));
    EXPECT_EQ(LinesPerPage(), r.lines_per_page);
    EXPECT_EQ(Find("L1")->y - Find("L0")->y, r.first_pitch);
  }
}

TEST_F(Layout, PageNumbersOnEveryPageAndThePrinterGetsExactlyThosePages) {
  options.need_page_no = true;
  options.need_title = false;
  Main()->body().SetLines(Numbered(150));
  EXPECT_EQ(Print(), 3);
  EXPECT_EQ(drawing.new_pages, 2);
  for (int page = 1; page <= 3; ++page) {
    std::string number = "- " + std::to_string(page) + " -";
    const test::DrawnText *t = Find(number);
    ASSERT_TRUE(t) << number;
    EXPECT_EQ(t->page, page);
    // Centred on the sheet: (4961 - 5 * 40) / 2 = 2380.5, rounded to even; one Title2Font
    // height below the bottom limit.
    EXPECT_EQ(t->x, 2380);
    EXPECT_EQ(t->y, 6425 + 100);
    EXPECT_EQ(t->face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(t->height, 100);
  }
  // The line after a page break keeps the body font, not the page number's.
  EXPECT_EQ(Find("L70")->height, 83);
  EXPECT_EQ(Find("L70")->page, 2);
}

// Body lines start at 574, 83 apart; line 69 (at 6301) is the first drawn below the threshold
// 6259, so the page ends after it whatever follows.
struct PageEndCase {
  const char *name;
  std::vector<std::string> main_body;
  std::vector<std::vector<std::string>> first_level_bodies;
  bool kai_page;
  std::vector<int> lines_per_page;
  friend void PrintTo(const PageEndCase &c, std::ostream *os) { *os << c.name; }
};

class NoSheetCarriesItsPageNumberAlone : public Layout,
                                         public testing::WithParamInterface<PageEndCase> {};

TEST_P(NoSheetCarriesItsPageNumberAlone, OnThePrinter) {
  const PageEndCase &c = GetParam();
  options.need_page_no = true;
  options.need_title = false;
  options.is_kai_page = c.kai_page;
  Main()->body().SetLines(c.main_body);
  for (const auto &body : c.first_level_bodies)
    Add(Main(), "A", body);
  const int pages = Print();
  EXPECT_EQ(pages, static_cast<int>(c.lines_per_page.size()));
  EXPECT_EQ(LinesPerPage(), c.lines_per_page);
  EXPECT_EQ(drawing.new_pages, pages - 1);
  const test::DrawnText *last_number = Find("- " + std::to_string(pages) + " -");
  ASSERT_TRUE(last_number);
  EXPECT_EQ(last_number->page, pages);
  EXPECT_FALSE(Find("- " + std::to_string(pages + 1) + " -"));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, NoSheetCarriesItsPageNumberAlone,
    testing::Values(
        PageEndCase{"last_line_ends_the_page", Layout::Numbered(70), {}, false, {70}},
        PageEndCase{"only_blank_lines_follow", Layout::Numbered(70), {{"", "", ""}}, false, {70}},
        PageEndCase{"text_follows", Layout::Numbered(70), {{"L70"}}, false, {70, 1}},
        PageEndCase{"page_break_after_a_full_page",
                    Layout::Numbered(70),
                    {{"L70"}, {"L71"}},
                    true,
                    {70, 1, 1}},
        PageEndCase{"blank_page_skipped", std::vector<std::string>(100, ""), {{"L0"}}, false, {1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Layout, AStoppedRunKeepsThePagesDrawn) {
  options.need_title = false;
  for (int i = 0; i < 4; ++i)
    Add(Main(), "A", Numbered(40));
  progress.stop_at = 3;  // after the main title and two items: 80 lines, two pages
  test::FakePreviewPages pages(drawing);
  EXPECT_EQ(RenderPages(PrintTarget::kPreview, 600, {doc.forest(), options},
                        {test::kA4At600, nullptr, &pages, &progress}),
            2);
  EXPECT_EQ(pages.events, (std::vector<std::string>{"clear", "start 4961x7016", "store",
                                                    "start 4961x7016", "store"}));
  EXPECT_EQ(progress.events, (std::vector<std::string>{"begin 8", "end 3"}));
}

TEST_F(Layout, NewPageBeforeEachFirstLevelItem) {
  options.is_kai_page = true;
  options.need_honbun = false;
  Item *a = Add(Main(), "A");
  Add(a, "A1");
  Add(Main(), "B");
  std::vector<std::string> with_main_title{"p1 372,491 【M】", "p2 372,491 1. A",
                                           "p2 372,608 1.1. A1", "p3 372,491 2. B"};
  EXPECT_EQ(Print(), 3);
  EXPECT_EQ(Texts(), with_main_title);

  // Without the main title the first first-level item opens page 1.
  drawing = {};
  options.need_main_title = false;
  EXPECT_EQ(Print(), 2);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"p1 372,491 1. A", "p1 372,608 1.1. A1", "p2 372,491 2. B"}));
  EXPECT_EQ(drawing.new_pages, 1);
}

TEST_F(Layout, TitlesNumberedOrNot) {
  options.need_honbun = false;
  Add(Main(), "A");
  Add(Main(), "B");
  Item *c = Add(Main(), "C");
  Add(c, "C1");
  Add(c, "第二");
  Print();
  EXPECT_EQ(Words(),
            (std::vector<std::string>{"【M】", "1. A", "2. B", "3. C", "3.1. C1", "3.2. 第二"}));
  drawing = {};
  options.need_number = false;
  Print();
  EXPECT_EQ(Words(), (std::vector<std::string>{"【M】", "A", "B", "C", "C1", "第二"}));
  drawing = {};
  options.need_title = false;
  options.need_honbun = true;
  c->body().SetLines(std::vector<std::string>{"only this"});
  Print();
  EXPECT_EQ(Words(), (std::vector<std::string>{"only this"}));
}

TEST_F(Layout, IndentationStepsByLevel) {
  options.is_indent = true;
  options.indent_width = 5;  // 5 mm = 118 pixels, 10 mm = 236, 15 mm = 354
  Main()->body().SetLines(std::vector<std::string>{"m"});
  Item *a = Add(Main(), "A", {"a"});
  Item *a1 = Add(a, "A1", {"a1"});
  Add(a1, "A11", {"a11"});
  Add(Main(), "B", {"b"});
  Print();
  std::vector<std::string> x_of;
  for (const test::DrawnText &t : drawing.texts)
    x_of.push_back(t.text + "@" + std::to_string(t.x));
  EXPECT_EQ(x_of,
            (std::vector<std::string>{"【M】@372", "m@490", "1. A@372", "a@490", "1.1. A1@490",
                                      "a1@608", "1.1.1. A11@608", "a11@726", "2. B@372", "b@490"}));
}

TEST_F(Layout, LongLinesBreakAtTheRightBoundaryNeverInsideACharacter) {
  // 4016 pixels hold 100 bytes of 40 pixels. Byte 100 of the second line is the first byte
  // of a double-byte character: that character goes whole to the next line.
  std::string wide = "a";
  for (int i = 0; i < 50; ++i)
    wide += "あ";
  std::string ascii(250, 'x');
  options.need_title = false;
  Main()->body().SetLines(std::vector<std::string>{Sj(ascii.c_str()), Sj(wide.c_str())});
  Print();
  std::string first_piece = wide.substr(0, wide.size() - 3);  // "a" and 49 あ: 99 bytes
  EXPECT_EQ(Texts(1),
            (std::vector<std::string>{
                "372,574 " + std::string(100, 'x'), "372,657 " + std::string(100, 'x'),
                "372,740 " + std::string(50, 'x'), "372,823 " + first_piece, "372,906 あ"}));
}

TEST_F(Layout, OneCharacterPerLineWhenNothingFits) {
  // Ten levels of 20 mm put the body beyond the right boundary.
  options.is_indent = true;
  options.indent_width = 20;
  options.need_title = false;
  Item *item = Main();
  for (int level = 1; level <= 10; ++level)
    item = Add(item, "deep");
  item->body().SetLines(std::vector<std::string>{Sj("あいu")});
  Print();
  // Below the two blank lines of each of the ten empty bodies above and the one before it.
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"5096,2234 あ", "5096,2317 い", "5096,2400 u"}));
}

TEST_F(Layout, TabsExpandForPrintingOnly) {
  options.need_title = false;
  Add(Main(), "A")->body().SetLines(std::vector<std::string>{"a\tb", Sj("あ\tい")});
  Print(4);
  EXPECT_EQ(Words(), (std::vector<std::string>{"a   b", "あ  い"}));
  EXPECT_EQ(Main()->child(0)->body().Text(), "a\tb\r\n" + Sj("あ\tい") + "\r\n");
}

TEST_F(Layout, PreviewPagesAreThePrintersPagesEachOnItsSheet) {
  options.need_page_no = true;
  Main()->body().SetLines(Numbered(100));
  Add(Main(), "A", Numbered(30));
  Print();
  const std::vector<std::string> printed = Texts();
  drawing = test::Drawing();
  test::FakePreviewPages pages(drawing);
  // Laid out at the printer's 600 dpi for a screen of 96 pixels per inch.
  int count = RenderPages(PrintTarget::kPreview, 600, {doc.forest(), options},
                          {test::kA4At600, nullptr, &pages, nullptr, 96});
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pages.events, (std::vector<std::string>{"clear", "start 4961x7016", "store",
                                                    "start 4961x7016", "store"}));
  // The printer's texts at the printer's positions, page by page.
  EXPECT_EQ(Texts(), printed);
  // Each page: the sheet filled white and framed, the printable area in dotted blue, the text
  // area in dotted aqua two screen pixels outside it: 2 x 600 / 96 = 12.5, 12 printer pixels.
  std::vector<std::string> backgrounds;
  for (const char *page : {"1: ", "2: "}) {
    for (const char *shape : {"fill 0,0-4961,7016 16777215", "frame 0,0-4961,7016 0",
                              "dotted 100,100 4761,100 4761,6816 100,6816 16711680 16777215",
                              "dotted 360,479 4400,479 4400,6437 360,6437 16776960 16777215"})
      backgrounds.push_back(page + std::string(shape));
  }
  EXPECT_EQ(drawing.shapes, backgrounds);
}

TEST_F(Layout, APreviewAtTheScreensOwnResolution) {
  options.need_title = false;
  Main()->body().SetLines(Numbered(120));
  test::FakePreviewPages pages(drawing);
  // At 96 pixels per inch (scale 0.16) the fonts keep their pixel heights, and the guide
  // frames stand 2 pixels off.
  int count = RenderPages(PrintTarget::kPreview, 96, {doc.forest(), options},
                          {test::kA4At600, nullptr, &pages});
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pages.events, (std::vector<std::string>{"clear", "start 794x1123", "store",
                                                    "start 794x1123", "store"}));
  EXPECT_EQ(drawing.shapes[3], "1: dotted 58,76 705,76 705,1030 58,1030 16776960 16777215");
  // Lines 13 pixels apart below a blank line from the top edge 78.
  const test::DrawnText &first = *Find("L0"), &second = *Find("L1");
  EXPECT_EQ(std::tie(first.x, first.y, first.height, second.y), std::make_tuple(60, 91, 13, 104));
  const test::DrawnText *top_of_2 = nullptr;
  for (const test::DrawnText &t : drawing.texts)
    if (t.page == 2 && !top_of_2) top_of_2 = &t;
  ASSERT_TRUE(top_of_2);
  EXPECT_EQ(std::tie(top_of_2->y, top_of_2->height), std::make_tuple(78, 13));  // font kept
}

}  // namespace
}  // namespace toburi

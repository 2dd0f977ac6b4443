// Print options: initial values, spin ranges, font sizes and the page geometry of a run.
#include <gtest/gtest.h>

#include "fake_canvas.h"
#include "printing/preview_view.h"
#include "printing/print_context.h"
#include "printing/print_options.h"

namespace toburi {
namespace {

// Screen pixels become whole points at 96 per inch, and the printer height comes from those
// points. The 19-pixel font is 14.25 points, kept as 14, and 14 * 600 / 72 gives 117; scaling the
// pixels directly would give 119.
TEST(PrintOptions, FontsStartAsThePreviewWindowsSampleBoxes) {
  PrintOptions o;
  struct Row {
    // Refers to a font inside o, so o must outlive the rows.
    const PrintFont &font;
    const char *face;
    int pixels;
    bool bold;
    int points;
    int at_600_dpi;
  };
  for (const Row &r : {Row{o.main_title_font, "ＭＳ Ｐゴシック", 24, true, 18, 150},
                       Row{o.title1_font, "ＭＳ Ｐゴシック", 19, true, 14, 117},
                       Row{o.title2_font, "ＭＳ Ｐゴシック", 16, true, 12, 100},
                       Row{o.detail_font, "ＭＳ Ｐ明朝", 13, false, 10, 83}}) {
    // The four heights differ, so the height tells which row failed.
    SCOPED_TRACE(r.pixels);
    EXPECT_EQ(r.font.face, r.face);
    EXPECT_EQ(r.font.bold, r.bold);
    EXPECT_EQ(r.font.PointSize(), r.points);
    EXPECT_EQ(r.font.PixelHeightAt(600), r.at_600_dpi);  // whole points at the printer
    EXPECT_EQ(r.font.PixelHeightAt(96), r.pixels);       // the screen keeps the pixels
  }
}

TEST(PrintOptions, SpinFieldsBringValuesIntoRange) {
  PrintOptions o;
  EXPECT_EQ(std::tie(o.indent_width, o.top_margin, o.left_margin, o.gyokan),
            std::make_tuple(5, 25, 20, 100));
  EXPECT_TRUE(o.need_main_title && o.need_title && o.need_number && o.need_honbun &&
              o.need_page_no);
  EXPECT_FALSE(o.is_kai_page || o.is_indent);

  o.indent_width = 0;
  o.top_margin = 5;
  o.left_margin = 51;
  o.gyokan = 79;
  o.BringIntoRange();
  EXPECT_EQ(std::tie(o.indent_width, o.top_margin, o.left_margin, o.gyokan),
            std::make_tuple(1, 10, 50, 80));
  // left_margin keeps the 50 of the first round, so it is not compared again. Together the two
  // rounds reach both bounds of the indent and of gyokan, but only the lower one of the top margin
  // and the upper one of the left.
  o.indent_width = 21;
  o.top_margin = -3;
  o.gyokan = 1000;
  o.BringIntoRange();
  EXPECT_EQ(std::tie(o.indent_width, o.top_margin, o.gyokan), std::make_tuple(20, 10, 200));
}

// A half goes to the even neighbour, where std::round would give 3 for 2.5 and -3 for -2.5.
TEST(PrintContext, RoundsHalvesToEven) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(2.49), 2);
  EXPECT_EQ(RoundEven(2.51), 3);
}

TEST(PrintContext, GeometryOnThePrinterAndInThePreview) {
  PrintOptions o;
  PrintContext p = PrintContext::For(PrintTarget::kPrinter, 600, test::kA4At600, o);
  EXPECT_EQ(p.scale, 1.0);
  // The text width is the sheet less the left margin on both sides: 20 mm is 472.4 pixels, and
  // 4961 - 2 * 472.4 rounds to 4016.
  EXPECT_EQ(std::tie(p.left_edge, p.top_edge, p.text_width, p.bottom_limit),
            std::make_tuple(372, 491, 4016, 6425));
  EXPECT_EQ(p.page_rect, (PageRect{0, 0, 4961, 7016}));

  // The screen at 96 pixels per inch: everything scaled by 96 / 600.
  PrintContext v = PrintContext::For(PrintTarget::kPreview, 96, test::kA4At600, o);
  EXPECT_DOUBLE_EQ(v.scale, 0.16);
  // The top edge shows that rounded printer values are not scaled again: 491 * 0.16 = 78.56 would
  // round to 79.
  EXPECT_EQ(std::tie(v.left_edge, v.top_edge, v.text_width, v.bottom_limit),
            std::make_tuple(60, 78, 643, 1028));
  EXPECT_EQ(v.page_rect, (PageRect{0, 0, 794, 1123}));
}

TEST(PreviewView, ZoomStepsAndLabels) {
  std::vector<int> up{25}, down{200};
  // A step at either end must return its argument, or these loops would not finish.
  while (ZoomedIn(up.back()) != up.back())
    up.push_back(ZoomedIn(up.back()));
  while (ZoomedOut(down.back()) != down.back())
    down.push_back(ZoomedOut(down.back()));
  EXPECT_EQ(up, (std::vector<int>{25, 50, 75, 100, 150, 200}));
  EXPECT_EQ(down, (std::vector<int>{200, 150, 100, 75, 50, 25}));
  EXPECT_EQ(ZoomLabel(25), "x25%");
  EXPECT_EQ(ZoomLabel(150), "x150%");
  EXPECT_EQ(PageLabel(2, 13), "2/13");
}

TEST(PreviewView, TheSheetAtAZoom) {
  // r = 96 / 600 * zoom / 100: at 100 % the A4 sheet is 794 x 1123 and the printable area
  // starts 16 pixels in; at 25 % R(198.44) x R(280.64) from 4 in.
  PreviewSheet s = SizePreviewSheet(test::kA4At600, 96, 100);
  EXPECT_EQ(std::tie(s.width, s.height), std::make_tuple(794, 1123));
  EXPECT_EQ(s.image, (PageRect{16, 16, 16 + 762, 16 + 1091}));
  s = SizePreviewSheet(test::kA4At600, 96, 25);
  EXPECT_EQ(std::tie(s.width, s.height), std::make_tuple(198, 281));
  EXPECT_EQ(s.image, (PageRect{4, 4, 4 + 190, 4 + 273}));
  // Sized from the sheet, not by doubling the 100 % result: 7016 * 0.32 rounds to 2245, while 2 *
  // 1123 is 2246.
  s = SizePreviewSheet(test::kA4At600, 96, 200);
  EXPECT_EQ(std::tie(s.width, s.height), std::make_tuple(1588, 2245));
}

}  // namespace
}  // namespace toburi

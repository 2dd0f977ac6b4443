// The preview's pages: one per laid-out page at the printer's resolution, its texts, and the
// text drawn on it when it is shown scaled to the screen.
#include "printing/ui/page_pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "../document/test_support.h"
#include "fake_canvas.h"
#include "printing/render_pages.h"

namespace toburi {
namespace {

// Dark pixels in rows [top, bottom) of the image.
int DarkPixels(const QImage &image, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

TEST(PagePictures, OnePicturePerPageWithTheTextDrawnOnIt) {
  static int argc = 1;
  static char name[] = "printing_ui_tests";
  static char *argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  Document doc;
  std::vector<std::string> lines(120, test::Sj("吾輩は猫である。"));
  doc.MainTitleItem()->body().SetLines(lines);
  PrintOptions options;
  PagePictures pages;
  const PrintDevice device{test::kA4At600, nullptr, &pages, nullptr, 96};
  const int count = RenderPages(PrintTarget::kPreview, 600, {doc.forest(), options}, device);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(pages.Bounds(2), QRect(0, 0, 4961, 7016));
  EXPECT_LT(pages.Bytes(2), 20u * 1024);
  const std::vector<std::string> texts = pages.Texts(2);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), test::Sj("吾輩は猫である。"));
  EXPECT_EQ(texts.back(), "- 2 -");

  // Shown at 96 pixels per inch.
  QImage image(794, 1123, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QPainter painter(&image);
  painter.scale(794.0 / 4961, 1123.0 / 7016);
  pages.Paint(2, painter);
  painter.end();
  EXPECT_EQ(qGray(image.pixel(300, 40)), 255);   // the sheet is filled white
  EXPECT_GT(DarkPixels(image, 78, 91), 100);     // the first line of page 2
  EXPECT_GT(DarkPixels(image, 1044, 1060), 20);  // its page number

  // A second render starts from an empty list.
  RenderPages(PrintTarget::kPreview, 600, {doc.forest(), options}, device);
  EXPECT_EQ(pages.Count(), 2);
}

}  // namespace
}  // namespace toburi

// The program's pictures: every number the toolbars and the tree use draws something at 1×
// and 2×, the disabled look is grey, and the version picture has its size.
// With TOBURI_CONTACT_SHEET=path.png the test also writes a sheet of every picture to look at.
#include <QPainter>
#include <QtTest>

#include "platform/ui/pictures.h"

using namespace toburi;

namespace {

// Pixels that are not fully transparent.
int InkPixels(const QImage &image) {
  // Brought to one format with an alpha channel, whatever format the picture arrives in.
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) > 0) ++n;
  return n;
}

// One visible pixel with unequal red, green and blue is enough, without tolerance: (128, 128, 128)
// is grey and (128, 128, 129) is coloured. Fully transparent pixels are passed over, as their
// colour does not show.
bool Coloured(const QImage &image) {
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      QRgb p = argb.pixel(x, y);
      if (qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) return true;
    }
  return false;
}

// Lays the pictures out for the eye and checks nothing. x runs along a row and y moves down by the
// row's height and a gap, so a change of zoom has to be made in both sums.
void WriteContactSheet(const QString &path) {
  const int scale = 3;  // each picture at 1× and 2×, then magnified so single pixels show
  QImage sheet(1000, 1000, QImage::Format_ARGB32);
  sheet.fill(QColor(236, 233, 216));
  QPainter p(&sheet);
  // Smoothing would blend neighbouring pixels when they are magnified; without it each one shows
  // as a sharp block.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Returns the width drawn, so that the caller can move x on. pm.size() counts device pixels, so
  // a picture made for 2× takes twice the room.
  auto put = [&](const QPixmap &pm, int x, int y, int zoom) {
    QSize s = pm.size() * zoom;
    p.drawPixmap(QRect(QPoint(x, y), s), pm);
    return s.width();
  };
  int y = 8;
  for (int size : {16, 24}) {
    for (bool enabled : {true, false}) {
      // Two rows of sixteen: numbers 0 to 15, then 16 to 31.
      for (int half = 0; half < 2; ++half) {
        int x = 8;
        for (int i = half * 16; i < half * 16 + 16; ++i) {
          QIcon icon = ButtonPicture(i, size);
          QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
          // Both sizes come out 48 pixels wide, as 16 * 3 and as 24 * 2. With the gap a picture
          // takes 54, so a row ends at 8 + 16 * 54 = 872, inside the sheet's 1000.
          x += put(icon.pixmap(QSize(size, size), 1.0, mode), x, y, size == 16 ? scale : 2) + 6;
        }
        y += (size == 16 ? size * scale : size * 2) + 8;
      }
    }
  }
  int x = 8;
  for (int i = 0; i < kTreePictureCount; ++i)
    x += put(TreePicture(i).pixmap(QSize(16, 16), 1.0), x, y, scale) + 6;
  x += put(JumpPicture().pixmap(QSize(16, 16), 1.0), x, y, scale) + 6;
  y += 16 * scale + 8;
  x = 8;
  // At 2× a picture of 16 has 32 device pixels, and the zoom of 2 makes them 64, which is the step
  // down that follows.
  for (int i = 0; i < kTreePictureCount; ++i)
    x += put(TreePicture(i).pixmap(QSize(16, 16), 2.0), x, y, 2) + 6;
  y += 64 + 8;
  x = 8;
  for (int side : {16, 24, 32, 48, 64, 128}) {
    x += put(ProgramIcon().pixmap(QSize(side, side), 1.0), x, y, 1) + 8;
    x += put(DocumentIcon().pixmap(QSize(side, side), 1.0), x, y, 1) + 16;
  }
  y += 128 + 8;
  put(VersionPicture(1.0), 8, y, 1);
  put(VersionPicture(2.0), 8 + kVersionPictureWidth + 8, y, 1);
  // Painting has to end before the image is saved.
  p.end();
  sheet.save(path);
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void every_button_picture_draws_in_both_sets_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("small") << 16;
    QTest::newRow("large") << 24;
  }
  void every_button_picture_draws_in_both_sets() {
    QFETCH(int, size);
    for (int i = 0; i < kButtonPictureCount; ++i) {
      QIcon icon = ButtonPicture(i, size);
      QVERIFY2(!icon.isNull(), qPrintable(QString::number(i)));
      for (qreal dpr : {1.0, 2.0}) {
        QPixmap normal = icon.pixmap(QSize(size, size), dpr, QIcon::Normal);
        // The pixmap's size is in device pixels: 24 at 2× gives 48 by 48.
        QCOMPARE(normal.size(), QSize(size, size) * dpr);
        QImage image = normal.toImage();
        // Asks for more ink than one full row of pixels, so a stray line is not enough: 16 at 2×
        // needs more than 32.
        QVERIFY2(InkPixels(image) > size * dpr, qPrintable(QString::number(i)));
        QVERIFY2(Coloured(image), qPrintable(QString::number(i)));
        QImage disabled = icon.pixmap(QSize(size, size), dpr, QIcon::Disabled).toImage();
        QVERIFY2(!Coloured(disabled), qPrintable(QString::number(i)));
        // The same count of visible pixels shows that the disabled look changes the colours and
        // drops no part of the shape.
        QCOMPARE(InkPixels(disabled), InkPixels(image));
      }
    }
  }

  void numbers_outside_the_sets_give_no_picture() {
    QVERIFY(ButtonPicture(-1, 16).isNull());
    QVERIFY(ButtonPicture(kButtonPictureCount, 16).isNull());
    // 20 is neither of the two sizes, 16 and 24.
    QVERIFY(ButtonPicture(0, 20).isNull());
    QVERIFY(TreePicture(kTreePictureCount).isNull());
  }

  // The selected picture is its neighbour with the arrow added at the left: the same pixels
  // right of the arrow.
  void selected_tree_picture_adds_the_arrow() {
    // The pictures come in pairs, the plain one at an even number and the selected one right after
    // it, so kTreePictureCount has to be even.
    for (int i = 0; i < kTreePictureCount; i += 2) {
      QImage plain = TreePicture(i).pixmap(QSize(16, 16), 1.0).toImage();
      QImage selected = TreePicture(i + 1).pixmap(QSize(16, 16), 1.0).toImage();
      QVERIFY(InkPixels(plain) > 0);
      QVERIFY(InkPixels(selected) > InkPixels(plain));
      // Compares columns 5 to 15, which leaves the arrow the five columns at the left.
      QCOMPARE(selected.copy(5, 0, 11, 16), plain.copy(5, 0, 11, 16));
    }
  }

  void icons_and_version_picture_draw() {
    for (const QIcon &icon : {ProgramIcon(), DocumentIcon(), JumpPicture()})
      for (int side : {16, 48, 256})
        QVERIFY(InkPixels(icon.pixmap(QSize(side, side), 1.0).toImage()) > side);
    QPixmap version = VersionPicture(2.0);
    QCOMPARE(version.size(), QSize(kVersionPictureWidth, kVersionPictureHeight) * 2);
    // This size is the pixel size divided by the pixmap's ratio, so the picture has to carry the
    // ratio 2 as well as twice the pixels.
    QCOMPARE(version.deviceIndependentSize(), QSizeF(kVersionPictureWidth, kVersionPictureHeight));
  }

  void contact_sheet() {
    QByteArray path = qgetenv("TOBURI_CONTACT_SHEET");
    if (path.isEmpty()) QSKIP("set TOBURI_CONTACT_SHEET to write the sheet");
    WriteContactSheet(QString::fromLocal8Bit(path));
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"

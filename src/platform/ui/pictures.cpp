// Pictures drawn from the SVG files in the program's resources.
#include "platform/ui/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace toburi {
namespace {

// Draws one SVG resource at exactly the pixel size asked for, so the picture stays sharp at
// fractional device pixel ratios where a scaled bitmap would blur.
class SvgPictureEngine : public QIconEngine {
 public:
  explicit SvgPictureEngine(QString resource) : resource_(std::move(resource)) {}

  QIconEngine *clone() const override { return new SvgPictureEngine(resource_); }
  QString key() const override { return QStringLiteral("toburi-svg"); }
  bool isNull() override { return false; }

  QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
    // Pictures are square, sized by the shorter side: a request for 24 × 16 gives 16 × 16.
    int side = qMin(size.width(), size.height());
    return {side, side};
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    QSize side = actualSize(size, mode, QIcon::Off);
    bool disabled = mode == QIcon::Disabled;
    // The side is in device pixels and stands for both dimensions. The scale is left out because
    // it does not change the pixels, and modes other than disabled share one entry.
    QString cache_key =
        QStringLiteral("toburi:%1:%2:%3").arg(resource_).arg(side.width()).arg(disabled ? 1 : 0);
    QPixmap result;
    if (!QPixmapCache::find(cache_key, &result)) {
      QImage image = Render(resource_, side);
      if (disabled) image = DisabledLook(image);
      result = QPixmap::fromImage(image);
      QPixmapCache::insert(cache_key, result);
    }
    // Set after the lookup, on this copy, so one cached bitmap can serve requests with different
    // scales.
    result.setDevicePixelRatio(scale);
    return result;
  }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Asks for device pixels: a 16 × 16 rectangle at ratio 1.5 gets a 24 × 24 bitmap, which
    // measures 16 × 16 again in the painter's units.
    QPixmap pm = scaledPixmap(rect.size() * dpr, mode, state, dpr);
    QSize logical = pm.size() / dpr;
    // Centres the square in the rectangle: in one 24 wide and 16 high at ratio 1, the picture
    // starts 4 to the right.
    QPoint at = rect.topLeft() + QPoint((rect.width() - logical.width()) / 2,
                                        (rect.height() - logical.height()) / 2);
    painter->drawPixmap(at, pm);
  }

  static QImage Render(const QString &resource, const QSize &size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before the drawing is laid over
    // it.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
  }

 private:
  QString resource_;
};

QIcon SvgIcon(const QString &resource) {
  return QIcon(new SvgPictureEngine(resource));
}

}  // namespace

QIcon ButtonPicture(int image, int size) {
  // The resource names pad the number to two digits: image 7 of the 24-pixel set is
  // ":/pictures/button24/button-07.svg".
  if (image < 0 || image >= kButtonPictureCount || (size != 16 && size != 24)) return {};
  return SvgIcon(QStringLiteral(":/pictures/button%1/button-%2.svg")
                     .arg(size)
                     .arg(image, 2, 10, QLatin1Char('0')));
}

QIcon TreePicture(int image) {
  if (image < 0 || image >= kTreePictureCount) return {};
  return SvgIcon(QStringLiteral(":/pictures/tree/tree-%1.svg").arg(image, 2, 10, QLatin1Char('0')));
}

QIcon JumpPicture() {
  return SvgIcon(QStringLiteral(":/pictures/jump.svg"));
}

QIcon ProgramIcon() {
  return SvgIcon(QStringLiteral(":/pictures/toburi.svg"));
}

QIcon DocumentIcon() {
  return SvgIcon(QStringLiteral(":/pictures/toburi-document.svg"));
}

QPixmap VersionPicture(qreal device_pixel_ratio) {
  // Rounded to whole pixels: ratio 1.25 gives 450 × 188, from 187.5.
  QSize size(qRound(kVersionPictureWidth * device_pixel_ratio),
             qRound(kVersionPictureHeight * device_pixel_ratio));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QSvgRenderer renderer(QStringLiteral(":/pictures/version.svg"));
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  // The drawing is finished before the image is read into a pixmap.
  painter.end();
  QPixmap pixmap = QPixmap::fromImage(image);
  // With the ratio set, layouts see the device-independent size rather than the pixel count.
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

QImage DisabledLook(const QImage &normal) {
  // Without premultiplied alpha, each colour is read at its true value and the opacity can be
  // changed on its own.
  QImage image = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb p = row[x];
      // Black becomes 132 and white 246 (132 + 114), so the result stays within a byte.
      int grey = 132 + qGray(p) * 45 / 100;
      // Adding 2 before dividing rounds up: alpha 255 gives 170, alpha 1 stays 1 and alpha 0 stays
      // 0, so faint edges do not vanish and clear areas stay clear.
      row[x] = qRgba(grey, grey, grey, (qAlpha(p) * 2 + 2) / 3);
    }
  }
  return image;
}

}  // namespace toburi

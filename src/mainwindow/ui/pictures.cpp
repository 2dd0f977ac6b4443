// Stand-in pictures drawn at run time: a simple, readable shape per row kind and a lettered
// tile per button, at 1x and 2x so they stay sharp on high-density screens.
#include "mainwindow/ui/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <functional>

#include "mainwindow/tree_images.h"

namespace toburi {
namespace {

using Draw = std::function<void(QPainter &, const QRectF &)>;

// Lets draw work in logical units at any ratio: size 16 at ratio 2 gives a pixmap of 32 by 32
// pixels, yet draw still receives a 16 by 16 rectangle. The ratio has to be set before the painter
// opens, as it scales the painter.
QPixmap Render(int size, qreal ratio, const Draw &draw) {
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's content is undefined, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, QRectF(0, 0, size, size));
  return pixmap;
}

// Calls draw twice, once per density, and both calls are over before it returns; lambdas that
// capture the caller's locals by reference rely on that.
QIcon Icon(int size, const Draw &draw) {
  QIcon icon;
  icon.addPixmap(Render(size, 1.0, draw));
  icon.addPixmap(Render(size, 2.0, draw));
  return icon;
}

// The pink arrow of a selected row, pointing at the item from the left.
void SelectedArrow(QPainter &p, const QRectF &r) {
  // In a 16-pixel square the arrow runs from (0, 4.8) to its tip at (5.6, 8) and back to (0,
  // 11.2), so it covers only the left third.
  QPainterPath arrow;
  arrow.moveTo(r.left(), r.top() + r.height() * 0.3);
  arrow.lineTo(r.left() + r.width() * 0.35, r.center().y());
  arrow.lineTo(r.left(), r.top() + r.height() * 0.7);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(0xB0, 0x20, 0x60), 0.8));
  p.setBrush(QColor(0xF0, 0x60, 0xA0));
  p.drawPath(arrow);
}

void Book(QPainter &p, const QRectF &r, bool open) {
  // The half-pixel offsets here and in the shapes below centre a one-pixel pen on a pixel, which
  // keeps straight edges sharp at 1x despite antialiasing.
  p.setPen(QPen(QColor(0x70, 0x10, 0x10), 1));
  if (open) {
    p.setBrush(QColor(0xFF, 0xF4, 0xE0));
    // The two pages share the centre line: at 16 pixels the left one spans 2.5 to 8 and the right
    // one 8 to 13.5.
    p.drawRect(QRectF(r.left() + 2.5, r.top() + 3.5, r.width() / 2 - 2.5, r.height() - 7));
    p.drawRect(QRectF(r.center().x(), r.top() + 3.5, r.width() / 2 - 2.5, r.height() - 7));
  } else {
    p.setBrush(QColor(0xC8, 0x28, 0x28));
    p.drawRoundedRect(QRectF(r.left() + 3.5, r.top() + 1.5, r.width() - 7, r.height() - 3), 1, 1);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0xA0), 1));
    p.drawLine(QPointF(r.left() + 5.5, r.top() + 4), QPointF(r.left() + 5.5, r.bottom() - 3));
  }
}

void Folder(QPainter &p, const QRectF &r, bool open) {
  p.setPen(QPen(QColor(0x90, 0x68, 0x10), 1));
  p.setBrush(QColor(0xF4, 0xC8, 0x48));
  p.drawRect(QRectF(r.left() + 1.5, r.top() + 3.5, r.width() * 0.4, 2));
  if (open) {
    QPainterPath front;
    front.moveTo(r.left() + 1.5, r.bottom() - 2.5);
    front.lineTo(r.left() + 4, r.top() + 7.5);
    front.lineTo(r.right() - 0.5, r.top() + 7.5);
    front.lineTo(r.right() - 3, r.bottom() - 2.5);
    front.closeSubpath();
    // The back goes first so that the slanted, lighter front painted after it covers its lower
    // part.
    p.drawRect(QRectF(r.left() + 1.5, r.top() + 5.5, r.width() - 4, r.height() - 8));
    p.setBrush(QColor(0xFC, 0xE0, 0x80));
    p.drawPath(front);
  } else {
    p.drawRect(QRectF(r.left() + 1.5, r.top() + 5.5, r.width() - 3, r.height() - 8));
  }
}

void Bin(QPainter &p, const QRectF &r, bool full) {
  p.setPen(QPen(QColor(0x40, 0x50, 0x60), 1));
  p.setBrush(QColor(0xC8, 0xD0, 0xD8));
  p.drawRect(QRectF(r.left() + 4.5, r.top() + 4.5, r.width() - 9, r.height() - 6));
  p.drawLine(QPointF(r.left() + 2.5, r.top() + 3.5), QPointF(r.right() - 2.5, r.top() + 3.5));
  if (full) {
    p.setBrush(QColor(0x60, 0xA0, 0x40));
    // Drawn last, so the heap, from 0.5 to 4.5 below the top, covers the middle of the lid line at
    // 3.5.
    p.drawEllipse(QRectF(r.left() + 5, r.top() + 0.5, r.width() - 10, 4));
  }
}

void Clipboard(QPainter &p, const QRectF &r, bool full) {
  p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
  p.setBrush(QColor(0xC0, 0x90, 0x50));
  p.drawRoundedRect(QRectF(r.left() + 2.5, r.top() + 2.5, r.width() - 5, r.height() - 3.5), 1, 1);
  p.setBrush(QColor(0x80, 0x80, 0x80));
  p.drawRect(QRectF(r.center().x() - 2.5, r.top() + 1, 5, 3));
  if (full) {
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.setBrush(Qt::white);
    // The sheet starts 5.5 below the top, under the clip, which ends at 4, so the clip stays
    // visible.
    p.drawRect(QRectF(r.left() + 4.5, r.top() + 5.5, r.width() - 9, r.height() - 8));
  }
}

void Mark(QPainter &p, const QRectF &r, int image) {
  p.setPen(Qt::NoPen);
  // At 16 pixels the inner square is 6.4 wide. Level 1 becomes a square of 7.4, level 2 a circle
  // of 6.4, and any other number a circle of 3.4.
  QRectF inner = r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
  if (image == kImageLevel1) {
    p.setBrush(QColor(0x28, 0x50, 0xC8));
    p.drawRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5));
  } else if (image == kImageLevel2) {
    p.setBrush(QColor(0x30, 0x70, 0xE0));
    p.drawEllipse(inner);
  } else {
    p.setBrush(QColor(0x20, 0x98, 0x40));
    p.drawEllipse(inner.adjusted(1.5, 1.5, -1.5, -1.5));
  }
}

void DrawTreeImage(QPainter &p, const QRectF &r, int image) {
  // Pictures come in pairs: an even number is the plain shape and the odd number after it the same
  // shape with the arrow, so 5 draws shape 4 and then the arrow. The case constants must be even,
  // or no image would reach them.
  const bool selected = image % 2 == 1;
  const int base = image - (selected ? 1 : 0);
  switch (base) {
    case kImageBookClosed:
    case kImageBookOpen:
      Book(p, r, base == kImageBookOpen);
      break;
    case kImageFolderClosed:
    case kImageFolderOpen:
      Folder(p, r, base == kImageFolderOpen);
      break;
    case kImageTrashEmpty:
    case kImageTrashFull:
      Bin(p, r, base == kImageTrashFull);
      break;
    case kImageClipEmpty:
    case kImageClipFull:
      Clipboard(p, r, base == kImageClipFull);
      break;
    default:
      Mark(p, r, base);
      break;
  }
  if (selected) SelectedArrow(p, r);
}

// A tile with a short label: the stand-in look of a button.
constexpr std::array<const char *, 32> kButtonLabels = {
    "新", "保", "開", "印", "文", "H", "戻", "切", "写", "貼", "検", "次", "前", "置", "前",  "後",
    "下", "削", "↖",  "↘",  "↑",  "↓", "展", "?",  "切", "ナ", "エ", "設", "閉", "P",  "P設", "固"};

}  // namespace

QIcon ButtonPicture(int image, bool small) {
  // A number outside the label table gives an empty icon, so the table's length sets the valid
  // range.
  if (image < 0 || image >= static_cast<int>(kButtonLabels.size())) return {};
  const int size = small ? 16 : 24;
  const QString label = QString::fromUtf8(kButtonLabels[static_cast<std::size_t>(image)]);
  return Icon(size, [&](QPainter &p, const QRectF &r) {
    p.setPen(QPen(QColor(0x50, 0x68, 0x90), 1));
    p.setBrush(QColor(0xE4, 0xEC, 0xF8));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = p.font();
    // Two-character labels get smaller type to fit the tile: 10 pixels instead of 16 on the large
    // tile, 6 instead of 10 on the small one.
    font.setPixelSize(label.size() > 1 ? size * 5 / 12 : size * 2 / 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.drawText(r, Qt::AlignCenter, label);
  });
}

QIcon TreePicture(int image) {
  if (image < 0 || image >= kTreeImageCount) return {};
  // Asked for on every row paint: drawn once, and kept past the application's end (a pixmap
  // may not outlive it).
  static auto *cache = new std::array<QIcon, kTreeImageCount>;
  QIcon &icon = (*cache)[static_cast<std::size_t>(image)];
  // A null icon marks a picture not drawn yet. The cache is filled without a lock, so calls belong
  // on the GUI thread, where pixmaps are used anyway.
  if (icon.isNull())
    icon = Icon(16, [&](QPainter &p, const QRectF &r) { DrawTreeImage(p, r, image); });
  return icon;
}

QIcon JumpButtonPicture() {
  // The shaft climbs from (3, 13) to its tip at (12, 5), where both strokes of the head begin.
  // Unlike the row pictures, this one is drawn anew at each call.
  return Icon(16, [](QPainter &p, const QRectF &r) {
    p.setPen(QPen(QColor(0x20, 0x60, 0x30), 1.5));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 3), QPointF(r.right() - 4, r.top() + 5));
    p.drawLine(QPointF(r.right() - 4, r.top() + 5), QPointF(r.right() - 9, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 5), QPointF(r.right() - 4, r.top() + 10));
  });
}

}  // namespace toburi

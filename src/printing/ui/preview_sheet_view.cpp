// Drawing the sheet and its page.
#include "printing/ui/preview_sheet_view.h"

#include <QPainter>
#include <QPalette>

#include "printing/ui/page_pictures.h"

namespace toburi {
namespace {

// Shows one preview page as nested widgets: a grey backdrop, a white sheet and the page picture on
// it, all placed by SetSheet. The picture borrows its page set through SetPage and draws from it
// at paint time, scaled to the widget's current size. Page numbers count from 1 and are checked
// when painting, not when set.
constexpr int kMargin = 10;  // grey around the sheet

}  // namespace

PageImage::PageImage(QWidget *parent) : QWidget(parent) {
  // Qt does not erase the background under this attribute, so paintEvent has to fill the whole
  // widget before its early returns.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageImage::SetPage(const PagePictures *pages, int n) {
  pages_ = pages;
  page_ = n;
  update();
}

void PageImage::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!pages_ || page_ < 1 || page_ > pages_->Count()) return;
  const QRect bounds = pages_->Bounds(page_);
  if (bounds.width() <= 0 || bounds.height() <= 0) return;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  // Each axis has its own factor: bounds of 4000 by 6000 in a 400 by 600 widget scale by 0.1 both
  // ways.
  painter.scale(static_cast<double>(width()) / bounds.width(),
                static_cast<double>(height()) / bounds.height());
  pages_->Paint(page_, painter);
}

PreviewSheetView::PreviewSheetView(QWidget *parent)
    : QWidget(parent), sheet_(new QWidget(this)), image_(new PageImage(sheet_)) {
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(grey);
  sheet_->setAutoFillBackground(true);
  QPalette white = sheet_->palette();
  white.setColor(QPalette::Window, Qt::white);
  sheet_->setPalette(white);
  sheet_->setObjectName(QStringLiteral("pnlSheet"));
  image_->setObjectName(QStringLiteral("imgPage"));
}

void PreviewSheetView::SetSheet(const PreviewSheet &sheet) {
  sheet_->setGeometry(kMargin, kMargin, sheet.width, sheet.height);
  image_->setGeometry(sheet.image.left, sheet.image.top, sheet.image.right - sheet.image.left,
                      sheet.image.bottom - sheet.image.top);
  // A 200 by 280 sheet makes a 220 by 300 view.
  setFixedSize(sheet.width + 2 * kMargin, sheet.height + 2 * kMargin);
  update();
}

}  // namespace toburi

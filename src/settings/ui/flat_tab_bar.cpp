// Owner-drawn flat tabs.
#include "settings/ui/flat_tab_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStyleOptionTab>

namespace toburi::settings {
namespace {

// Draws every tab itself as a filled rectangle with a white caption, taking the fill from a list
// that runs parallel to the tab indexes. The size hint and the painting share the constants below:
// the hint reserves the gap between tabs and the painting leaves it unfilled.
constexpr int kTabHeight = 30;
constexpr int kCaptionLeft = 2;  // caption offset from the tab's top-left corner
constexpr int kCaptionTop = 5;
constexpr int kTabGap = 3;

}  // namespace

FlatTabBar::FlatTabBar(QWidget *parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setDocumentMode(true);
}

int FlatTabBar::AddColoredTab(const QString &caption, const QColor &fill) {
  // The fill's position must equal the tab's index, which holds while tabs are only appended
  // through this method.
  fills_.push_back(fill);
  return addTab(caption);
}

QSize FlatTabBar::tabSizeHint(int index) const {
  QFontMetrics m(font());
  // A caption 60 pixels wide gives 60 + 4 + 32 = 96; the gap makes the hint 99, and painting takes
  // the 3 off again.
  int width = m.horizontalAdvance(tabText(index)) + 2 * kCaptionLeft + 32;
  return QSize(width + kTabGap, kTabHeight);
}

void FlatTabBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  for (int i = 0; i < count(); ++i) {
    QRect r = tabRect(i).adjusted(0, 0, -kTabGap, 0);
    // A tab without a stored fill, such as one added by plain addTab, gets the palette's button
    // colour.
    QColor fill =
        i < static_cast<int>(fills_.size()) ? fills_[i] : palette().color(QPalette::Button);
    p.fillRect(r, fill);
    if (i == currentIndex()) {
      // The chosen page's button stands pressed in.
      QPen shade(fill.darker(220), 2);
      p.setPen(shade);
      p.drawLine(r.left() + 1, r.top() + 1, r.right(), r.top() + 1);
      p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom());
    }
    p.setPen(Qt::white);
    QFontMetrics m(font());
    // drawText places the baseline, so the ascent is added to put the caption's top at the offset.
    p.drawText(r.left() + kCaptionLeft, r.top() + kCaptionTop + m.ascent(), tabText(i));
    if (hasFocus() && i == currentIndex()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = r.adjusted(2, 2, -2, -2);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
  }
}

}  // namespace toburi::settings

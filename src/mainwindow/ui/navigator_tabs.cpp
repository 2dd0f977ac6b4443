// Drawing the navigator's tabs.
#include "mainwindow/ui/navigator_tabs.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace toburi {
namespace {

// The text stands this far right of and below the tab's top-left corner.
constexpr int kTextLeft = 5;
constexpr int kTextTop = 3;
// The tabs that are not current sit this much lower, so the current one stands out.
constexpr int kInactiveDrop = 2;

}  // namespace

NavigatorTabLook NavigatorTabLookOf(int index) {
  switch (index) {
    case 0:
      return {QColor(221, 102, 136), QStringLiteral("ツリー表示")};
    case 1:
      return {QColor(207, 197, 97), QStringLiteral("項目作成")};
    case 2:
      return {QColor(143, 174, 255), QStringLiteral("文書情報")};
    default:
      return {};
  }
}

NavigatorTabBar::NavigatorTabBar(QWidget *parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(true);
}

QSize NavigatorTabBar::tabSizeHint(int index) const {
  QFontMetrics metrics(font());
  const QString text = NavigatorTabLookOf(index).text;
  const int width = metrics.horizontalAdvance(text.isEmpty() ? tabText(index) : text);
  return {width + 2 * kTextLeft + 4, metrics.height() + 2 * kTextTop + kInactiveDrop};
}

void NavigatorTabBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setFont(font());
  const int current = currentIndex();
  for (int i = 0; i < count(); ++i) {
    QRect r = tabRect(i);
    if (i != current) r.setTop(r.top() + kInactiveDrop);
    const NavigatorTabLook look = NavigatorTabLookOf(i);
    if (look.color.isValid()) p.fillRect(r, look.color);
    // The current tab is framed dark and open toward its page; the others light.
    p.setPen(i == current ? QColor(60, 60, 60) : QColor(160, 160, 160));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.topRight(), r.bottomRight());
    if (i != current) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (look.text.isEmpty()) continue;
    p.setPen(Qt::black);
    QRect text_box(r.left() + kTextLeft, r.top() + kTextTop, r.width() - kTextLeft,
                   r.height() - kTextTop);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, look.text);
  }
}

NavigatorPages::NavigatorPages(QWidget *parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("pcNavigator"));
  setTabBar(new NavigatorTabBar(this));
  setDocumentMode(true);
}

}  // namespace toburi

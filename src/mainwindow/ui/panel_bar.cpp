// Status bar panels.
#include "mainwindow/ui/panel_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <algorithm>

namespace toburi {

PanelBar::PanelBar(const std::vector<int> &widths, QWidget *parent) : QFrame(parent) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(2);
  // Without a stretching panel the last one takes the room left, so the panels stay side by
  // side from the left edge instead of being spread over the bar.
  const bool none_stretches = std::find(widths.begin(), widths.end(), 0) == widths.end();
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int width = none_stretches && i + 1 == widths.size() ? 0 : widths[i];
    auto *panel = new QLabel(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    // Texts such as "   1:  1" line up by their blanks.
    panel->setContentsMargins(2, 0, 2, 0);
    fixed_widths_.push_back(width);
    if (width > 0)
      panel->setFixedWidth(width);
    else
      panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (width == 0 && widths[i] > 0) panel->setMinimumWidth(widths[i]);
    layout->addWidget(panel, width > 0 ? 0 : 1);
    panel->installEventFilter(this);
    panels_.push_back(panel);
    texts_.emplace_back();
    elides_.push_back(Qt::ElideRight);
  }
  setFixedHeight(fontMetrics().height() + 8);
}

void PanelBar::SetText(int panel, const QString &text, Qt::TextElideMode elide) {
  const auto i = static_cast<std::size_t>(panel);
  QLabel *label = panels_.at(i);
  if (texts_.at(i) == text && elides_[i] == elide) return;
  texts_[i] = text;
  elides_[i] = elide;
  label->setText(text);
  // A panel of a fixed width widens for a longer text ("10023/10025") and comes back to its
  // width for a shorter one.
  if (fixed_widths_[i] > 0)
    label->setFixedWidth(std::max(fixed_widths_[i], label->sizeHint().width()));
  Fit(i);
}

QString PanelBar::Text(int panel) const {
  return texts_.at(static_cast<std::size_t>(panel));
}

bool PanelBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize) {
    for (std::size_t i = 0; i < panels_.size(); ++i)
      if (panels_[i] == watched) Fit(i);
  }
  return QFrame::eventFilter(watched, event);
}

void PanelBar::Fit(std::size_t panel) {
  QLabel *label = panels_[panel];
  const QString &text = texts_[panel];
  // A framed label sets its text in by half an "x".
  const QFontMetrics metrics = label->fontMetrics();
  const int room = label->contentsRect().width() - metrics.horizontalAdvance(QLatin1Char('x')) / 2;
  const QString shown = metrics.elidedText(text, elides_[panel], room);
  label->setText(shown);
  label->setToolTip(shown == text ? QString() : text);
}

void PanelBar::RepaintNow() {
  repaint();
}

}  // namespace toburi

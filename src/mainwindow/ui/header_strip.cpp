// Pane header strips.
#include "mainwindow/ui/header_strip.h"

#include <QFont>
#include <QPalette>

namespace toburi {

// Draws a fixed 15-pixel strip of bold italic serif text, black on the given colour. The
// background has to be filled explicitly, as a label paints none by itself. A double click gets
// QLabel's handling first and is then passed on as doubleClicked.
HeaderStrip::HeaderStrip(const QString &text, const QColor &background, QWidget *parent)
    : QLabel(text, parent) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(13);
  font.setBold(true);
  font.setItalic(true);
  setFont(font);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
  setFixedHeight(15);
}

void HeaderStrip::mouseDoubleClickEvent(QMouseEvent *event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

}  // namespace toburi

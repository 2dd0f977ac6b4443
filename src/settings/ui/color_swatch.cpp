// The swatch paints its colour as its background.
#include "settings/ui/color_swatch.h"

#include <QApplication>

#include "settings/ui/qt_colors.h"

namespace toburi::settings {

ColorSwatch::ColorSwatch(QWidget *parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setFixedSize(40, 16);
  SetValue(value_);
}

void ColorSwatch::SetValue(ColorValue value) {
  value_ = value;
  QPalette p = QApplication::palette(this);
  QColor shown = Shown();
  if (shown.isValid()) p.setColor(QPalette::Window, shown);
  setPalette(p);
  setToolTip(QString::fromStdString(ColorText(value)));
}

QColor ColorSwatch::Shown() const {
  // System colours as the application's palette gives them, as the editors show them.
  return ToQColor(value_, QApplication::palette());
}

}  // namespace toburi::settings

// A box that shows one colour of the settings and keeps its value (a system colour such as
// "clWindow" stays that value, not the RGB it shows as).
#pragma once

#include <QFrame>

#include "settings/color_text.h"

namespace toburi::settings {

class ColorSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget *parent = nullptr);

  void SetValue(ColorValue value);
  ColorValue Value() const { return value_; }
  // The colour as it is shown; invalid for "clNone".
  QColor Shown() const;

 private:
  ColorValue value_ = 0;
};

}  // namespace toburi::settings

// Colour values of the settings shown on screen: RGB as it is, system colours from the
// palette, "clNone" as no colour (an invalid QColor).
#pragma once

#include <QColor>
#include <QPalette>

#include "settings/color_text.h"

namespace toburi::settings {

QColor ToQColor(ColorValue value, const QPalette &palette);

// The RGB value of a colour (kColorNone for an invalid one); system colours cannot be told
// from the colour alone.
ColorValue ToColorValue(const QColor &color);

}  // namespace toburi::settings

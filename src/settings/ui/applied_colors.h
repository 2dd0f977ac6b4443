// The settings value behind each colour put on a control. A colour shows as a QColor, which
// cannot tell "clWindowText" from the black it stands for; the value is kept beside the
// control so that a colour left unchanged is written back under its name.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>

#include "settings/color_text.h"
#include "settings/settings_keys.h"

namespace toburi::settings {

// Notes that the colour of key was set on control from value.
void RememberColor(QObject &control, Key key, ColorValue value);

// The value the colour of key was last set on control from, if it was.
std::optional<ColorValue> RememberedColor(const QObject &control, Key key);

// Runs reapply whenever control's palette has changed (the desktop's colours changed while
// the program runs), so that the system colours it shows follow the palette in use. One
// function per control: a later call replaces the earlier one.
void FollowPaletteChanges(QWidget &control, std::function<void()> reapply);

// The value to store for the colour the control shows for key: the remembered value while
// the control still shows it, else the RGB value of shown.
ColorValue AppliedColorValue(const QObject &control, Key key, const QColor &shown,
                             const QPalette &palette);

}  // namespace toburi::settings

// The main window's place on the screen, as stored in the settings and as it is shown.
#pragma once

#include "settings/derived_defaults.h"

namespace toburi {

using settings::WindowGeometry;

// The smallest window the panes still fit in.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;

// A stored geometry made usable on a screen whose available area is `screen`: no larger than
// that area, no smaller than the minimum (unless the screen is), and moved so that the whole
// window lies on it. Damaged values (negative, huge) therefore still give a window the user
// can see and reach.
WindowGeometry FitOnScreen(const WindowGeometry &stored, const WindowGeometry &screen);

}  // namespace toburi

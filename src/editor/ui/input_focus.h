// Where the desktop's keyboard focus is, as far as the window system tells.
#pragma once

namespace toburi {

// True when the X server has given the keyboard focus to a window of another program. False
// while one of this program's windows has it, and wherever that cannot be told (no X11).
bool KeyboardFocusInOtherProgram();

}  // namespace toburi

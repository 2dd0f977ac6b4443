// The main window's pictures: the program's own picture set, by the small/large switch the
// toolbars use.
#pragma once

#include <QIcon>

#include "platform/ui/pictures.h"

namespace toburi {

// Button picture `image` (0 to 31) of the small (16-pixel) or large (24-pixel) set, with its
// disabled look.
inline QIcon ButtonPicture(int image, bool small) { return ButtonPicture(image, small ? 16 : 24); }

// The small picture of the tree toolbar's "ジャンプ" button.
inline QIcon JumpButtonPicture() { return JumpPicture(); }

}  // namespace toburi

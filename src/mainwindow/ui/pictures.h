// The pictures of the toolbar buttons and the navigator rows, reached through these two
// functions only, so the program's own picture set replaces the drawn stand-ins in one place.
#pragma once

#include <QIcon>

namespace toburi {

// Button picture `image` (0 to 31) of the small (16-pixel) or large (24-pixel) set, with its
// disabled look.
QIcon ButtonPicture(int image, bool small);

// Navigator row picture `image` (see mainwindow/tree_images.h); an empty icon for -1.
QIcon TreePicture(int image);

// The small picture of the tree toolbar's "ジャンプ" button.
QIcon JumpButtonPicture();

}  // namespace toburi

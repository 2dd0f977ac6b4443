// The program's own pictures: toolbar buttons in two sizes, the navigator tree's pictures,
// the program and document icons and the version window's picture. They are SVG drawings
// compiled into the program, drawn afresh at every size and device pixel ratio asked for.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace toburi {

// Toolbar button pictures, numbered as the toolbars' table numbers them (0 new document ...
// 31 stay on top), in a 16-pixel and a 24-pixel set.
inline constexpr int kButtonPictureCount = 32;
// Tree pictures 0 to 21: the even numbers by item kind and state, each odd number the picture
// before it with the selection arrow.
inline constexpr int kTreePictureCount = 22;

// Button picture `image` of the `size`-pixel set (16, or 24 for large buttons). The icon's
// disabled mode is the normal look passed through DisabledLook. An image or size outside
// the sets gives a null icon.
QIcon ButtonPicture(int image, int size);

// Tree picture `image` (16 × 16 at 1×); a null icon outside 0 to 21.
QIcon TreePicture(int image);

// The small picture of the tree toolbar's "ジャンプ" button.
QIcon JumpPicture();

// The program's icon (window icon, desktop entry) and the document file's icon.
QIcon ProgramIcon();
QIcon DocumentIcon();

// The version window's and splash window's picture, 360 × 150 device-independent pixels,
// drawn for the given device pixel ratio.
QPixmap VersionPicture(qreal device_pixel_ratio = 1.0);
inline constexpr int kVersionPictureWidth = 360;
inline constexpr int kVersionPictureHeight = 150;

// The disabled look of a picture: every pixel becomes a light grey of its own brightness
// (grey = 132 + brightness × 0.45, so dark outlines stay readable and colours fade), at two
// thirds of its opacity.
QImage DisabledLook(const QImage &normal);

}  // namespace toburi

// Where a dragged item would go, from where the pointer is over a tree row.
#pragma once

#include <optional>

#include "document/item_operations.h"

namespace toburi {

// The parts of a row: the indentation in front of the icon (where the ancestors' lines run),
// the icon and the text, and the rest of the row to their right; or no row at all.
enum class RowZone { kIndentation, kLabel, kRightOfLabel, kNone };

// label_left and label_right bound the icon and the text in the row.
RowZone ZoneAt(int x, int label_left, int label_right);

// The drop mode the zone offers, or nothing when the drop is refused. A dragged root item is
// refused everywhere; before and after are offered only beside an item that is not a root
// item (the main title, a special folder or any other root would make a root of the dragged
// one); into is offered over every item's icon and text.
std::optional<DropMode> DropModeFor(RowZone zone, bool dragged_is_root, bool target_is_root);

// The hint the navigator's status panel shows for a mode (UTF-8).
const char *DropHint(DropMode mode);

// The drag scroll: within this many pixels of the top or bottom edge the tree scrolls.
inline constexpr int kDragScrollMargin = 20;
inline constexpr int kDragScrollIntervalMs = 200;

enum class DragScroll { kNone, kUp, kDown };
DragScroll DragScrollFor(int y, int client_height);

}  // namespace toburi

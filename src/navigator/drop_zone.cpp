// The drop-zone rule.
#include "navigator/drop_zone.h"

namespace toburi {

// The bounds are half-open: with a label from 40 to 100, x = 39 is indentation, 40 to 99 label,
// 100 right of it. kNone never comes from here.
RowZone ZoneAt(int x, int label_left, int label_right) {
  if (x < label_left) return RowZone::kIndentation;
  if (x < label_right) return RowZone::kLabel;
  return RowZone::kRightOfLabel;
}

std::optional<DropMode> DropModeFor(RowZone zone, bool dragged_is_root, bool target_is_root) {
  if (dragged_is_root || zone == RowZone::kNone) return std::nullopt;
  // Beside a root target both side zones fall through to the final nullopt.
  if (zone == RowZone::kIndentation && !target_is_root) return DropMode::kBefore;
  if (zone == RowZone::kRightOfLabel && !target_is_root) return DropMode::kAfter;
  if (zone == RowZone::kLabel) return DropMode::kInto;
  return std::nullopt;
}

const char *DropHint(DropMode mode) {
  switch (mode) {
    case DropMode::kBefore:
      return "この項目の前に移動";
    case DropMode::kAfter:
      return "この項目の後に移動";
    case DropMode::kInto:
    default:
      return "この項目の中に移動";
  }
}

// With a height of 100, y below 20 scrolls up, 20 to 79 not at all, 80 and more down. Where the
// margins overlap in a low tree, up wins.
DragScroll DragScrollFor(int y, int client_height) {
  if (y >= kDragScrollMargin && y < client_height - kDragScrollMargin) return DragScroll::kNone;
  return y < kDragScrollMargin ? DragScroll::kUp : DragScroll::kDown;
}

}  // namespace toburi

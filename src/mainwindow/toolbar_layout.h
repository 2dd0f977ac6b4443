// Where the five toolbars are: docked in one of the window's three docks (a row and a position
// in it) or floating, and whether each is shown; read from and written to the [ToolBar] keys.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "settings/settings_file.h"

namespace toburi {

// The docks by their names in the settings: "Dock971" at the top of the window, "Dock972" on
// the navigator's tree page, "Dock973" at the top of the editor pane.
enum class Dock : int { kFloating = -1, kTop = 0, kTree = 1, kEditor = 2 };
inline constexpr std::array<Dock, 3> kDocks = {Dock::kTop, Dock::kTree, Dock::kEditor};

// "Dock971" ..., and "" for a floating toolbar.
std::string_view DockName(Dock dock);
// The dock a name stands for (letter case aside); any other name, the empty one included,
// leaves the toolbar floating.
Dock DockNamed(std::string_view name);

// The toolbars in the settings' order.
enum class ToolbarId : int { kFile, kEdit, kDisplay, kTreeEdit, kTree };
inline constexpr std::size_t kToolbarCount = 5;

struct ToolbarPlace {
  bool visible = true;
  Dock dock = Dock::kTop;
  int pos = 0;  // position in its row: the left edge in the row, in pixels
  int row = 0;
  // Docked: the edges in its dock; floating: where its window stands on the screen.
  int left = 0;
  int top = 0;

  friend bool operator==(const ToolbarPlace &, const ToolbarPlace &) = default;
};

using ToolbarLayout = std::array<ToolbarPlace, kToolbarCount>;

inline ToolbarPlace &PlaceOf(ToolbarLayout &layout, ToolbarId id) {
  return layout[static_cast<std::size_t>(id)];
}
inline const ToolbarPlace &PlaceOf(const ToolbarLayout &layout, ToolbarId id) {
  return layout[static_cast<std::size_t>(id)];
}

// The first-start layout: file, edit and display in row 0 of the top dock, tree edit in row 0
// and the tree toolbar in row 1 of the tree page's dock; left and top at the window's corner.
ToolbarLayout DefaultToolbarLayout(int window_left, int window_top);

// The layout from the file, toolbar by toolbar and key by key. A value that is not a number
// gives that key's default alone; a dock key naming no dock leaves its toolbar floating.
ToolbarLayout ReadToolbarLayout(const settings::SettingsFile &file, int window_left,
                                int window_top);

// The five visibility keys, then each toolbar's dock (empty when floating), its position in
// row and row (docked toolbars only) and its left and top edges. False when a write was
// refused; the keys after it are not written.
bool WriteToolbarLayout(settings::SettingsFile &file, const ToolbarLayout &layout);

// The toolbars docked in dock, shown or not, row after row, each row left to right: ordered
// by row, then position in row, then the settings' order. Row numbers only order the rows;
// rows that hold no toolbar take no room.
std::vector<std::vector<ToolbarId>> DockRows(const ToolbarLayout &layout, Dock dock);

// Gives each toolbar of rows its row number and an order in the row (0, 10, 20, ...), for a
// dock whose toolbars were rearranged without being laid out.
void NumberRows(ToolbarLayout &layout, const std::vector<std::vector<ToolbarId>> &rows);

// Makes the toolbar the first of its row (its position in row becomes 0 and the others of
// the row follow it in their order). Nothing happens to a floating toolbar.
void BringToRowStart(ToolbarLayout &layout, ToolbarId id);

// Docks the toolbar in a row of its own below the dock's rows (or makes it float at left,
// top).
void MoveToDock(ToolbarLayout &layout, ToolbarId id, Dock dock);

// A rectangle moved (not resized) so that it lies on the screen area, its top-left corner
// first when it is larger than the area.
struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};
ScreenRect KeepOnScreen(const ScreenRect &rect, const ScreenRect &screen);

}  // namespace toburi

// The three display modes of the main window's two panes: how each mode arranges them, which
// mode every command leads to, and the pane widths remembered across the switches.
#pragma once

#include <cstdint>
#include <string_view>

namespace toburi {

enum class DisplayMode : std::uint8_t { BothPanes = 0, NavigatorOnly = 1, EditorOnly = 2 };

// A collapsed pane keeps this strip of its width.
inline constexpr int kPaneStripWidth = 20;

// How a mode lays the panes out. The pane that does not fill the window keeps a fixed width:
// the navigator its remembered width (BothPanes) or the strip (EditorOnly), the editor the
// strip (NavigatorOnly).
struct PaneArrangement {
  bool navigator_fills = false;  // else the editor pane fills the rest
  bool use_remembered = false;   // the navigator takes the remembered width
  int fixed_width = 0;           // the fixed pane's width when use_remembered is false
  bool page_control_shown = true;
  bool navigator_shown = true;      // "ナビゲーター" ticked, its button pressed
  bool editor_shown = true;         // "エディタ" ticked, its button pressed
  std::string_view navigator_hint;  // UTF-8
  std::string_view editor_hint;
};

const PaneArrangement &ArrangementOf(DisplayMode mode);

// BothPanes -> EditorOnly -> NavigatorOnly -> BothPanes.
DisplayMode NextDisplayMode(DisplayMode mode);

// The navigator or the editor is to be shown (true) or hidden; the other pane's shown state
// is what its tick (or its button) says. Hiding the one pane still shown brings up the other.
DisplayMode ModeForNavigator(bool show, bool editor_shown);
DisplayMode ModeForEditor(bool show, bool navigator_shown);

enum class PaneHeader { kNavigator, kEditor };
// A double click on a header strip: that header's pane alone from BothPanes, else both.
DisplayMode ModeForHeaderDoubleClick(PaneHeader header, DisplayMode mode);

// The pane widths taken when a switch leaves BothPanes.
class DisplayModeState {
 public:
  DisplayMode mode() const { return mode_; }
  int remembered_navigator_width() const { return navigator_width_; }
  int remembered_editor_width() const { return editor_width_; }

  // The switch to `next`: remembers the widths when the current mode is BothPanes, and gives
  // the arrangement to apply; then `next` is the mode.
  const PaneArrangement &Switch(DisplayMode next, int navigator_width, int editor_width);

 private:
  DisplayMode mode_ = DisplayMode::BothPanes;
  int navigator_width_ = 250;
  int editor_width_ = 0;
};

// While the splitter is dragged, the pane being resized takes one pixel more than the width
// proposed. Given the proposed handle position (the navigator's width), the position to use:
// the navigator is the resized pane unless the editor is docked right (NavigatorOnly).
int SplitterDragPosition(int proposed, DisplayMode mode);

}  // namespace toburi

// The display-mode table and its commands.
#include "mainwindow/display_modes.h"

#include <array>
#include <cstddef>

namespace toburi {
namespace {

constexpr std::string_view kHideNavigator = "ナビゲータを非表示";
constexpr std::string_view kShowNavigator = "ナビゲータを表示";
constexpr std::string_view kHideEditor = "エディタを非表示";
constexpr std::string_view kShowEditor = "エディタを表示";

// Indexed by the mode's value.
constexpr std::array<PaneArrangement, 3> kArrangements = {{
    // BothPanes: the navigator docked left at its remembered width, the editor fills.
    {false, true, 0, true, true, true, kHideNavigator, kHideEditor},
    // NavigatorOnly: the navigator fills, the editor a strip at the right edge.
    {true, false, kPaneStripWidth, true, true, false, kHideNavigator, kShowEditor},
    // EditorOnly: the navigator a strip at the left edge without its pages, the editor fills.
    {false, false, kPaneStripWidth, false, false, true, kShowNavigator, kHideEditor},
}};

}  // namespace

const PaneArrangement &ArrangementOf(DisplayMode mode) {
  return kArrangements[static_cast<std::size_t>(mode)];
}

DisplayMode NextDisplayMode(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::BothPanes:
      return DisplayMode::EditorOnly;
    case DisplayMode::EditorOnly:
      return DisplayMode::NavigatorOnly;
    case DisplayMode::NavigatorOnly:
      break;
  }
  return DisplayMode::BothPanes;
}

DisplayMode ModeForNavigator(bool show, bool editor_shown) {
  if (!show) return DisplayMode::EditorOnly;
  return editor_shown ? DisplayMode::BothPanes : DisplayMode::NavigatorOnly;
}

DisplayMode ModeForEditor(bool show, bool navigator_shown) {
  if (!show) return DisplayMode::NavigatorOnly;
  return navigator_shown ? DisplayMode::BothPanes : DisplayMode::EditorOnly;
}

DisplayMode ModeForHeaderDoubleClick(PaneHeader header, DisplayMode mode) {
  if (mode != DisplayMode::BothPanes) return DisplayMode::BothPanes;
  return header == PaneHeader::kNavigator ? DisplayMode::NavigatorOnly : DisplayMode::EditorOnly;
}

const PaneArrangement &DisplayModeState::Switch(DisplayMode next, int navigator_width,
                                                int editor_width) {
  if (mode_ == DisplayMode::BothPanes) {
    navigator_width_ = navigator_width;
    editor_width_ = editor_width;
  }
  mode_ = next;
  return ArrangementOf(next);
}

int SplitterDragPosition(int proposed, DisplayMode mode) {
  return mode == DisplayMode::NavigatorOnly ? proposed - 1 : proposed + 1;
}

}  // namespace toburi

// Every command of the main window with a stable id: its menu caption, shortcut, toolbar hint
// and button picture. The window builds one action per id from this table, shared by the
// menus, the toolbars and the context menus, so a caption or a shortcut is written once.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace toburi {

enum class Command : int {
  // File menu
  kNew,
  kOpen,
  kSave,
  kSaveAs,
  kImport,
  kExportText,
  kExportRichText,  // hidden, unfinished
  kExportHtml,
  kPluginNone,  // "(なし)" in the plug-in menus while no plug-in is set up
  kPrint,
  kExit,
  // Edit menu (and the editor's context menu)
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,
  kEditDelete,  // hidden, no action
  kSelectAll,
  kInsertFromFile,  // hidden, unfinished
  // Search menu
  kFind,
  kFindPrevious,
  kFindNext,
  kReplace,
  kReplaceNext,  // hidden, unavailable
  // Tree menu
  kInsertBefore,
  kAddAfter,
  kAddChild,
  kItemsFromFile,       // hidden, unfinished
  kItemsFromClipboard,  // hidden, unfinished
  kDeleteItem,
  kOutdent,
  kIndent,
  kMoveUp,
  kMoveDown,
  kWorkToMain,  // hidden, unavailable, no action
  kEmptyTrash,
  // View menu
  kToolbarFile,
  kToolbarEdit,
  kToolbarTreeEdit,
  kToolbarTree,
  kToolbarDisplay,
  kCycleDisplay,
  kShowNavigator,
  kShowEditor,
  kPageTree,
  kPageMakeItems,
  kPageInfo,
  kStayOnTop,  // hidden
  // Settings menu
  kDocumentSettings,  // hidden, unfinished
  kOptions,
  kPluginSettings,
  // Help menu
  kHelpTopics,
  kKeywordSearch,  // no action
  kHomePage,
  kHelpUsage,  // no action
  kVersion,
  // The tree's context menu where it differs from the Tree menu, and the trash menu
  kTreeCut,
  kTreeCopy,
  kTreePaste,
  kImportUnder,
  kImportAfter,
  kTreeMoveDown,
  kTreeDelete,
  kEmptyTrashMenu,
  // The jump menu's fixed entries
  kJumpMain,
  kJumpWork,
  kJumpTrash,
  // Toolbar buttons without a menu entry
  kPlugins,
  kExpandAll,
  kCollapseAll,
  kNavigatorButton,
  kEditorButton,
  // Keys of the window itself
  kFocusToggle,  // F12: body editor <-> navigator
  kFocusTitle,   // Shift+F12
  kFocusPages,   // Ctrl+Tab
  kCount
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::kCount);

inline constexpr int kNoPicture = -1;

struct CommandSpec {
  Command id;
  std::string_view caption;  // UTF-8, with its "&" accelerator
  std::string_view hint;     // the toolbar button's hint, empty for none
  int picture = kNoPicture;  // image number in the button picture sets
  // Keys in Qt's portable text ("Ctrl+Shift+Z"); several are separated by "; ".
  std::string_view keys;
  bool hidden = false;     // exists but is never shown
  bool checkable = false;  // a check mark or a pressed button
  bool checked = false;    // its state at start-up
  // Keys that are given only while the navigator tree has the focus.
  bool tree_focus_keys = false;
};

// The table, indexed by Command.
const std::array<CommandSpec, kCommandCount> &CommandTable();

inline const CommandSpec &SpecOf(Command id) {
  return CommandTable()[static_cast<std::size_t>(id)];
}

}  // namespace toburi

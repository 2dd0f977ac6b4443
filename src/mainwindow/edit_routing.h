// Which control an edit command (undo, redo, cut, copy, paste, select all) acts on, by the
// control that has the focus.
#pragma once

#include "mainwindow/window_state.h"

namespace toburi {

enum class EditCommand {
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,          // the Edit menu's, the toolbar's and the editor menu's paste
  kTreeMenuPaste,  // the tree context menu's paste
  kSelectAll,
};

enum class EditTarget {
  kNothing,
  kEditor,       // the focused body or item-creation editor
  kField,        // the title field
  kInPlaceEdit,  // the tree's in-place title editor
  kItems,        // the item operations: cut, copy or paste of whole items
  kHistory,      // the document's history: undo or redo of the last step
};

struct EditRoute {
  EditTarget target = EditTarget::kNothing;
  // Cut and copy in the item's body editor record the selected item in the jump history.
  bool add_to_jump_history = false;
  // Select all in the item-creation editor refreshes the window state.
  bool refresh = false;
};

EditRoute RouteEdit(EditCommand command, FocusKind focus);

}  // namespace toburi

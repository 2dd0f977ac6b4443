// The edit-command routing table.
#include "mainwindow/edit_routing.h"

namespace toburi {

// Decides from the command and the focus alone where an edit command goes: the route starts as
// kNothing with both flags off, the case for the focus fills in what it accepts, and a pair that
// no case claims comes back as kNothing.
EditRoute RouteEdit(EditCommand command, FocusKind focus) {
  EditRoute r;
  const bool cut_or_copy = command == EditCommand::kCut || command == EditCommand::kCopy;
  const bool paste = command == EditCommand::kPaste || command == EditCommand::kTreeMenuPaste;
  switch (focus) {
    case FocusKind::kBodyEditor:
    case FocusKind::kMakeItemsEditor:
      // The tree menu's paste is the tree's: it leaves the editors alone.
      if (command == EditCommand::kTreeMenuPaste) return r;
      r.target = EditTarget::kEditor;
      r.add_to_jump_history = cut_or_copy && focus == FocusKind::kBodyEditor;
      r.refresh = command == EditCommand::kSelectAll && focus == FocusKind::kMakeItemsEditor;
      return r;
    case FocusKind::kTitleField:
      r.target = EditTarget::kField;
      return r;
    case FocusKind::kTreeEditing:
      // Undo, redo and select all stay at kNothing here, while the tree menu's paste counts as a
      // paste.
      if (cut_or_copy || paste) r.target = EditTarget::kInPlaceEdit;
      return r;
    case FocusKind::kTree:
      if (cut_or_copy || paste) r.target = EditTarget::kItems;
      if (command == EditCommand::kUndo || command == EditCommand::kRedo)
        r.target = EditTarget::kHistory;
      return r;
    case FocusKind::kOther:
      return r;
  }
  return r;
}

}  // namespace toburi

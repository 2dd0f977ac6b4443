// The main window's state from the document and the focus.
#include "mainwindow/window_state.h"

#include "mainwindow/window_text.h"

namespace toburi {

// in.doc is dereferenced at once, so it must not be null; a null selection is allowed for the
// editors, which it leaves disabled.
WindowState ComputeWindowState(const WindowInputs &in) {
  WindowState st;
  const Document &doc = *in.doc;
  const Item *s = in.selection;
  st.items = AvailableItemCommands(doc, s);
  st.editors_enabled = s && !doc.IsSpecialFolder(s);
  // Each case sets only the edit commands it decides. The others stay nullopt, which means "keep
  // the state you had", not "disable": the title field and the tree leave undo and redo unset, and
  // kOther leaves all five.
  switch (in.focus) {
    case FocusKind::kTitleField:
      st.cut = st.copy = in.field_has_selection;
      st.paste = in.clipboard_has_text;
      break;
    case FocusKind::kBodyEditor:
    case FocusKind::kMakeItemsEditor:
      st.cut = st.copy = in.editor_has_selection;
      st.paste = in.clipboard_has_text;
      st.undo = in.editor_can_undo;
      st.redo = in.editor_can_redo;
      break;
    case FocusKind::kTree:
    case FocusKind::kTreeEditing:
      st.copy = CanCopyItem(doc, s);
      st.cut = CanCutItem(doc, s);
      // In the tree the document's rules decide about pasting; clipboard_has_text counts only for
      // the text controls.
      st.paste = CanPasteItems(doc, s);
      break;
    case FocusKind::kOther:
      break;
  }
  // With 3 results and no current row (-1), only next is offered: -1 > 0 fails, -1 < 2 holds. At
  // row 2 only previous is.
  if (in.find_result_count > 0) {
    st.find_previous = in.find_current_row > 0;
    st.find_next = in.find_current_row < in.find_result_count - 1;
  }
  st.save = doc.modified;
  st.caption = WindowCaption(doc.file_name, doc.modified, in.read_only);
  st.position = PositionText(doc.forest().AbsoluteIndex(s), doc.forest().ItemCount());
  return st;
}

bool ItemCommandAvailable(const ItemCommands &items, Command command) {
  switch (command) {
    case Command::kInsertBefore:
      return items.insert_before;
    case Command::kAddAfter:
      return items.add_after;
    case Command::kAddChild:
      return items.add_child;
    case Command::kDeleteItem:
    case Command::kTreeDelete:
      return items.delete_item;
    case Command::kIndent:
      return items.indent;
    case Command::kOutdent:
      return items.outdent;
    case Command::kMoveUp:
      return items.move_up;
    case Command::kMoveDown:
    case Command::kTreeMoveDown:
      return items.move_down;
    // A command with an item rule needs its own case above, or it is reported as available
    // whatever the selection.
    default:
      return true;
  }
}

}  // namespace toburi

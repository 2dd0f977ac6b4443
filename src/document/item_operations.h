// The operations that build and reorganise the outline. They change the forest and the
// document's flags only; what the window must then do (select, expand, collapse, tell the user)
// comes back in an OperationResult, so the window only wires them.
//
// The selected item is the document's selection. Before calling one, the window stores the
// body editor's text into the selected item when it was modified, so that moves and copies
// carry the latest text.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"

namespace toburi {

enum class DropMode { kBefore, kAfter, kInto };

struct ViewStep {
  enum class Kind {
    kExpand,           // one level
    kExpandSubtree,    // the item and its whole subtree
    kCollapse,         // one level
    kCollapseSubtree,  // the item and its whole subtree
  };
  Kind kind;
  Item *item;
};

struct OperationResult {
  // The forest changed and ModifiedFlag was set: the window refreshes its state.
  bool changed = false;
  // The item to make the selection (through the tree's own selection change, which stores the
  // editor into the item left and shows the new one); selecting makes the item visible.
  Item *select = nullptr;
  // Expansions and collapses to apply, in order, after the selection.
  std::vector<ViewStep> view;
  // The tree's first visible row is to be the same item again afterwards.
  bool keep_first_visible_row = false;
  // A refusal for a plain message box (UTF-8); nothing changed.
  std::string message;
};

namespace operation_message {
extern const char kNoDeeperChild[];   // これ以上下の階層はつくれません
extern const char kNoDeeperIndent[];  // これ以上下の階層には移動できません
}  // namespace operation_message

OperationResult InsertItemBefore(Document &doc);
OperationResult AddItemAfter(Document &doc);
OperationResult AddChildItem(Document &doc);
OperationResult DeleteItem(Document &doc);
OperationResult CutItem(Document &doc);
// Copying the main title copies the whole document into the clipboard folder; the selection
// stays on the main title, since no item comes before it.
OperationResult CopyItem(Document &doc);
OperationResult PasteItems(Document &doc);
OperationResult MoveItemUp(Document &doc);
OperationResult MoveItemDown(Document &doc);
OperationResult OutdentItem(Document &doc);
OperationResult IndentItem(Document &doc);
// When the selection was inside the trash, the trash itself becomes the selection.
OperationResult EmptyTrash(Document &doc);
OperationResult DropItem(Document &doc, Item *dragged, Item *target, DropMode mode);
OperationResult ExpandAll(Document &doc);
// Collapsing moves a selection inside the main title or the work folder onto that root.
OperationResult CollapseAll(Document &doc);
// item's rows closed (by its expand button, a key, a command): a selection below it, now out
// of sight, moves onto item, as a tree control moves it.
OperationResult ItemClosed(Document &doc, Item *item);
OperationResult JumpTo(Item *root);

// A deep copy of source as the new last child of new_parent.
Item *CopySubtree(Forest &forest, const Item *source, Item *new_parent);

// Whether a drop of the selection on target in mode would be accepted.
bool DropAccepted(const Document &doc, const Item *dragged, const Item *target, DropMode mode);

}  // namespace toburi

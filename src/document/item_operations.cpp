// Item operations on the forest.
#include "document/item_operations.h"

#include "document/availability.h"

namespace toburi {

namespace operation_message {
const char kNoDeeperChild[] = "これ以上下の階層はつくれません";
const char kNoDeeperIndent[] = "これ以上下の階層には移動できません";
}  // namespace operation_message

namespace {

using Kind = ViewStep::Kind;

OperationResult Changed(Document &doc) {
  doc.modified = true;
  OperationResult r;
  r.changed = true;
  return r;
}

OperationResult Refused(const char *message) {
  OperationResult r;
  r.message = message;
  return r;
}

OperationResult InsertNew(Document &doc, Item *parent, int row) {
  Item *item = doc.forest().Insert(parent, row, doc.NewPlaceholderItem());
  OperationResult r = Changed(doc);
  r.select = item;
  return r;
}

// The item shown just above item when everything is expanded.
Item *ItemAbove(const Document &doc, const Item *item) {
  return doc.forest().ItemAt(doc.forest().AbsoluteIndex(item) - 1);
}

// Moves item so that it ends directly before (or after) target among target's siblings.
void MoveBeside(Forest &forest, Item *item, Item *target, bool after) {
  int row = target->row() + (after ? 1 : 0);
  if (item->parent() == target->parent() && item->row() < target->row()) --row;
  forest.Move(item, target->parent(), row);
}

// Replaces the clipboard folder's contents: the previous contents leave the forest for good.
void ClearClipFolder(Document &doc) {
  doc.forest().DestroyChildren(doc.ClipFolderItem());
}

}  // namespace

Item *CopySubtree(Forest &forest, const Item *source, Item *new_parent) {
  return forest.Append(new_parent, CopyTree(*source));
}

OperationResult InsertItemBefore(Document &doc) {
  Item *s = doc.selection();
  if (!s || s->IsRoot()) return {};
  return InsertNew(doc, s->parent(), s->row());
}

OperationResult AddItemAfter(Document &doc) {
  Item *s = doc.selection();
  if (!s || s->IsRoot()) return {};
  return InsertNew(doc, s->parent(), s->row() + 1);
}

OperationResult AddChildItem(Document &doc) {
  Item *s = doc.selection();
  if (!s || s == doc.TrashItem()) return {};
  // Only level 16 itself is refused: items deeper than that (dropped or pasted there) still
  // take children, as the availability rules offer them.
  if (s->Level() == kMaxItemLevel) return Refused(operation_message::kNoDeeperChild);
  return InsertNew(doc, s, s->ChildCount());
}

OperationResult DeleteItem(Document &doc) {
  Item *s = doc.selection();
  if (!s || s->IsRoot()) return {};
  Item *above = ItemAbove(doc, s);
  Item *trash = doc.TrashItem();
  doc.forest().Move(s, trash, trash->ChildCount());
  OperationResult r = Changed(doc);
  r.select = above;
  r.view.push_back({Kind::kCollapseSubtree, trash});
  return r;
}

namespace {

// Cut and copy: the clipboard folder's contents are replaced by the selected item itself (cut)
// or by a deep copy of it (copy), and the item above it becomes the selection.
OperationResult ToClipFolder(Document &doc, bool copy) {
  Item *s = doc.selection();
  if (!(copy ? CanCopyItem(doc, s) : CanCutItem(doc, s))) return {};
  Item *above = s == doc.MainTitleItem() ? s : ItemAbove(doc, s);
  ClearClipFolder(doc);
  if (copy)
    CopySubtree(doc.forest(), s, doc.ClipFolderItem());
  else
    doc.forest().Move(s, doc.ClipFolderItem(), 0);
  OperationResult r = Changed(doc);
  r.select = above;
  r.view.push_back({Kind::kCollapseSubtree, doc.ClipFolderItem()});
  r.keep_first_visible_row = true;
  return r;
}

}  // namespace

OperationResult CutItem(Document &doc) {
  return ToClipFolder(doc, /*copy=*/false);
}

OperationResult CopyItem(Document &doc) {
  return ToClipFolder(doc, /*copy=*/true);
}

OperationResult PasteItems(Document &doc) {
  Item *t = doc.selection();
  if (!CanPasteItems(doc, t)) return {};
  Item *clip = doc.ClipFolderItem();
  for (int i = 0; i < clip->ChildCount(); ++i)
    CopySubtree(doc.forest(), clip->child(i), t);
  OperationResult r = Changed(doc);
  r.view.push_back({Kind::kExpandSubtree, t});
  r.keep_first_visible_row = true;
  return r;
}

namespace {

// Moves the selection one place up (-1) or down (+1) among its siblings.
OperationResult MoveAmongSiblings(Document &doc, int step) {
  Item *s = doc.selection();
  if (!s || s->IsRoot() || !(step < 0 ? s->PreviousSibling() : s->NextSibling())) return {};
  doc.forest().Move(s, s->parent(), s->row() + step);
  OperationResult r = Changed(doc);
  r.view.push_back({Kind::kExpand, s->parent()});
  return r;
}

}  // namespace

OperationResult MoveItemUp(Document &doc) {
  return MoveAmongSiblings(doc, -1);
}

OperationResult MoveItemDown(Document &doc) {
  return MoveAmongSiblings(doc, +1);
}

OperationResult OutdentItem(Document &doc) {
  Item *s = doc.selection();
  if (!s || s->Level() < 2) return {};
  Item *p = s->parent();
  MoveBeside(doc.forest(), s, p, /*after=*/true);
  OperationResult r = Changed(doc);
  r.view.push_back({Kind::kExpand, s->parent()});
  return r;
}

OperationResult IndentItem(Document &doc) {
  Item *s = doc.selection();
  if (!s || s->IsRoot() || !s->PreviousSibling()) return {};
  if (s->Level() == kMaxItemLevel) return Refused(operation_message::kNoDeeperIndent);
  Item *previous = s->PreviousSibling();
  doc.forest().Move(s, previous, previous->ChildCount());
  OperationResult r = Changed(doc);
  r.view.push_back({Kind::kExpand, previous});
  return r;
}

OperationResult EmptyTrash(Document &doc) {
  Item *trash = doc.TrashItem();
  Item *s = doc.selection();
  bool selection_inside = s && s != trash && s->IsInSubtreeOf(trash);
  doc.forest().DestroyChildren(trash);
  OperationResult r = Changed(doc);
  if (selection_inside) r.select = trash;
  return r;
}

bool DropAccepted(const Document &doc, const Item *dragged, const Item *target, DropMode mode) {
  if (!dragged || !target || dragged->IsRoot()) return false;
  if (mode == DropMode::kInto) return true;
  // Before and after would make a root item of the dragged one beside a root.
  return !target->IsRoot() && !doc.IsSpecialFolder(target) && target != doc.MainTitleItem();
}

OperationResult DropItem(Document &doc, Item *s, Item *t, DropMode mode) {
  if (!DropAccepted(doc, s, t, mode)) return {};
  if (t != s && !t->IsInSubtreeOf(s)) {
    if (mode == DropMode::kInto)
      doc.forest().Move(s, t, t->ChildCount());
    else
      MoveBeside(doc.forest(), s, t, mode == DropMode::kAfter);
  }
  OperationResult r = Changed(doc);
  r.view.push_back({Kind::kExpand, s});
  if (t == doc.TrashItem()) {
    r.view.push_back({Kind::kCollapse, t});
    r.select = t;
  }
  return r;
}

OperationResult ExpandAll(Document &doc) {
  OperationResult r;
  r.view.push_back({Kind::kExpandSubtree, doc.MainTitleItem()});
  r.view.push_back({Kind::kExpandSubtree, doc.WorkFolderItem()});
  return r;
}

OperationResult CollapseAll(Document &doc) {
  OperationResult r;
  for (Item *root : {doc.MainTitleItem(), doc.WorkFolderItem()}) {
    if (Item *select = ItemClosed(doc, root).select) r.select = select;
    r.view.push_back({Kind::kCollapseSubtree, root});
  }
  return r;
}

OperationResult ItemClosed(Document &doc, Item *item) {
  OperationResult r;
  Item *s = doc.selection();
  if (item && s && s != item && s->IsInSubtreeOf(item)) r.select = item;
  return r;
}

OperationResult JumpTo(Item *root) {
  OperationResult r;
  r.select = root;
  return r;
}

}  // namespace toburi

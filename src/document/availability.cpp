// Availability of the item commands, as plain functions of the selection.
#include "document/availability.h"

namespace toburi {
namespace {

// Decides from an item's place in the tree which commands it allows, without changing the
// document. Cut builds on copy, and both, like paste, need the item to come before the clip folder
// in absolute order.
bool ComesBeforeClipFolder(const Document &doc, const Item *item) {
  const Forest &forest = doc.forest();
  int index = forest.AbsoluteIndex(item);
  // A negative index must be refused first, or it would pass as smaller than the clip folder's.
  return index >= 0 && index < forest.AbsoluteIndex(doc.ClipFolderItem());
}

}  // namespace

ItemCommands AvailableItemCommands(const Document &doc, const Item *s) {
  ItemCommands c;
  // With no selection, every command keeps its default of false.
  if (!s) return c;
  bool root = s->IsRoot();
  int level = s->Level();
  c.insert_before = !root;
  c.add_after = !root;
  c.add_child = s != doc.TrashItem() && level != kMaxItemLevel;
  c.delete_item = !root;
  c.indent = !root && s->PreviousSibling() != nullptr && level != kMaxItemLevel;
  c.outdent = level >= 2;
  c.move_up = !root && s->PreviousSibling() != nullptr;
  c.move_down = !root && s->NextSibling() != nullptr;
  return c;
}

bool CanCopyItem(const Document &doc, const Item *s) {
  return s && !doc.IsSpecialFolder(s) && ComesBeforeClipFolder(doc, s);
}

bool CanCutItem(const Document &doc, const Item *s) {
  return CanCopyItem(doc, s) && s != doc.MainTitleItem();
}

bool CanPasteItems(const Document &doc, const Item *s) {
  const Item *clip = doc.ClipFolderItem();
  // Paste also needs something to paste: a clip folder that exists and has children.
  return s && clip && clip->HasChildren() && ComesBeforeClipFolder(doc, s);
}

}  // namespace toburi

// The forest: structure changes with the subtree sizes that give absolute indices, the
// pre-order made on demand, and change reports.
#include "document/forest.h"

#include <algorithm>
#include <utility>

namespace toburi {

// Keeps the tree of items under the hidden holder top_ and makes every change to it. A structural
// change tells the observers, relinks the children, renumbers the rows, brings subtree_items_ and
// the sums in sizes_ up to date as far as top_, invalidates the cached pre-order, and tells the
// observers again. The recorder usually hears of a change last, with what undoing it takes.
// Absolute indices are not stored: AbsoluteIndex and ItemAt work them out from the sums, so these
// must agree with the children whenever the observers are told of a finished change.
Forest::Forest() : sizes_([](const Item *item) { return item->subtree_items_; }) {
  top_.row_ = Item::kTopRow;
}

Forest::~Forest() = default;

void Forest::AddObserver(ForestObserver *observer) {
  observers_.push_back(observer);
}

void Forest::RemoveObserver(ForestObserver *observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Sends the notice to the observers in the order they were added. One taken off during the round
// is still in the copy, so it must stay alive until the round ends.
void Forest::Notify(bool before, const ForestChange &change) {
  // A copy: an observer may remove itself while being told.
  std::vector<ForestObserver *> observers = observers_;
  for (ForestObserver *o : observers)
    before ? o->AboutToChange(change) : o->Changed(change);
}

// Rebuilt only after a structural change; title and body changes leave it valid. The reference is
// to the cache itself, so its contents must not be relied on across a structural change.
const std::vector<Item *> &Forest::Order() const {
  if (order_valid_) return order_;
  order_.clear();
  order_.reserve(static_cast<std::size_t>(ItemCount()));
  for (int i = 0; i < top_.ChildCount(); ++i)
    WalkSubtree(top_.child(i),
                [this](const Item *item, int) { order_.push_back(const_cast<Item *>(item)); });
  order_valid_ = true;
  return order_;
}

int Forest::AbsoluteIndex(const Item *item) const {
  if (!item) return -1;
  // Each ancestor counts one, and each of them (and item) the subtrees of the siblings before.
  int index = 0;
  const Item *at = item;
  // Example: root 0 has a subtree of 3, and item is at row 1 of root 1, after a sibling whose
  // subtree is 2. The first turn adds 2 + 1, the second adds 3 + 0, giving 6.
  for (; at->parent_; at = at->parent_) {
    const Item *holder = at->parent_;
    index += sizes_.Before(*holder, at->row_) + (holder == &top_ ? 0 : 1);
  }
  // A walk that ends anywhere but at top_ started from an item outside this forest, so the sum
  // means nothing.
  return at == &top_ ? index : -1;
}

Item *Forest::ItemAt(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  const Item *holder = &top_;
  for (;;) {
    // The reverse of AbsoluteIndex. For index 6 in a forest where root 0 holds 3 items, row 1 is
    // found with 3 before it, leaving 3; less the root itself, 2 is looked up among its children.
    auto [row, before] = sizes_.Find(*holder, index);
    Item *child = holder->child(row);
    index -= before;
    if (index == 0) return child;
    index -= 1;  // the child itself, then its subtree
    holder = child;
  }
}

int Forest::CountSubtree(Item *item) {
  // Post-order without recursion: a subtree's size is known once its last item is done.
  std::vector<std::pair<Item *, int>> pending{{item, 0}};
  item->subtree_items_ = 1;
  while (!pending.empty()) {
    auto &[current, next] = pending.back();
    if (next < current->ChildCount()) {
      // next must be advanced before emplace_back, which can move the vector's storage and leave
      // current and next dangling; hence also the continue.
      Item *child = current->child(next++);
      child->subtree_items_ = 1;
      pending.emplace_back(child, 0);
      continue;
    }
    const int size = current->subtree_items_;
    pending.pop_back();
    if (!pending.empty()) pending.back().first->subtree_items_ += size;
  }
  return item->subtree_items_;
}

// Adds delta to holder and everything above it. The sums of holder's own children are the caller's
// part, through Inserted or Erased; here only the sums in which holder and its ancestors are
// themselves counted change.
void Forest::GrowAncestors(Item *holder, int delta) {
  for (Item *at = holder;; at = at->parent_) {
    at->subtree_items_ += delta;
    if (at == &top_) return;
    sizes_.Add(*at->parent_, at->row_, delta);
  }
}

std::unique_ptr<Item> Forest::TakeChild(Item *holder, int row) {
  std::unique_ptr<Item> owned = holder->children_.Take(row);
  // The sums kept below it go with it (it may come back changed, or not at all).
  sizes_.Forget(*owned);
  holder->Renumber(row);
  sizes_.Erased(*holder, row, 1);
  GrowAncestors(holder, -owned->subtree_items_);
  return owned;
}

void Forest::PutChild(Item *holder, int row, std::unique_ptr<Item> item) {
  // Relies on subtree_items_ being right already: Insert counts the subtree first, and an item
  // moved by Move brings its size along unchanged.
  const int size = item->subtree_items_;
  item->parent_ = holder;
  holder->children_.Insert(row, std::move(item));
  holder->Renumber(row);
  sizes_.Inserted(*holder, row, 1);
  GrowAncestors(holder, size);
}

Item *Forest::Insert(Item *parent, int row, std::unique_ptr<Item> item) {
  Item *holder = Holder(parent);
  row = std::clamp(row, 0, holder->ChildCount());
  Item *raw = item.get();
  // The change carries the clamped row, so observers and recorder get the place really used, even
  // when the caller passed a row past the end.
  ForestChange change{ForestChange::Kind::kInsert, parent, row, 1};
  change.item = raw;
  Notify(true, change);
  CountSubtree(raw);
  PutChild(holder, row, std::move(item));
  Invalidate();
  Notify(false, change);
  if (recorder_) recorder_->Inserted(parent, row, 1);
  return raw;
}

// Inserts the items as one change, with a single pair of notices and one update of the sums. The
// change names the first item, while the last is returned; an empty list returns nullptr and tells
// nobody.
Item *Forest::InsertAll(Item *parent, int row, std::vector<std::unique_ptr<Item>> items,
                        bool returning) {
  if (items.empty()) return nullptr;
  Item *holder = Holder(parent);
  row = std::clamp(row, 0, holder->ChildCount());
  const int count = static_cast<int>(items.size());
  ForestChange change{ForestChange::Kind::kInsert, parent, row, count};
  change.item = items.front().get();
  change.kept = returning;
  Item *last = items.back().get();
  Notify(true, change);
  holder->children_.Reserve(static_cast<std::size_t>(holder->ChildCount()) + items.size());
  int size = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<Item> &item = items[static_cast<std::size_t>(i)];
    size += CountSubtree(item.get());
    item->parent_ = holder;
    holder->children_.Insert(row + i, std::move(item));
  }
  holder->Renumber(row);
  sizes_.Inserted(*holder, row, count);
  GrowAncestors(holder, size);
  Invalidate();
  Notify(false, change);
  if (recorder_) recorder_->Inserted(parent, row, count);
  return last;
}

bool Forest::Move(Item *item, Item *new_parent, int final_row) {
  // An item put below itself would own its own ancestor and be cut off from top_.
  if (new_parent && new_parent->IsInSubtreeOf(item)) return false;
  Item *from = item->parent_;
  Item *to = Holder(new_parent);
  int from_row = item->row_;
  // final_row is the row after the move, so within one parent the item itself does not count:
  // among 4 children the highest is 3.
  int limit = to->ChildCount() - (from == to ? 1 : 0);
  final_row = std::clamp(final_row, 0, limit);
  if (from == to && final_row == from_row) return true;
  ForestChange change{ForestChange::Kind::kMove, item->parent(), from_row, 1};
  change.to_parent = new_parent;
  // to_row counts the rows as they are before the move. Moving A in A B C D to final row 2 gives
  // to_row 3, the place before D, and the result is B C A D.
  change.to_row = (from == to && final_row > from_row) ? final_row + 1 : final_row;
  change.item = item;
  Notify(true, change);
  // TakeChild runs before PutChild's body, so final_row applies to a list that no longer has the
  // item.
  PutChild(to, final_row, TakeChild(from, from_row));
  Invalidate();
  Notify(false, change);
  // item->parent() is already the new parent here, so the old one comes from the change. Moving
  // the item back to from_row as its final row restores the old order.
  if (recorder_) recorder_->Moved(item, change.parent, from_row);
  return true;
}

// The rows from row to row + count - 1 must exist and count must be at least 1, since the first
// child is read for the notice. The second notice comes while taken still owns the items, so
// change.item is alive in both.
std::vector<std::unique_ptr<Item>> Forest::TakeOut(Item *parent, int row, int count, bool kept) {
  Item *holder = Holder(parent);
  ForestChange change{ForestChange::Kind::kRemove, parent, row, count};
  change.item = holder->child(row);
  change.kept = kept;
  Notify(true, change);
  std::vector<std::unique_ptr<Item>> taken;
  if (row == 0 && count == holder->ChildCount()) {
    if (holder == &top_)
      sizes_.Clear();
    else
      sizes_.Forget(*holder);
    taken = holder->children_.TakeAll();
    // Leaves holder counting only itself: a size of 5 gets -4. This works for top_ too, which also
    // counts itself.
    GrowAncestors(holder, 1 - holder->subtree_items_);
  } else {
    taken.resize(static_cast<std::size_t>(count));
    int size = 0;
    // From the last one, so that no child after the range moves more than once.
    for (int i = count - 1; i >= 0; --i) {
      std::unique_ptr<Item> &item = taken[static_cast<std::size_t>(i)];
      item = holder->children_.Take(row + i);
      // The sums kept below it go with it (it may come back changed, or not at all).
      sizes_.Forget(*item);
      size += item->subtree_items_;
    }
    holder->Renumber(row);
    sizes_.Erased(*holder, row, count);
    GrowAncestors(holder, -size);
  }
  for (std::unique_ptr<Item> &item : taken)
    item->parent_ = nullptr;  // outside any forest now
  Invalidate();
  Notify(false, change);
  return taken;
}

// The recorder is asked before the change, so that observers know from the first notice whether
// the items are kept. Without a recorder they are destroyed on return, after both notices.
void Forest::Remove(Item *parent, int row, int count) {
  std::vector<std::unique_ptr<Item>> gone =
      TakeOut(parent, row, count, recorder_ && recorder_->KeepsRemoved());
  if (recorder_) recorder_->Removed(parent, row, std::move(gone));
}

void Forest::Destroy(Item *item) {
  Remove(item->parent(), item->row(), 1);
}

void Forest::DestroyChildren(Item *parent) {
  const int count = ChildCount(parent);
  if (count > 0) Remove(parent, 0, count);
}

// The caller becomes the owner, so the recorder cannot hold the items for an undo and is told the
// change is unrecordable.
std::vector<std::unique_ptr<Item>> Forest::Take(Item *parent, int row, int count) {
  if (count <= 0) return {};
  std::vector<std::unique_ptr<Item>> taken = TakeOut(parent, row, count, /*kept=*/true);
  if (recorder_) recorder_->Unrecordable();
  return taken;
}

void Forest::KeptReleased() {
  std::vector<ForestObserver *> observers = observers_;
  for (ForestObserver *o : observers)
    o->KeptReleased();
}

bool Forest::Contains(const Item *item) const {
  for (const Item *p = item; p; p = p->parent_)
    if (p == &top_) return true;
  return false;
}

void Forest::SetTitle(Item *item, std::string title) {
  ForestChange change{ForestChange::Kind::kTitle, item->parent(), item->row_, 1};
  change.item = item;
  Notify(true, change);
  Title old = std::exchange(item->title_, Title(title));
  Notify(false, change);
  // A title set to the same text still notifies the observers but records nothing, so it makes no
  // undo step.
  if (recorder_ && old.view() != item->title_.view()) recorder_->Retitled(item, std::string(old));
}

void Forest::SetBody(Item *item, Body body) {
  ForestChange change{ForestChange::Kind::kBody, item->parent(), item->row_, 1};
  change.item = item;
  Notify(true, change);
  Body old = std::exchange(item->body_, std::move(body));
  Notify(false, change);
  if (recorder_) recorder_->BodyReplaced(item, std::move(old));
}

std::vector<std::unique_ptr<Item>> Forest::ReplaceRoots(std::vector<std::unique_ptr<Item>> roots) {
  return ReplaceRoots(std::move(roots), {});
}

// order, when given, must list every item under roots in pre-order, as ReadDocument builds it; it
// then becomes the cached order without a walk. When it is empty, the sizes are counted from the
// roots. The old roots go to the caller, still alive during the second notice.
std::vector<std::unique_ptr<Item>> Forest::ReplaceRoots(std::vector<std::unique_ptr<Item>> roots,
                                                        std::vector<Item *> order) {
  ForestChange change{ForestChange::Kind::kReset};
  if (recorder_) recorder_->Unrecordable();
  Notify(true, change);
  std::vector<std::unique_ptr<Item>> old = top_.children_.TakeAll();
  sizes_.Clear();
  top_.children_.Reserve(roots.size());
  for (auto &root : roots) {
    root->parent_ = &top_;
    top_.children_.Append(std::move(root));
  }
  top_.Renumber(0);
  Invalidate();
  if (!order.empty() || top_.children_.empty()) {
    // The sizes from the order backwards: an item's subtree is done before the item.
    for (Item *item : order)
      item->subtree_items_ = 1;
    // For a chain r, a, b, all starting at 1, b brings a to 2 and then a brings r to 3. Roots are
    // skipped because top_ is summed separately below.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (!(*it)->IsRoot()) (*it)->parent_->subtree_items_ += (*it)->subtree_items_;
    order_ = std::move(order);
    order_valid_ = true;
  } else {
    for (int i = 0; i < top_.ChildCount(); ++i)
      CountSubtree(top_.child(i));
  }
  top_.subtree_items_ = 1;
  for (int i = 0; i < top_.ChildCount(); ++i)
    top_.subtree_items_ += top_.child(i)->subtree_items_;
  for (auto &root : old)
    root->parent_ = nullptr;  // out of the forest
  Notify(false, change);
  return old;
}

}  // namespace toburi

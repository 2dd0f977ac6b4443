// The ordered forest of items, with absolute indices and change reports.
#pragma once

#include <memory>
#include <vector>

#include "document/child_sums.h"
#include "document/forest_change.h"
#include "document/forest_recorder.h"
#include "document/item.h"

namespace toburi {

class Forest {
 public:
  Forest();
  Forest(const Forest &) = delete;
  Forest &operator=(const Forest &) = delete;
  ~Forest();

  int RootCount() const { return top_.ChildCount(); }
  Item *root(int i) const { return i < RootCount() ? top_.child(i) : nullptr; }
  // The children of parent, or the roots for nullptr.
  int ChildCount(const Item *parent) const { return Holder(parent)->ChildCount(); }
  Item *ChildAt(const Item *parent, int row) const { return Holder(parent)->child(row); }

  int ItemCount() const { return top_.subtree_items_ - 1; }
  // Whether item is in this forest (and not outside it, held by someone): walks its ancestors.
  bool Contains(const Item *item) const;
  // Position in a pre-order walk of the whole forest; -1 for an item not in it. Both ways cost
  // O(depth x log children): every item knows the size of its subtree.
  int AbsoluteIndex(const Item *item) const;
  Item *ItemAt(int index) const;
  // Items in absolute-index order, made afresh after a change (for whole-document passes).
  const std::vector<Item *> &Order() const;

  // Changes. Each is reported to the observers before and after (but for bodies, which no
  // view shows), and to the recorder once made.
  Item *Insert(Item *parent, int row, std::unique_ptr<Item> item);
  Item *Append(Item *parent, std::unique_ptr<Item> item) {
    return Insert(parent, ChildCount(parent), std::move(item));
  }
  // Inserts items, in order, from row on under parent, reported as one insert of them all (a
  // view then makes room for them once). Returns the last one, nullptr for none.
  // returning: the items are ones taken out before (Take), coming back.
  Item *InsertAll(Item *parent, int row, std::vector<std::unique_ptr<Item>> items,
                  bool returning = false);
  Item *AppendAll(Item *parent, std::vector<std::unique_ptr<Item>> items) {
    return InsertAll(parent, ChildCount(parent), std::move(items));
  }
  // Moves item (with its subtree) to be the child at final_row of new_parent once moved.
  // Moving an item into its own subtree is refused (returns false).
  bool Move(Item *item, Item *new_parent, int final_row);
  // The items leave the forest with their subtrees, reported as a removal; the recorder may
  // keep them (to bring them back), otherwise they are destroyed.
  void Destroy(Item *item);
  void DestroyChildren(Item *parent);
  // Takes count children of parent from row on out of the forest, reported as the removal of
  // items kept, and gives them to the caller, whole. The recorder cannot take this back: a
  // recorder that replays its own changes through it detaches itself first.
  std::vector<std::unique_ptr<Item>> Take(Item *parent, int row, int count);
  void SetTitle(Item *item, std::string title);
  // Replaces the body of an item of this forest, reported (no view shows bodies; copies of the
  // document follow) and recorded. Item::body() is for building and reading.
  void SetBody(Item *item, Body body);
  // Returns the roots replaced, for the caller to let go of (freeing a million items takes a
  // while: a window does it on a worker thread).
  std::vector<std::unique_ptr<Item>> ReplaceRoots(std::vector<std::unique_ptr<Item>> roots);
  // The same, with the new items' absolute-index order already known (a reader has it), so
  // that it need not be walked again; order must list exactly the items of roots, in pre-order.
  std::vector<std::unique_ptr<Item>> ReplaceRoots(std::vector<std::unique_ptr<Item>> roots,
                                                  std::vector<Item *> order);

  void AddObserver(ForestObserver *observer);  // not owned
  void RemoveObserver(ForestObserver *observer);
  // The one recorder of changes (not owned), or nullptr.
  void SetRecorder(ForestRecorder *recorder) { recorder_ = recorder; }
  ForestRecorder *recorder() const { return recorder_; }
  // Whoever kept removed items destroyed some of them: the observers are told.
  void KeptReleased();

 private:
  Item *Holder(const Item *parent) const {
    return parent ? const_cast<Item *>(parent) : const_cast<Item *>(&top_);
  }
  void Notify(bool before, const ForestChange &change);
  void Invalidate() { order_valid_ = false; }
  std::vector<std::unique_ptr<Item>> TakeOut(Item *parent, int row, int count, bool kept);
  void Remove(Item *parent, int row, int count);
  // Sizes of the subtrees: set for a subtree coming in, added up the ancestors of holder (whose
  // subtree grew by delta items).
  static int CountSubtree(Item *item);
  void GrowAncestors(Item *holder, int delta);
  // Takes the child at row out of holder, with the sums that follow it; none is kept for an
  // item out of the forest.
  std::unique_ptr<Item> TakeChild(Item *holder, int row);
  void PutChild(Item *holder, int row, std::unique_ptr<Item> item);

  Item top_;
  // The subtree sizes of the children of parents with many, summed.
  ChildSumTable sizes_;
  mutable std::vector<Item *> order_;
  mutable bool order_valid_ = false;
  std::vector<ForestObserver *> observers_;
  ForestRecorder *recorder_ = nullptr;  // not owned
};

// Calls f(item) for every item in absolute-index order; f may not change the forest.
template <class F>
void ForEachItem(const Forest &forest, F f) {
  for (Item *item : forest.Order())
    f(item);
}

// Calls f(item, level) for item and its subtree in pre-order, without recursion and without a
// list of its own (the walk follows the items' links: a million items take no memory); f may
// not change the forest's structure.
template <class F>
void WalkSubtree(const Item *item, F &&f) {
  const Item *const top = item;
  int level = item->Level();
  while (item) {
    f(item, level);
    if (item->HasChildren()) {
      item = item->child(0);
      ++level;
      continue;
    }
    // Up to the nearest item of the subtree with a next sibling, and on to that sibling.
    while (item != top && !item->NextSibling()) {
      item = item->parent();
      --level;
    }
    item = item == top ? nullptr : item->NextSibling();
  }
}

}  // namespace toburi

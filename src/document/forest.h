// The ordered forest of items, with absolute indices and change reports.
#pragma once

#include <memory>
#include <vector>

#include "document/child_sums.h"
#include "document/forest_change.h"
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
  // Position in a pre-order walk of the whole forest; -1 for an item not in it. Both ways cost
  // O(depth x log children): every item knows the size of its subtree.
  int AbsoluteIndex(const Item *item) const;
  Item *ItemAt(int index) const;
  // Items in absolute-index order, made afresh after a change (for whole-document passes).
  const std::vector<Item *> &Order() const;

  // Changes. Each is reported to the observers before and after.
  Item *Insert(Item *parent, int row, std::unique_ptr<Item> item);
  Item *Append(Item *parent, std::unique_ptr<Item> item) {
    return Insert(parent, ChildCount(parent), std::move(item));
  }
  // Appends items, in order, as the last children of parent, reported as one insert of them
  // all (a view then makes room for them once). Returns the last one, nullptr for none.
  Item *AppendAll(Item *parent, std::vector<std::unique_ptr<Item>> items);
  // Moves item (with its subtree) to be the child at final_row of new_parent once moved.
  // Moving an item into its own subtree is refused (returns false).
  bool Move(Item *item, Item *new_parent, int final_row);
  void Destroy(Item *item);
  void DestroyChildren(Item *parent);
  void SetTitle(Item *item, std::string title);
  // Replaces the body of an item of this forest. Item::body() is for building and reading;
  // every change to a body in the forest goes through here, so it is reported.
  void SetBody(Item *item, Body body);
  void ReplaceRoots(std::vector<std::unique_ptr<Item>> roots);
  // The same, with the new items' absolute-index order already known (a reader has it), so
  // that it need not be walked again; order must list exactly the items of roots, in pre-order.
  void ReplaceRoots(std::vector<std::unique_ptr<Item>> roots, std::vector<Item *> order);

  void AddObserver(ForestObserver *observer);  // not owned
  void RemoveObserver(ForestObserver *observer);

 private:
  Item *Holder(const Item *parent) const {
    return parent ? const_cast<Item *>(parent) : const_cast<Item *>(&top_);
  }
  void Notify(bool before, const ForestChange &change);
  void Invalidate() { order_valid_ = false; }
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
};

// Calls f(item) for every item in absolute-index order; f may not change the forest.
template <class F>
void ForEachItem(const Forest &forest, F f) {
  for (Item *item : forest.Order())
    f(item);
}

// Calls f(item, level) for item and its subtree in pre-order, without recursion.
template <class F>
void WalkSubtree(const Item *item, F &&f) {
  std::vector<std::pair<const Item *, int>> pending{{item, item->Level()}};
  while (!pending.empty()) {
    auto [current, level] = pending.back();
    pending.pop_back();
    f(current, level);
    for (int i = current->ChildCount() - 1; i >= 0; --i)
      pending.emplace_back(current->child(i), level + 1);
  }
}

}  // namespace toburi

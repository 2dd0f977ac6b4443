// The rows the navigator tree shows: every root and, below an open item, the rows of its
// children, in pre-order. The index follows the forest through its change reports and keeps
// with each item whether it is open and how many rows it takes when shown, summed over the
// children of parents with many, so that the row of an item, the item of a row and the number
// of rows cost O(depth x log children) whatever the size of the document, and a change costs
// what it changes.
#pragma once

#include <vector>

#include "document/child_sums.h"
#include "document/forest.h"

namespace toburi {

class RowIndex : private ForestObserver {
 public:
  // Told when an expansion in steps ends without being asked to (a change to the forest did).
  class Listener {
   public:
    virtual ~Listener() = default;
    // root: the expansion's. complete: every item below it was opened, or none was left to
    // open (root then stays closed); false when the forest is about to be replaced.
    virtual void ExpansionEnded(Item *root, bool complete) = 0;
  };

  // forest not owned, and outlives the index. Add the index to the forest before any view that
  // reads it learns of changes: the forest tells its observers in the order they were added.
  explicit RowIndex(Forest &forest);
  ~RowIndex() override;
  RowIndex(const RowIndex &) = delete;
  RowIndex &operator=(const RowIndex &) = delete;

  void SetListener(Listener *listener) { listener_ = listener; }  // not owned

  int RowCount() const { return rows_; }
  // nullptr for a row out of range.
  Item *ItemAt(int row) const;
  // -1 for an item below a closed one, or not in the forest.
  int RowOf(const Item *item) const;
  // Every ancestor of item is open.
  bool IsShown(const Item *item) const;
  bool IsExpanded(const Item *item) const;
  // The open mark, children or not: a childless item that has it shows open with its next child.
  bool IsMarkedOpen(const Item *item) const { return item && Marked(item); }
  // The rows below row's item's when walking the rows one by one; nullptr past either end.
  Item *NextRow(const Item *item) const;
  Item *PreviousRow(const Item *item) const;

  // Opening and closing, as Qt's tree keeps its open marks: an item without children is never
  // open, and Expand does nothing to it, but an open item that loses its children keeps its
  // mark, and shows open again with its next child.
  void Expand(Item *item);
  void Collapse(Item *item);
  // Opens item and every item below it that has children; mark_leaves marks the childless ones
  // below it too, so that they show open once they have children (as Qt's tree's "*" key does).
  void ExpandSubtree(Item *item, bool mark_leaves = false);
  // Closes item and every open item below it; a closed item's own marks below it stay.
  void CollapseSubtree(Item *item);

  // Expanding a large subtree in steps, for a closed item: each step opens (unseen, while the
  // item stays closed) up to a number of the items below it; the last opens the item itself.
  // A change to the forest, or opening or closing anything in the item's line or below it,
  // first completes the expansion (or gives it up: the forest replaced, or every child of its
  // item removed), and tells the listener; so does the start of another expansion.
  void BeginExpansion(Item *item);
  bool Expanding() const { return !pending_.empty(); }
  Item *ExpansionRoot() const { return Expanding() ? pending_.front().item : nullptr; }
  // Walks at most items items; true once the expansion is complete.
  bool StepExpansion(int items);
  // Completes an expansion under way (nothing when none is).
  void CompleteExpansion();

 private:
  // An item being walked by an expansion: its next child, and the rows counted below it.
  struct Frame {
    Item *item;
    int next;
    int rows;
  };

  // Takes a walk that opens a subtree at most items items further; true once its root is open.
  bool Walk(std::vector<Frame> &walk, int items, bool mark_leaves);
  void AboutToChange(const ForestChange &change) override;
  void Changed(const ForestChange &change) override;

  static int RowsOf(const Item *item);
  // The open mark, children or not.
  static bool Marked(const Item *item);
  // Whether an expansion's walk marks item open.
  static bool Opens(const Item *item, bool mark_leaves);
  static void SetWord(Item *item, bool open, int rows);
  // item's rows changed by delta (its word already says so): its ancestors' follow.
  void Propagate(Item *item, int delta);
  // parent's children (the roots for nullptr) take delta rows more, the sums already told.
  void ChildrenGrew(Item *parent, int delta);
  // Every item of the subtree closed, one row each.
  static void ClearSubtree(Item *item);
  // Completes an expansion under way before item's marks, or those above or below it, change.
  void SettleExpansionFor(const Item *item);
  void EndExpansion(bool complete);
  void TellEnded(Item *root, bool complete);

  Forest &forest_;
  // The rows of the children of items with many children, summed.
  ChildSumTable sums_;
  int rows_ = 0;
  int removed_rows_ = 0;        // between the two reports of a removal
  std::vector<Frame> pending_;  // an expansion under way: the walk from its root down
  Listener *listener_ = nullptr;
};

}  // namespace toburi

// News of a change to the forest, for the views and lists that follow it.
#pragma once

namespace toburi {

class Item;

// One change, reported twice: before it happens and after. Rows are positions among the
// children of parent; parent nullptr means the roots.
struct ForestChange {
  enum class Kind {
    kInsert,  // count items appear at row..row+count-1 under parent
    kRemove,  // count items at row.. under parent leave the forest for good, with subtrees
    kMove,    // the item at row under parent moves under to_parent, before to_row
    kTitle,   // item's title changed
    kBody,    // item's body was replaced (no view shows bodies; copies of the document follow)
    kReset,   // the whole forest is replaced: every item held so far is gone
  };

  Kind kind;
  Item *parent = nullptr;
  int row = 0;
  int count = 0;
  // kMove: destination, with to_row counted before the item is taken out (as Qt's
  // beginMoveRows counts it).
  Item *to_parent = nullptr;
  int to_row = 0;
  // kTitle, kBody: the item; kInsert/kRemove/kMove: the first item concerned.
  Item *item = nullptr;
};

class ForestObserver {
 public:
  virtual ~ForestObserver() = default;
  // Before: for kRemove and kReset the items are still there, to be forgotten.
  virtual void AboutToChange(const ForestChange &) {}
  virtual void Changed(const ForestChange &) {}
};

}  // namespace toburi

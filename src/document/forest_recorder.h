// What the forest tells the one recorder of its changes (the document's history): each change
// once it is made, with what it takes to make it undone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/body.h"

namespace toburi {

class Item;

// Parents are nullptr for the roots; rows are positions among the parent's children.
class ForestRecorder {
 public:
  virtual ~ForestRecorder() = default;
  // Whether items removed now would be kept (reported to the observers as kept).
  virtual bool KeepsRemoved() const = 0;
  // count items are now at row.. under parent.
  virtual void Inserted(Item *parent, int row, int count) = 0;
  // items, with their subtrees, were at row.. under parent and are out of the forest now:
  // the recorder keeps them, or lets them go (they are destroyed then).
  virtual void Removed(Item *parent, int row, std::vector<std::unique_ptr<Item>> items) = 0;
  // item was at from_row under from_parent.
  virtual void Moved(Item *item, Item *from_parent, int from_row) = 0;
  virtual void Retitled(Item *item, std::string old_title) = 0;
  virtual void BodyReplaced(Item *item, Body old_body) = 0;
  // A change nothing recorded can take back (the forest replaced, items taken out for a
  // caller): whatever was recorded no longer applies.
  virtual void Unrecordable() = 0;
};

}  // namespace toburi

// The forest: structure changes, the lazily rebuilt pre-order, and change reports.
#include "document/forest.h"

#include <algorithm>
#include <utility>

namespace toburi {

Forest::Forest() {
  top_.row_ = Item::kTopRow;
}

Forest::~Forest() = default;

void Forest::AddObserver(ForestObserver *observer) {
  observers_.push_back(observer);
}

void Forest::RemoveObserver(ForestObserver *observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Forest::Notify(bool before, const ForestChange &change) {
  // A copy: an observer may remove itself while being told.
  std::vector<ForestObserver *> observers = observers_;
  for (ForestObserver *o : observers)
    before ? o->AboutToChange(change) : o->Changed(change);
}

const std::vector<Item *> &Forest::Order() const {
  if (order_valid_) return order_;
  order_.clear();
  std::vector<const Item *> pending;
  for (int i = top_.ChildCount() - 1; i >= 0; --i)
    pending.push_back(top_.child(i));
  while (!pending.empty()) {
    const Item *item = pending.back();
    pending.pop_back();
    item->index_ = static_cast<int>(order_.size());
    order_.push_back(const_cast<Item *>(item));
    for (int i = item->ChildCount() - 1; i >= 0; --i)
      pending.push_back(item->child(i));
  }
  order_valid_ = true;
  return order_;
}

int Forest::AbsoluteIndex(const Item *item) const {
  if (!item) return -1;
  const std::vector<Item *> &order = Order();
  int index = item->index_;
  if (index < 0 || index >= static_cast<int>(order.size()) || order[index] != item) return -1;
  return index;
}

Item *Forest::ItemAt(int index) const {
  const std::vector<Item *> &order = Order();
  if (index < 0 || index >= static_cast<int>(order.size())) return nullptr;
  return order[static_cast<std::size_t>(index)];
}

Item *Forest::Insert(Item *parent, int row, std::unique_ptr<Item> item) {
  Item *holder = Holder(parent);
  row = std::clamp(row, 0, holder->ChildCount());
  Item *raw = item.get();
  ForestChange change{ForestChange::Kind::kInsert, parent, row, 1};
  change.item = raw;
  Notify(true, change);
  item->parent_ = holder;
  holder->children_.Insert(row, std::move(item));
  holder->Renumber(row);
  Invalidate();
  Notify(false, change);
  if (recorder_) recorder_->Inserted(parent, row, 1);
  return raw;
}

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
  for (int i = 0; i < count; ++i) {
    items[static_cast<std::size_t>(i)]->parent_ = holder;
    holder->children_.Insert(row + i, std::move(items[static_cast<std::size_t>(i)]));
  }
  holder->Renumber(row);
  Invalidate();
  Notify(false, change);
  if (recorder_) recorder_->Inserted(parent, row, count);
  return last;
}

bool Forest::Move(Item *item, Item *new_parent, int final_row) {
  if (new_parent && new_parent->IsInSubtreeOf(item)) return false;
  Item *from = item->parent_;
  Item *to = Holder(new_parent);
  int from_row = item->row_;
  int limit = to->ChildCount() - (from == to ? 1 : 0);
  final_row = std::clamp(final_row, 0, limit);
  if (from == to && final_row == from_row) return true;
  ForestChange change{ForestChange::Kind::kMove, item->parent(), from_row, 1};
  change.to_parent = new_parent;
  change.to_row = (from == to && final_row > from_row) ? final_row + 1 : final_row;
  change.item = item;
  Notify(true, change);
  std::unique_ptr<Item> owned = from->children_.Take(from_row);
  from->Renumber(from_row);
  owned->parent_ = to;
  to->children_.Insert(final_row, std::move(owned));
  to->Renumber(std::min(final_row, from == to ? from_row : final_row));
  Invalidate();
  Notify(false, change);
  if (recorder_) recorder_->Moved(item, change.parent, from_row);
  return true;
}

std::vector<std::unique_ptr<Item>> Forest::TakeOut(Item *parent, int row, int count, bool kept) {
  Item *holder = Holder(parent);
  ForestChange change{ForestChange::Kind::kRemove, parent, row, count};
  change.item = holder->child(row);
  change.kept = kept;
  Notify(true, change);
  std::vector<std::unique_ptr<Item>> taken;
  if (row == 0 && count == holder->ChildCount()) {
    taken = holder->children_.TakeAll();
  } else {
    taken.resize(static_cast<std::size_t>(count));
    // From the last one, so that no child after the range moves more than once.
    for (int i = count - 1; i >= 0; --i)
      taken[static_cast<std::size_t>(i)] = holder->children_.Take(row + i);
    holder->Renumber(row);
  }
  for (std::unique_ptr<Item> &item : taken)
    item->parent_ = nullptr;  // outside any forest now
  Invalidate();
  Notify(false, change);
  return taken;
}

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

std::vector<std::unique_ptr<Item>> Forest::ReplaceRoots(std::vector<std::unique_ptr<Item>> roots,
                                                        std::vector<Item *> order) {
  ForestChange change{ForestChange::Kind::kReset};
  if (recorder_) recorder_->Unrecordable();
  Notify(true, change);
  std::vector<std::unique_ptr<Item>> old = top_.children_.TakeAll();
  top_.children_.Reserve(roots.size());
  for (auto &root : roots) {
    root->parent_ = &top_;
    top_.children_.Append(std::move(root));
  }
  top_.Renumber(0);
  Invalidate();
  if (!order.empty() || top_.children_.empty()) {
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i]->index_ = static_cast<int>(i);
    order_ = std::move(order);
    order_valid_ = true;
  }
  for (auto &root : old)
    root->parent_ = nullptr;  // out of the forest
  Notify(false, change);
  return old;
}

}  // namespace toburi

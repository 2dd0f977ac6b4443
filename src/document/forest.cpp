// The forest: structure changes, the lazily rebuilt pre-order, and change reports.
#include "document/forest.h"

#include <algorithm>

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
  return raw;
}

Item *Forest::AppendAll(Item *parent, std::vector<std::unique_ptr<Item>> items) {
  if (items.empty()) return nullptr;
  Item *holder = Holder(parent);
  const int row = holder->ChildCount();
  ForestChange change{ForestChange::Kind::kInsert, parent, row, static_cast<int>(items.size())};
  change.item = items.front().get();
  Item *last = items.back().get();
  Notify(true, change);
  holder->children_.Reserve(static_cast<std::size_t>(holder->ChildCount()) + items.size());
  for (std::unique_ptr<Item> &item : items) {
    item->parent_ = holder;
    holder->children_.Append(std::move(item));
  }
  holder->Renumber(row);
  Invalidate();
  Notify(false, change);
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
  return true;
}

void Forest::Destroy(Item *item) {
  Item *holder = item->parent_;
  int row = item->row_;
  ForestChange change{ForestChange::Kind::kRemove, item->parent(), row, 1};
  change.item = item;
  Notify(true, change);
  std::unique_ptr<Item> owned = holder->children_.Take(row);
  holder->Renumber(row);
  Invalidate();
  Notify(false, change);
  owned.reset();
}

void Forest::DestroyChildren(Item *parent) {
  Item *holder = Holder(parent);
  if (holder->children_.empty()) return;
  ForestChange change{ForestChange::Kind::kRemove, parent, 0, holder->ChildCount()};
  change.item = holder->child(0);
  Notify(true, change);
  std::vector<std::unique_ptr<Item>> owned = holder->children_.TakeAll();
  Invalidate();
  Notify(false, change);
}

void Forest::SetTitle(Item *item, std::string title) {
  ForestChange change{ForestChange::Kind::kTitle, item->parent(), item->row_, 1};
  change.item = item;
  Notify(true, change);
  item->title_ = Title(title);
  Notify(false, change);
}

void Forest::SetBody(Item *item, Body body) {
  ForestChange change{ForestChange::Kind::kBody, item->parent(), item->row_, 1};
  change.item = item;
  Notify(true, change);
  item->body_ = std::move(body);
  Notify(false, change);
}

std::vector<std::unique_ptr<Item>> Forest::ReplaceRoots(std::vector<std::unique_ptr<Item>> roots) {
  return ReplaceRoots(std::move(roots), {});
}

std::vector<std::unique_ptr<Item>> Forest::ReplaceRoots(std::vector<std::unique_ptr<Item>> roots,
                                                        std::vector<Item *> order) {
  ForestChange change{ForestChange::Kind::kReset};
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

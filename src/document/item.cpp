// Items and their subtrees.
#include "document/item.h"

#include <utility>

namespace toburi {

Item::~Item() {
  std::vector<std::unique_ptr<Item>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<Item> item = std::move(pending.back());
    pending.pop_back();
    for (auto &child : item->children_)
      pending.push_back(std::move(child));
    item->children_.clear();
  }
}

Item *Item::PreviousSibling() const {
  if (!parent_ || row_ == 0) return nullptr;
  return parent_->child(row_ - 1);
}

Item *Item::NextSibling() const {
  if (!parent_ || row_ + 1 >= parent_->ChildCount()) return nullptr;
  return parent_->child(row_ + 1);
}

int Item::Level() const {
  int level = 0;
  for (const Item *p = parent(); p; p = p->parent())
    ++level;
  return level;
}

bool Item::IsInSubtreeOf(const Item *ancestor) const {
  for (const Item *p = this; p && !p->is_top_; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

int Item::SubtreeSize() const {
  int count = 0;
  std::vector<const Item *> pending{this};
  while (!pending.empty()) {
    const Item *item = pending.back();
    pending.pop_back();
    ++count;
    for (const auto &child : item->children_)
      pending.push_back(child.get());
  }
  return count;
}

Item *Item::AppendChild(std::unique_ptr<Item> child) {
  child->parent_ = this;
  child->row_ = ChildCount();
  children_.push_back(std::move(child));
  return children_.back().get();
}

void Item::Renumber(std::size_t from) {
  for (std::size_t i = from; i < children_.size(); ++i)
    children_[i]->row_ = static_cast<int>(i);
}

std::unique_ptr<Item> CopyTree(const Item &source) {
  auto top = std::make_unique<Item>(source.title(), source.body());
  std::vector<std::pair<const Item *, Item *>> pending{{&source, top.get()}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    for (int i = 0; i < from->ChildCount(); ++i) {
      const Item *child = from->child(i);
      Item *copy = to->AppendChild(std::make_unique<Item>(child->title(), child->body()));
      pending.emplace_back(child, copy);
    }
  }
  return top;
}

}  // namespace toburi

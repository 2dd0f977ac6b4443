// One item of the outline: a title, a body and ordered children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/body.h"

namespace toburi {

class Forest;

class Item {
 public:
  Item() = default;
  explicit Item(std::string title) : title_(std::move(title)) {}
  Item(std::string title, Body body) : title_(std::move(title)), body_(std::move(body)) {}
  Item(const Item &) = delete;
  Item &operator=(const Item &) = delete;
  // Tears the subtree down without recursion, so that any depth is safe.
  ~Item();

  const std::string &title() const { return title_; }
  const Body &body() const { return body_; }
  // Body edits need no notification: no view shows bodies but the editor pane.
  Body &body() { return body_; }

  // The parent item, or nullptr for a root item (and for an item outside a forest).
  Item *parent() const { return parent_ && !parent_->is_top_ ? parent_ : nullptr; }
  bool IsRoot() const { return parent_ && parent_->is_top_; }
  // Position among the parent's children (among the roots for a root item).
  int row() const { return row_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  Item *child(int i) const { return children_[static_cast<std::size_t>(i)].get(); }
  Item *LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  Item *PreviousSibling() const;
  Item *NextSibling() const;
  // Number of ancestors: 0 for a root item.
  int Level() const;
  // True when this item is ancestor or the same item.
  bool IsInSubtreeOf(const Item *ancestor) const;
  // Number of items in this subtree, this one included.
  int SubtreeSize() const;

  // Building a detached subtree (before it is given to a forest).
  Item *AppendChild(std::unique_ptr<Item> child);
  void SetTitleDetached(std::string title) { title_ = std::move(title); }

 private:
  friend class Forest;

  void Renumber(std::size_t from);

  std::string title_;
  Body body_;
  Item *parent_ = nullptr;  // not owned
  int row_ = 0;
  mutable int index_ = 0;  // absolute index, valid while the forest's order is
  bool is_top_ = false;    // the forest's hidden holder of the roots
  std::vector<std::unique_ptr<Item>> children_;
};

// A deep copy of source and its subtree, sharing nothing with it.
std::unique_ptr<Item> CopyTree(const Item &source);

}  // namespace toburi

// One item of the outline: a title, a body and ordered children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/body.h"
#include "document/item_memory.h"
#include "document/title.h"

namespace toburi {

class Forest;
class Item;

// The children of an item, owned: a 32-bit size and capacity, and an only child kept in place
// of the array (a heading with one subheading is common), since every item of a large outline
// carries one of these and a vector of unique_ptr takes a word more and an allocation each.
class ChildList {
 public:
  ChildList() = default;
  ChildList(const ChildList &) = delete;
  ChildList &operator=(const ChildList &) = delete;
  ~ChildList();

  int size() const { return static_cast<int>(size_); }
  bool empty() const { return size_ == 0; }
  Item *operator[](int i) const { return data()[i]; }
  Item *back() const { return data()[size_ - 1]; }

  void Reserve(std::size_t capacity);
  void Insert(int at, std::unique_ptr<Item> item);
  void Append(std::unique_ptr<Item> item) { Insert(size(), std::move(item)); }
  std::unique_ptr<Item> Take(int at);
  // Every child, in order, out of the list; the list is left empty.
  std::vector<std::unique_ptr<Item>> TakeAll();
  // Hands the children to pending as plain pointers, which now own them; the list is empty.
  void ReleaseInto(std::vector<Item *> &pending);

 private:
  Item *const *data() const { return capacity_ ? many_ : &one_; }
  Item **data() { return capacity_ ? many_ : &one_; }

  union {
    Item *one_ = nullptr;  // the only child while capacity_ is 0
    Item **many_;          // allocated, capacity_ entries
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // 0: no array, at most one child in place
};

class Item {
 public:
  Item() = default;
  explicit Item(std::string_view title) : title_(title) {}
  Item(std::string_view title, Body body) : title_(title), body_(std::move(body)) {}
  Item(const Item &) = delete;
  Item &operator=(const Item &) = delete;
  // Tears the subtree down without recursion, so that any depth is safe.
  ~Item();

  // Items live in slots carved from large blocks (see item_memory.h), each still owned and
  // freed on its own.
  static void *operator new(std::size_t size) { return item_memory::Take(size); }
  static void operator delete(void *item) noexcept { item_memory::Give(item); }

  const Title &title() const { return title_; }
  const Body &body() const { return body_; }
  // For building detached items and tests: a body in a forest is changed through
  // Forest::SetBody, which reports and records the change.
  Body &body() { return body_; }

  // The parent item, or nullptr for a root item (and for an item outside a forest).
  Item *parent() const { return parent_ && !parent_->IsTop() ? parent_ : nullptr; }
  bool IsRoot() const { return parent_ && parent_->IsTop(); }
  // Position among the parent's children (among the roots for a root item).
  int row() const { return row_; }
  int ChildCount() const { return children_.size(); }
  bool HasChildren() const { return !children_.empty(); }
  Item *child(int i) const { return children_[i]; }
  Item *LastChild() const { return children_.empty() ? nullptr : children_.back(); }
  Item *PreviousSibling() const;
  Item *NextSibling() const;
  // Number of ancestors: 0 for a root item.
  int Level() const;
  // True when this item is ancestor or the same item.
  bool IsInSubtreeOf(const Item *ancestor) const;
  // Number of items in this subtree, this one included.
  int SubtreeSize() const;

  // A word the one row index that follows the forest keeps with each item (the navigator's
  // open mark and row count), so that a million rows need no table beside the items. The
  // forest never reads it; an item starts with 0.
  std::uint32_t view_word() const { return view_word_; }
  void set_view_word(std::uint32_t word) { view_word_ = word; }

  // Building a detached subtree (before it is given to a forest).
  Item *AppendChild(std::unique_ptr<Item> child);
  // Appends all of children, in order, in one step (their array made once, to size); children
  // is left empty.
  void AdoptChildren(std::vector<std::unique_ptr<Item>> &children);
  void ReserveChildren(std::size_t count) { children_.Reserve(count); }
  void SetTitleDetached(std::string_view title) { title_ = Title(title); }

 private:
  friend class Forest;

  // The forest's hidden holder of the roots has no row of its own.
  static constexpr int kTopRow = -1;
  bool IsTop() const { return row_ == kTopRow; }
  void Renumber(int from);

  // A large outline holds a million of these: the fields are ordered so that no padding is
  // left between them but the last word's (72 bytes on 64-bit systems).
  Title title_;
  Body body_;
  Item *parent_ = nullptr;  // not owned
  ChildList children_;
  int row_ = 0;
  int subtree_items_ = 1;  // this item and those below it, kept by the forest while in one
  std::uint32_t view_word_ = 0;
};

// A deep copy of source and its subtree, sharing no item with it (the bodies share their
// text, which never changes in place).
std::unique_ptr<Item> CopyTree(const Item &source);

// The item after item in a pre-order walk of its forest, going into item's children only when
// into_children (a walk of the shown rows passes over those of a closed item); level follows
// the step. nullptr after the forest's last item.
const Item *NextInPreOrder(const Item *item, bool into_children, int &level);

}  // namespace toburi

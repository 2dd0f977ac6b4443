// Items and their subtrees.
#include "document/item.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace toburi {

// A large outline holds a million items and bodies: a field more is tens of megabytes.
static_assert(sizeof(void *) != 8 ||
              (sizeof(Item) <= 72 && sizeof(Body) == 16 && sizeof(Title) == 16));

// --- ChildList ----------------------------------------------------------------------------

ChildList::~ChildList() {
  // An Item empties its list in its own destructor first, so this loop finds children only in a
  // list still holding some.
  Item **items = data();
  for (std::uint32_t i = 0; i < size_; ++i)
    delete items[i];
  // capacity_ tells which union member is live: at 0 these bytes hold the only child, not an array
  // to free.
  if (capacity_) std::free(many_);
}

// Never shrinks, and a request for 0 or 1 allocates nothing, since one child fits in place.
void ChildList::Reserve(std::size_t capacity) {
  if (capacity <= 1 || capacity <= capacity_) return;
  if (capacity > UINT32_MAX) throw std::bad_alloc();
  Item **grown;
  if (capacity_) {
    grown = static_cast<Item **>(std::realloc(many_, capacity * sizeof(Item *)));
    if (!grown) throw std::bad_alloc();
  } else {
    grown = static_cast<Item **>(std::malloc(capacity * sizeof(Item *)));
    if (!grown) throw std::bad_alloc();
    // The only child must be copied out before many_ is set, because both share the same storage.
    if (size_) grown[0] = one_;
  }
  many_ = grown;
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void ChildList::Insert(int at, std::unique_ptr<Item> item) {
  // In-place storage counts as room for one, so capacity goes 0, 2, 4, 8 as children are added.
  if (size_ == (capacity_ ? capacity_ : 1u))
    Reserve(capacity_ == 0 ? 2 : std::size_t{capacity_} * 2);
  // Read after Reserve, which may have moved the array.
  Item **items = data();
  const auto pos = static_cast<std::uint32_t>(at);
  std::memmove(items + pos + 1, items + pos, (size_ - pos) * sizeof(Item *));
  items[pos] = item.release();
  ++size_;
}

// at must be a valid position. The array stays allocated, and the rows of later siblings are left
// stale until Renumber.
std::unique_ptr<Item> ChildList::Take(int at) {
  Item **items = data();
  const auto pos = static_cast<std::uint32_t>(at);
  std::unique_ptr<Item> item(items[pos]);
  std::memmove(items + pos, items + pos + 1, (size_ - pos - 1) * sizeof(Item *));
  --size_;
  return item;
}

std::vector<std::unique_ptr<Item>> ChildList::TakeAll() {
  std::vector<std::unique_ptr<Item>> all;
  // Reserved up front so that no allocation can fail halfway, with some children owned by both
  // lists.
  all.reserve(size_);
  Item **items = data();
  for (std::uint32_t i = 0; i < size_; ++i)
    all.emplace_back(items[i]);
  size_ = 0;
  return all;
}

void ChildList::ReleaseInto(std::vector<Item *> &pending) {
  Item **items = data();
  pending.insert(pending.end(), items, items + size_);
  size_ = 0;
}

// --- Item ---------------------------------------------------------------------------------

Item::~Item() {
  std::vector<Item *> pending;
  children_.ReleaseInto(pending);
  while (!pending.empty()) {
    Item *item = pending.back();
    pending.pop_back();
    item->children_.ReleaseInto(pending);
    delete item;  // childless by now: no recursion
  }
}

Item *Item::PreviousSibling() const {
  if (!parent_ || row_ == 0) return nullptr;
  return parent_->child(row_ - 1);
}

// Tests parent_ rather than parent(), which is nullptr for a root, so that roots find their
// siblings too.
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

// level must be that of item on entry. Stepping past the last root leaves it at -1.
const Item *NextInPreOrder(const Item *item, bool into_children, int &level) {
  if (into_children && item->HasChildren()) {
    ++level;
    return item->child(0);
  }
  // Up to the nearest item with a next sibling, and on to that sibling.
  while (item && !item->NextSibling()) {
    item = item->parent();
    --level;
  }
  return item ? item->NextSibling() : nullptr;
}

// The walk stops below the hidden holder, so passing that holder or nullptr as ancestor gives
// false.
bool Item::IsInSubtreeOf(const Item *ancestor) const {
  for (const Item *p = this; p && !p->IsTop(); p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// Counts by visiting, without reading subtree_items_, so it also holds for a detached subtree; the
// cost is linear.
int Item::SubtreeSize() const {
  int count = 0;
  std::vector<const Item *> pending{this};
  while (!pending.empty()) {
    const Item *item = pending.back();
    pending.pop_back();
    ++count;
    for (int i = 0; i < item->ChildCount(); ++i)
      pending.push_back(item->child(i));
  }
  return count;
}

Item *Item::AppendChild(std::unique_ptr<Item> child) {
  Item *raw = child.get();
  raw->parent_ = this;
  // Taken before the append, while the count still equals the new child's row.
  raw->row_ = ChildCount();
  children_.Append(std::move(child));
  return raw;
}

void Item::AdoptChildren(std::vector<std::unique_ptr<Item>> &children) {
  children_.Reserve(static_cast<std::size_t>(ChildCount()) + children.size());
  for (std::unique_ptr<Item> &child : children)
    AppendChild(std::move(child));
  children.clear();
}

// Rows from the point of an insertion or removal on are off by the shift; earlier ones still hold.
void Item::Renumber(int from) {
  for (int i = from; i < children_.size(); ++i)
    children_[i]->row_ = i;
}

std::unique_ptr<Item> CopyTree(const Item &source) {
  auto top = std::make_unique<Item>(source.title(), source.body());
  // Pairs of source and copy whose children are still to be copied. Stack order does not matter,
  // as siblings are appended in order before any is descended into.
  std::vector<std::pair<const Item *, Item *>> pending{{&source, top.get()}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    to->ReserveChildren(static_cast<std::size_t>(from->ChildCount()));
    for (int i = 0; i < from->ChildCount(); ++i) {
      const Item *child = from->child(i);
      Item *copy = to->AppendChild(std::make_unique<Item>(child->title(), child->body()));
      pending.emplace_back(child, copy);
    }
  }
  return top;
}

}  // namespace toburi

// Running sums of a count kept per item (items in a subtree, rows it shows) over the children
// of one parent, so that the position of a child, or the child at a position, costs
// O(log children) even under a parent with a hundred thousand children.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace toburi {

class Item;

// The counts of a sequence, with prefix sums and search in O(log n) (a Fenwick tree).
// Inserting or erasing in the middle rebuilds the sums: O(n), over two flat arrays.
class PrefixSums {
 public:
  PrefixSums() = default;
  explicit PrefixSums(std::vector<int> values);

  int size() const { return static_cast<int>(values_.size()); }
  int Value(int i) const { return values_[static_cast<std::size_t>(i)]; }
  // The sum of the values before position i (0 <= i <= size()).
  int Before(int i) const;
  int Total() const { return Before(size()); }
  void Add(int i, int delta);
  void Insert(int at, const std::vector<int> &values);
  void Erase(int at, int count);
  // The position whose span [Before(i), Before(i) + Value(i)) holds offset, for
  // 0 <= offset < Total(); with the sum before it.
  std::pair<int, int> Find(int offset) const;

 private:
  void Rebuild();

  std::vector<int> values_;
  std::vector<int> tree_;  // tree_[i - 1] sums values (i - (i & -i), i]
};

// The same sums for the children of every parent that has many, made when first asked for and
// kept up to date as told; a parent with few children is summed child by child instead.
// Counts are read through a function of the item; the table never owns an item.
class ChildSumTable {
 public:
  using Count = int (*)(const Item *);
  explicit ChildSumTable(Count count) : count_(count) {}

  // The sum of the counts of parent's children before row.
  int Before(const Item &parent, int row) const;
  int Total(const Item &parent) const { return Before(parent, ChildCountOf(parent)); }
  // The row of parent's child whose span holds offset (0 <= offset < Total(parent)), with the
  // sum of the counts before it.
  std::pair<int, int> Find(const Item &parent, int offset) const;

  // What changed, once the forest holds it. The count of parent's child at row grew by delta:
  void Add(const Item &parent, int row, int delta);
  // count children appeared at row (their counts are read now), or left from row:
  void Inserted(const Item &parent, int row, int count);
  void Erased(const Item &parent, int row, int count);
  // The counts below item (its own children's included) may all have changed, or item is about
  // to leave the forest: the sums kept for item and every item below it are dropped.
  void Forget(const Item &item);
  void Clear() { sums_.clear(); }

 private:
  static int ChildCountOf(const Item &parent);
  // The sums of parent's children, made now if parent has many; nullptr for few.
  PrefixSums *SumsOf(const Item &parent) const;
  PrefixSums *Kept(const Item &parent) const;

  Count count_;
  mutable std::unordered_map<const Item *, PrefixSums> sums_;
};

}  // namespace toburi

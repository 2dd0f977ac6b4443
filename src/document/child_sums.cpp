// Running sums over the children of a parent.
#include "document/child_sums.h"

#include "document/item.h"

namespace toburi {
namespace {

// Up to this many children are summed one by one: a few reads of items near each other cost
// less than a table to keep.
constexpr int kManyChildren = 32;

}  // namespace

// --- PrefixSums ---------------------------------------------------------------------------

PrefixSums::PrefixSums(std::vector<int> values) : values_(std::move(values)) {
  Rebuild();
}

void PrefixSums::Rebuild() {
  const std::size_t n = values_.size();
  tree_.assign(values_.begin(), values_.end());
  for (std::size_t i = 1; i <= n; ++i) {
    // i & (~i + 1) is the lowest set bit of i, so up is the next entry whose range takes in this
    // one. Going upwards, each sum is complete before it is passed on. Values 3, 1, 4, 2 become 3,
    // 4, 4, 10.
    const std::size_t up = i + (i & (~i + 1));
    if (up <= n) tree_[up - 1] += tree_[i - 1];
  }
}

int PrefixSums::Before(int i) const {
  int sum = 0;
  // Clearing the lowest set bit jumps to the range that ends where this one starts. For 3, 1, 4,
  // 2, Before(3) adds tree_[2] = 4 and tree_[1] = 4, giving 8.
  for (auto k = static_cast<std::size_t>(i); k > 0; k &= k - 1)
    sum += tree_[k - 1];
  return sum;
}

void PrefixSums::Add(int i, int delta) {
  values_[static_cast<std::size_t>(i)] += delta;
  for (auto k = static_cast<std::size_t>(i) + 1; k <= tree_.size(); k += k & (~k + 1))
    tree_[k - 1] += delta;
}

void PrefixSums::Insert(int at, const std::vector<int> &values) {
  values_.insert(values_.begin() + at, values.begin(), values.end());
  // Positions after the insertion shift, so the tree's ranges cover other values and can't be
  // patched.
  Rebuild();
}

void PrefixSums::Erase(int at, int count) {
  values_.erase(values_.begin() + at, values_.begin() + at + count);
  Rebuild();
}

std::pair<int, int> PrefixSums::Find(int offset) const {
  // The largest k with Before(k) <= offset: position k holds offset.
  std::size_t k = 0;
  int before = 0;
  std::size_t step = 1;
  while (step * 2 <= tree_.size())
    step *= 2;
  // Binary descent, which relies on counts not being negative. For 3, 1, 4, 2 and offset 5, step 4
  // fails (10 > 5), step 2 is taken (before = 4), step 1 fails (8 > 5), giving {2, 4}.
  for (; step > 0; step /= 2) {
    const std::size_t next = k + step;
    if (next <= tree_.size() && before + tree_[next - 1] <= offset) {
      k = next;
      before += tree_[next - 1];
    }
  }
  // Positions whose value is 0 hold no offset: step over them.
  while (k < values_.size() && values_[k] == 0)
    ++k;
  return {static_cast<int>(k), before};
}

// --- ChildSumTable ------------------------------------------------------------------------

int ChildSumTable::ChildCountOf(const Item &parent) {
  return parent.ChildCount();
}

PrefixSums *ChildSumTable::Kept(const Item &parent) const {
  auto it = sums_.find(&parent);
  return it == sums_.end() ? nullptr : &it->second;
}

PrefixSums *ChildSumTable::SumsOf(const Item &parent) const {
  if (PrefixSums *kept = Kept(parent)) return kept;
  const int n = parent.ChildCount();
  if (n <= kManyChildren) return nullptr;
  std::vector<int> values(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    values[static_cast<std::size_t>(i)] = count_(parent.child(i));
  // The pointer stays good while other parents are added, since unordered_map doesn't move its
  // elements on a rehash; erasing this entry ends it.
  return &sums_.emplace(&parent, PrefixSums(std::move(values))).first->second;
}

int ChildSumTable::Before(const Item &parent, int row) const {
  if (const PrefixSums *sums = SumsOf(parent)) return sums->Before(row);
  int sum = 0;
  for (int i = 0; i < row; ++i)
    sum += count_(parent.child(i));
  return sum;
}

std::pair<int, int> ChildSumTable::Find(const Item &parent, int offset) const {
  if (const PrefixSums *sums = SumsOf(parent)) return sums->Find(offset);
  int before = 0;
  const int n = parent.ChildCount();
  for (int i = 0; i < n; ++i) {
    const int count = count_(parent.child(i));
    // The strict comparison passes over children that count 0: with counts 2, 0, 3, offset 2 gives
    // {2, 2}.
    if (offset < before + count) return {i, before};
    before += count;
  }
  return {n, before};
}

void ChildSumTable::Add(const Item &parent, int row, int delta) {
  // Without a kept table nothing is lost: the next query reads the current counts.
  if (PrefixSums *sums = Kept(parent)) sums->Add(row, delta);
}

void ChildSumTable::Inserted(const Item &parent, int row, int count) {
  PrefixSums *sums = Kept(parent);
  if (!sums) return;
  std::vector<int> values(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    values[static_cast<std::size_t>(i)] = count_(parent.child(row + i));
  sums->Insert(row, values);
}

void ChildSumTable::Erased(const Item &parent, int row, int count) {
  PrefixSums *sums = Kept(parent);
  if (!sums) return;
  // The child count is the one after the removal. Tables are made above 32 children but dropped
  // only at 16 or fewer, so a parent hovering around 32 doesn't rebuild its table over and over.
  if (parent.ChildCount() <= kManyChildren / 2)
    sums_.erase(&parent);  // few again: summed child by child
  else
    sums->Erase(row, count);
}

void ChildSumTable::Forget(const Item &item) {
  if (sums_.empty()) return;
  for (auto it = sums_.begin(); it != sums_.end();) {
    // This reads the kept parents themselves, so call it while they still exist and are still
    // linked to item.
    if (it->first->IsInSubtreeOf(&item))
      it = sums_.erase(it);
    else
      ++it;
  }
}

}  // namespace toburi

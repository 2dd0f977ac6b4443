// The jump history.
#include "mainwindow/jump_history.h"

#include <algorithm>

namespace toburi {

// Keeps item pointers valid by observing the forest from construction to destruction. A removal is
// handled in two steps: AboutToChange drops the entries and sets dropped_, and Changed then
// notifies once; Add and Clear notify directly.
JumpHistory::JumpHistory(Forest &forest) : forest_(forest) {
  forest_.AddObserver(this);
}

JumpHistory::~JumpHistory() {
  forest_.RemoveObserver(this);
}

void JumpHistory::Add(Item *item) {
  if (!item) return;
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  // The earlier entry of the item is already gone, so only a new item can push out the oldest:
  // five entries shrink to four before the insert.
  if (items_.size() >= static_cast<std::size_t>(kJumpHistoryMax))
    items_.resize(static_cast<std::size_t>(kJumpHistoryMax) - 1);
  items_.insert(items_.begin(), item);
  Notify();
}

void JumpHistory::Clear() {
  items_.clear();
  Notify();
}

void JumpHistory::AboutToChange(const ForestChange &change) {
  using Kind = ForestChange::Kind;
  if (items_.empty()) return;
  if (change.kind == Kind::kReset) {
    items_.clear();
    dropped_ = true;
    return;
  }
  if (change.kind != Kind::kRemove) return;
  std::size_t before = items_.size();
  for (int r = change.row; r < change.row + change.count; ++r) {
    // The rows are still in place at this point, so ChildAt finds each departing item, and entries
    // anywhere below it go too.
    const Item *gone = forest_.ChildAt(change.parent, r);
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const Item *i) { return i->IsInSubtreeOf(gone); }),
                 items_.end());
  }
  dropped_ = dropped_ || items_.size() != before;
}

void JumpHistory::Changed(const ForestChange &) {
  // Told once the removal is over, so the menu is rebuilt on a forest that is whole again.
  if (!dropped_) return;
  dropped_ = false;
  Notify();
}

}  // namespace toburi

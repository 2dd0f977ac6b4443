// The jump history: the items most recently left after their body was edited, newest first.
// It follows the forest, so it never holds an item that has left it.
#pragma once

#include <functional>
#include <vector>

#include "document/forest.h"

namespace toburi {

inline constexpr int kJumpHistoryMax = 5;  // JumpHistoryMax

class JumpHistory : private ForestObserver {
 public:
  explicit JumpHistory(Forest &forest);  // forest not owned; must outlive the history
  ~JumpHistory() override;
  JumpHistory(const JumpHistory &) = delete;
  JumpHistory &operator=(const JumpHistory &) = delete;

  // Puts item at the front, dropping an earlier entry of it and entries beyond the limit.
  // Special folders are the caller's to keep out.
  void Add(Item *item);
  void Clear();
  const std::vector<Item *> &items() const { return items_; }

  // Called after every change of the entries (to rebuild the jump menu).
  void SetOnChanged(std::function<void()> f) { on_changed_ = std::move(f); }

 private:
  void AboutToChange(const ForestChange &change) override;
  void Changed(const ForestChange &change) override;
  void Notify() {
    if (on_changed_) on_changed_();
  }

  Forest &forest_;
  std::vector<Item *> items_;  // not owned
  bool dropped_ = false;       // entries left with a removal that is under way
  std::function<void()> on_changed_;
};

}  // namespace toburi

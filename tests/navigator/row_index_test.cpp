// The navigator's rows against a plain walk of the forest, through random changes of every kind,
// openings and closings, expansions in steps and replacements of the whole forest.
#include "navigator/row_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace toburi {
namespace {

// What the rows must be: the open marks kept by the rules alone (as Qt's tree keeps them: a
// mark outlives the children), and the rows walked from them.
class Reference {
 public:
  std::set<const Item *> open;  // marks

  bool IsOpen(const Item *item) const { return open.count(item) && item->HasChildren(); }
  void Expand(const Item *item) {
    if (item->HasChildren()) open.insert(item);
  }
  void ExpandSubtree(const Item *item, bool leaves_too = false) {
    WalkSubtree(item, [this, item, leaves_too](const Item *at, int) {
      if (leaves_too && at != item) open.insert(at);
      Expand(at);
    });
  }
  void CollapseSubtree(const Item *item) {
    if (!IsOpen(item)) return;
    open.erase(item);
    for (int i = 0; i < item->ChildCount(); ++i)
      CollapseSubtree(item->child(i));
  }
  void Forget(const Item *item) {
    WalkSubtree(item, [this](const Item *at, int) { open.erase(at); });
  }
  std::vector<const Item *> Rows(const Forest &forest) const {
    std::vector<const Item *> rows;
    std::vector<const Item *> pending;
    for (int i = forest.RootCount() - 1; i >= 0; --i)
      pending.push_back(forest.root(i));
    while (!pending.empty()) {
      const Item *item = pending.back();
      pending.pop_back();
      rows.push_back(item);
      if (IsOpen(item))
        for (int i = item->ChildCount() - 1; i >= 0; --i)
          pending.push_back(item->child(i));
    }
    return rows;
  }
};

class EndRecorder : public RowIndex::Listener {
 public:
  void ExpansionEnded(Item *, bool complete) override { ends.push_back(complete); }
  std::vector<bool> ends;
};

class RowIndexWalk {
 public:
  RowIndexWalk() : index_(forest_) {
    index_.SetListener(&ends_);
    forest_.ReplaceRoots(MakeRoots(40));
  }

  void Run(int steps) {
    for (int step = 0; step < steps; ++step) {
      RandomStep();
      ASSERT_NO_FATAL_FAILURE(Check()) << "step " << step << ", action " << action_;
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  Item *AnyItem() { return forest_.ItemAt(Pick(forest_.ItemCount())); }
  // Mostly the first root, which holds the parent with many children.
  Item *Target() {
    Item *first = forest_.root(0);
    return Pick(4) == 0 && first->HasChildren() ? first->child(0) : AnyItem();
  }

  std::unique_ptr<Item> MakeSubtree(int size) {
    auto top = std::make_unique<Item>("t" + std::to_string(serial_++));
    std::vector<Item *> made{top.get()};
    for (int i = 1; i < size; ++i)
      made.push_back(made[static_cast<std::size_t>(Pick(i))]->AppendChild(
          std::make_unique<Item>("t" + std::to_string(serial_++))));
    return top;
  }
  // Four roots; the first holds one item with many children, each with a few of its own, and a
  // small one after it.
  std::vector<std::unique_ptr<Item>> MakeRoots(int many) {
    std::vector<std::unique_ptr<Item>> roots;
    for (int r = 0; r < 4; ++r)
      roots.push_back(std::make_unique<Item>("root" + std::to_string(r)));
    Item *big = roots[0]->AppendChild(std::make_unique<Item>("big"));
    for (int i = 0; i < many; ++i)
      big->AppendChild(MakeSubtree(1 + Pick(5)));
    roots[0]->AppendChild(MakeSubtree(2));
    roots[1]->AppendChild(MakeSubtree(6));
    return roots;
  }

  // An expansion under way ends as the index must end it before a change: completed, given up
  // as complete (every child of its root removed) or as not (the forest replaced).
  enum class End { kCompleted, kNothingLeft, kReplaced };
  void BeforeChange(End end) {
    if (!index_.Expanding()) return;
    if (end == End::kCompleted) ref_.ExpandSubtree(index_.ExpansionRoot());
    expected_ends_.push_back(end != End::kReplaced);
  }

  void RandomStep() {
    const int action = Pick(16);
    action_ = action;
    Item *target = Target();
    if (action < 3) {  // a small subtree in
      BeforeChange(End::kCompleted);
      forest_.Insert(target, Pick(target->ChildCount() + 1), MakeSubtree(1 + Pick(4)));
    } else if (action < 5) {  // a move, inside the forest, between roots or to be a root
      Item *moved = AnyItem();
      if (Pick(30) == 0) target = nullptr;
      // Outdents and their like: to a place beside an ancestor, above it or below.
      if (Pick(3) == 0 && moved->parent() && moved->parent()->parent())
        target = moved->parent()->parent();
      if (moved->IsRoot() || (target && target->IsInSubtreeOf(moved))) return;
      const Item *from = moved->parent();
      const int row = Pick(forest_.ChildCount(target) + (from == target ? 0 : 1));
      if (from == target && row == moved->row()) return;  // no change, and no report
      BeforeChange(End::kCompleted);
      forest_.Move(moved, target, row);
    } else if (action < 7) {  // a removal, now and then of the parent with many children
      Item *gone = Pick(12) == 0 ? Target() : AnyItem();
      if (gone->IsRoot()) return;
      Item *parent = gone->parent();
      const bool last = parent == index_.ExpansionRoot() && parent->ChildCount() == 1;
      BeforeChange(last ? End::kNothingLeft : End::kCompleted);
      ref_.Forget(gone);
      forest_.Destroy(gone);
    } else if (action == 7) {  // now and then, every child at once
      if (Pick(4) != 0 || !target->HasChildren()) return;
      BeforeChange(target == index_.ExpansionRoot() ? End::kNothingLeft : End::kCompleted);
      for (int i = 0; i < target->ChildCount(); ++i)
        ref_.Forget(target->child(i));
      forest_.DestroyChildren(target);
    } else if (action == 8) {  // titles and bodies change no row, and leave an expansion going
      if (Pick(2))
        forest_.SetTitle(target, "renamed");
      else
        forest_.SetBody(target, Body());
    } else if (action < 12) {  // opening and closing, one level or all below
      Settle(target);
      switch (action) {
        case 9:
          index_.Expand(target), ref_.Expand(target);
          break;
        case 10:
          index_.Collapse(target), ref_.open.erase(target);
          break;
        default:
          if (Pick(2)) {
            const bool leaves = Pick(2);
            index_.ExpandSubtree(target, leaves), ref_.ExpandSubtree(target, leaves);
          } else {
            index_.CollapseSubtree(target), ref_.CollapseSubtree(target);
          }
      }
    } else if (action < 15) {  // an expansion in steps, taken on a little
      if (!index_.Expanding() && !index_.IsExpanded(target)) index_.BeginExpansion(target);
      Item *root = index_.ExpansionRoot();
      if (root && index_.StepExpansion(Pick(6))) ref_.ExpandSubtree(root);
    } else if (Pick(6) == 0) {  // a new forest
      BeforeChange(End::kReplaced);
      ref_.open.clear();
      forest_.ReplaceRoots(MakeRoots(Pick(2) ? 60 : 3));
    }
  }

  // Opening or closing an item in the line of an expansion's root completes it first.
  void Settle(const Item *item) {
    const Item *root = index_.ExpansionRoot();
    if (!root || !(item->IsInSubtreeOf(root) || root->IsInSubtreeOf(item))) return;
    ref_.ExpandSubtree(root);
    expected_ends_.push_back(true);
  }

  void Check() {
    const std::vector<const Item *> rows = ref_.Rows(forest_);
    ASSERT_EQ(index_.RowCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const Item *item = rows[static_cast<std::size_t>(i)];
      ASSERT_EQ(index_.ItemAt(i), item) << "row " << i;
      ASSERT_EQ(index_.RowOf(item), i) << "row " << i;
      ASSERT_EQ(index_.NextRow(item),
                i + 1 < static_cast<int>(rows.size()) ? rows[i + 1] : nullptr);
      ASSERT_EQ(index_.PreviousRow(item), i > 0 ? rows[i - 1] : nullptr);
    }
    EXPECT_EQ(index_.ItemAt(static_cast<int>(rows.size())), nullptr);
    // Every item's mark, and the row of every item not shown; the marks below an expansion
    // under way are its own business until it ends.
    const Item *walking = index_.ExpansionRoot();
    for (int r = 0; r < forest_.RootCount(); ++r)
      WalkSubtree(forest_.root(r), [&](const Item *item, int) {
        const bool below_walk = walking && item != walking && item->IsInSubtreeOf(walking);
        if (!below_walk) {
          ASSERT_EQ(index_.IsExpanded(item), ref_.IsOpen(item));
        }
        if (!index_.IsShown(item)) {
          ASSERT_EQ(index_.RowOf(item), -1);
        }
      });
    ASSERT_EQ(ends_.ends, expected_ends_);
  }

  std::mt19937 rng_{2024};
  int action_ = 0;
  int serial_ = 0;
  Forest forest_;
  RowIndex index_;
  Reference ref_;
  EndRecorder ends_;
  std::vector<bool> expected_ends_;
};

TEST(RowIndex, AgreesWithAPlainWalkThroughRandomChanges) {
  RowIndexWalk walk;
  walk.Run(20000);
}

}  // namespace
}  // namespace toburi

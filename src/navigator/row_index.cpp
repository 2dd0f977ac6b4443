// The navigator's rows, kept through every change of the forest.
#include "navigator/row_index.h"

#include <cstdint>
#include <utility>

namespace toburi {
namespace {

// An item's view word: the open mark, and the rows the item takes when shown, less one (so
// that a new item's 0 says closed, one row).
constexpr std::uint32_t kOpenBit = 1u << 31;

}  // namespace

RowIndex::RowIndex(Forest &forest) : forest_(forest), sums_(&RowIndex::RowsOf) {
  for (int i = 0; i < forest_.RootCount(); ++i)
    ClearSubtree(forest_.root(i));
  rows_ = forest_.RootCount();
  forest_.AddObserver(this);
}

RowIndex::~RowIndex() {
  forest_.RemoveObserver(this);
}

// --- Words --------------------------------------------------------------------------------

int RowIndex::RowsOf(const Item *item) {
  return static_cast<int>(item->view_word() & ~kOpenBit) + 1;
}

bool RowIndex::Marked(const Item *item) {
  return item->view_word() & kOpenBit;
}

bool RowIndex::IsExpanded(const Item *item) const {
  return item && Marked(item) && item->HasChildren();
}

void RowIndex::SetWord(Item *item, bool open, int rows) {
  const std::uint32_t word = (open ? kOpenBit : 0) | static_cast<std::uint32_t>(rows - 1);
  if (item->view_word() != word) item->set_view_word(word);
}

void RowIndex::ClearSubtree(Item *item) {
  WalkSubtree(item, [](const Item *at, int) {
    if (at->view_word() != 0) const_cast<Item *>(at)->set_view_word(0);
  });
}

// --- Finding rows -------------------------------------------------------------------------

Item *RowIndex::ItemAt(int row) const {
  if (row < 0 || row >= rows_) return nullptr;
  Item *item = nullptr;
  for (int i = 0; i < forest_.RootCount(); ++i) {
    item = forest_.root(i);
    const int rows = RowsOf(item);
    if (row < rows) break;
    row -= rows;
  }
  while (row > 0) {
    --row;  // the open item's own row; then those of its children
    auto [child, before] = sums_.Find(*item, row);
    item = item->child(child);
    row -= before;
  }
  return item;
}

bool RowIndex::IsShown(const Item *item) const {
  if (!item) return false;
  for (const Item *p = item->parent(); p; p = p->parent())
    if (!IsExpanded(p)) return false;
  return true;
}

int RowIndex::RowOf(const Item *item) const {
  // Shown first: the sums of an item below a closed one may be under way.
  if (!IsShown(item)) return -1;
  int row = 0;
  const Item *at = item;
  for (; at->parent(); at = at->parent())
    row += 1 + sums_.Before(*at->parent(), at->row());
  if (forest_.root(at->row()) != at) return -1;
  for (int i = 0; i < at->row(); ++i)
    row += RowsOf(forest_.root(i));
  return row;
}

Item *RowIndex::NextRow(const Item *item) const {
  if (!item) return nullptr;
  if (IsExpanded(item)) return item->child(0);
  for (const Item *at = item; at; at = at->parent())
    if (Item *next = at->NextSibling()) return next;  // a root's is the next root
  return nullptr;
}

Item *RowIndex::PreviousRow(const Item *item) const {
  if (!item) return nullptr;
  Item *before = item->PreviousSibling();
  if (!before) return item->parent();
  while (IsExpanded(before))
    before = before->LastChild();
  return before;
}

// --- Opening and closing ------------------------------------------------------------------

void RowIndex::Propagate(Item *item, int delta) {
  for (Item *at = item; delta != 0;) {
    Item *parent = at->parent();
    if (!parent) {
      rows_ += delta;
      return;
    }
    sums_.Add(*parent, at->row(), delta);
    if (!Marked(parent)) return;
    SetWord(parent, true, RowsOf(parent) + delta);
    at = parent;
  }
}

void RowIndex::ChildrenGrew(Item *parent, int delta) {
  if (!parent) {
    rows_ += delta;
  } else if (Marked(parent)) {
    SetWord(parent, true, RowsOf(parent) + delta);
    Propagate(parent, delta);
  }
}

void RowIndex::Expand(Item *item) {
  SettleExpansionFor(item);
  if (!item || IsExpanded(item) || !item->HasChildren()) return;
  const int below = sums_.Total(*item);
  SetWord(item, true, 1 + below);
  Propagate(item, below);
}

void RowIndex::Collapse(Item *item) {
  SettleExpansionFor(item);
  if (!item || !Marked(item)) return;
  const int below = RowsOf(item) - 1;
  SetWord(item, false, 1);
  Propagate(item, -below);
}

void RowIndex::CollapseSubtree(Item *item) {
  SettleExpansionFor(item);
  if (!IsExpanded(item)) return;
  const int below = RowsOf(item) - 1;
  // The sums below change with the rows: made afresh when next asked for.
  sums_.Forget(*item);
  std::vector<Item *> open{item};
  while (!open.empty()) {
    Item *at = open.back();
    open.pop_back();
    SetWord(at, false, 1);
    // Backwards, so that the walk goes through the items in their order (as they lie in memory).
    for (int i = at->ChildCount() - 1; i >= 0; --i)
      if (IsExpanded(at->child(i))) open.push_back(at->child(i));
  }
  Propagate(item, -below);
}

void RowIndex::ExpandSubtree(Item *item, bool mark_leaves) {
  SettleExpansionFor(item);
  if (!item) return;
  sums_.Forget(*item);
  std::vector<Frame> walk{{item, 0, 1}};
  Walk(walk, forest_.ItemCount(), mark_leaves);
}

// --- Expanding in steps -------------------------------------------------------------------

void RowIndex::BeginExpansion(Item *item) {
  if (Expanding()) EndExpansion(/*complete=*/true);  // one at a time
  if (!item) return;
  // Every count below item changes: the sums kept there are made afresh when next asked for.
  sums_.Forget(*item);
  pending_.push_back({item, 0, 1});
}

bool RowIndex::StepExpansion(int items) {
  return Walk(pending_, items, /*mark_leaves=*/false);
}

bool RowIndex::Opens(const Item *item, bool mark_leaves) {
  // A childless item keeps the mark it has.
  return item->HasChildren() || mark_leaves || Marked(item);
}

bool RowIndex::Walk(std::vector<Frame> &walk, int items, bool mark_leaves) {
  // Post-order: an item's rows are known, and written, once its last child is done; until the
  // root opens none of them is shown.
  while (!walk.empty()) {
    Frame &top = walk.back();
    if (top.next < top.item->ChildCount()) {
      if (items-- <= 0) return false;
      walk.push_back({top.item->child(top.next++), 0, 1});
      continue;
    }
    const Frame done = walk.back();
    walk.pop_back();
    if (walk.empty()) {
      // The root opens: its ancestors take its new rows.
      const int delta = done.rows - RowsOf(done.item);
      SetWord(done.item, Opens(done.item, /*mark_leaves=*/false), done.rows);
      Propagate(done.item, delta);
      return true;
    }
    SetWord(done.item, Opens(done.item, mark_leaves), done.rows);
    walk.back().rows += done.rows;
  }
  return true;
}

void RowIndex::CompleteExpansion() {
  if (!Expanding()) return;
  StepExpansion(forest_.ItemCount());
}

void RowIndex::SettleExpansionFor(const Item *item) {
  Item *root = ExpansionRoot();
  if (root && item && (item->IsInSubtreeOf(root) || root->IsInSubtreeOf(item)))
    EndExpansion(/*complete=*/true);
}

void RowIndex::EndExpansion(bool complete) {
  Item *root = ExpansionRoot();
  if (complete)
    CompleteExpansion();
  else
    pending_.clear();
  TellEnded(root, complete);
}

void RowIndex::TellEnded(Item *root, bool complete) {
  if (listener_) listener_->ExpansionEnded(root, complete);
}

// --- Following the forest -----------------------------------------------------------------

void RowIndex::AboutToChange(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  // A title or a body changes no row, and leaves an expansion going.
  const bool rows_change = c.kind != Kind::kTitle && c.kind != Kind::kBody;
  if (Expanding() && rows_change) {
    Item *root = ExpansionRoot();
    if (c.kind == Kind::kReset) {
      EndExpansion(/*complete=*/false);
    } else if (c.kind == Kind::kRemove && c.parent == root && c.row == 0 &&
               c.count == root->ChildCount()) {
      pending_.clear();  // nothing will be left to open
      TellEnded(root, /*complete=*/true);
    } else {
      EndExpansion(/*complete=*/true);
    }
  }
  if (c.kind == Kind::kRemove) {
    removed_rows_ = 0;
    for (int i = 0; i < c.count; ++i)
      removed_rows_ += RowsOf(forest_.ChildAt(c.parent, c.row + i));
    // The sums kept below the items leaving go with them.
    if (!c.parent)
      sums_.Clear();
    else if (c.count == c.parent->ChildCount())
      sums_.Forget(*c.parent);
    else
      for (int i = 0; i < c.count; ++i)
        sums_.Forget(*c.parent->child(c.row + i));
  } else if (c.kind == Kind::kReset) {
    sums_.Clear();
  }
}

void RowIndex::Changed(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  switch (c.kind) {
    case Kind::kInsert:
      // New items come closed (a subtree that was in a forest before brings its old marks).
      for (int i = 0; i < c.count; ++i)
        ClearSubtree(forest_.ChildAt(c.parent, c.row + i));
      if (c.parent) sums_.Inserted(*c.parent, c.row, c.count);
      ChildrenGrew(c.parent, c.count);
      break;
    case Kind::kRemove:
      if (c.parent) sums_.Erased(*c.parent, c.row, c.count);
      ChildrenGrew(c.parent, -removed_rows_);
      break;
    case Kind::kMove: {
      // The forest has moved the item already: the sums take both ends first, so that the
      // rows of the items above them are those the sums count by.
      Item *item = c.item;
      Item *to = item->parent();
      const int rows = RowsOf(item);
      if (c.parent) sums_.Erased(*c.parent, c.row, 1);
      if (to) sums_.Inserted(*to, item->row(), 1);
      ChildrenGrew(c.parent, -rows);
      ChildrenGrew(to, rows);
      break;
    }
    case Kind::kReset:
      // In the forest's order, which a reader hands over with the items: one pass in memory
      // order.
      for (Item *item : forest_.Order())
        if (item->view_word() != 0) item->set_view_word(0);
      rows_ = forest_.RootCount();
      break;
    case Kind::kTitle:
    case Kind::kBody:
      break;
  }
}

}  // namespace toburi

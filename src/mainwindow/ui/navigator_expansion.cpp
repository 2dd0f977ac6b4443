// The navigator tree: expanding a whole subtree, at once or in slices between turns of the
// event loop.
//
// Qt's tree keeps one mark per open row (a tracked model index) and lays out the rows it shows
// in one pass; opening a shown row lays out its new rows in place, moving every row below them,
// which for a main title of a hundred thousand children is quadratic. So a large subtree is
// opened the only way that stays linear: every row below the closed root is marked open first,
// unseen and in slices, and then the root opens and the tree lays its rows out in one pass.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "mainwindow/ui/navigator_tree.h"

namespace toburi {
namespace {

// Marking takes about a microsecond a row: a slice of 12 ms leaves the window answering.
constexpr int kSliceMs = 12;

bool IsBelow(QModelIndex index, const QModelIndex &ancestor) {
  for (index = index.parent(); index.isValid(); index = index.parent())
    if (index == ancestor) return true;
  return false;
}

}  // namespace

bool NavigatorTree::MarkOpenRows(int budget_ms) {
  QElapsedTimer clock;
  clock.start();
  QAbstractItemModel *m = model();
  // With a layout to come, expand() only records the mark; the tree lays out nothing until
  // then, and the rows under a closed root stay unseen.
  scheduleDelayedItemsLayout();
  const QSignalBlocker quiet(this);  // no expanded() for every row
  std::vector<std::pair<QModelIndex, int>> &pending = expansion_.pending;
  int steps = 0;
  while (!pending.empty()) {
    const QModelIndex parent = pending.back().first;
    const int row = pending.back().second++;
    if (row >= m->rowCount(parent)) {
      pending.pop_back();
      continue;
    }
    const QModelIndex child = m->index(row, 0, parent);
    if (m->hasChildren(child)) {
      expand(child);
      pending.emplace_back(child, 0);
    }
    if (budget_ms >= 0 && (++steps & 255) == 0 && clock.elapsed() >= budget_ms) return false;
  }
  return true;
}

void NavigatorTree::ExpandSubtree(const QModelIndex &index) {
  FinishExpansion();
  if (!index.isValid()) return;
  // Not expandRecursively(): it marks every childless row as well, a tracked index each.
  expansion_.pending = {{index, 0}};
  MarkOpenRows(-1);
  expand(index);  // recorded only: the layout follows once
}

void NavigatorTree::CollapseSubtree(const QModelIndex &index) {
  FinishExpansion();
  if (!index.isValid()) return;
  // Closing shown rows one by one would move every row below each of them; with a layout to
  // come, collapse() only drops the mark. Only open rows are walked: a closed one's rows keep
  // their marks, as they do when it is closed by hand.
  scheduleDelayedItemsLayout();
  const QSignalBlocker quiet(this);  // no collapsed() for every row
  QAbstractItemModel *m = model();
  std::vector<QModelIndex> pending{index};
  while (!pending.empty()) {
    const QModelIndex open = pending.back();
    pending.pop_back();
    if (!isExpanded(open)) continue;
    collapse(open);
    for (int row = m->rowCount(open) - 1; row >= 0; --row)
      pending.push_back(m->index(row, 0, open));
  }
}

void NavigatorTree::ExpandSubtreeInSlices(const QModelIndex &index) {
  if (expansion_.running && expansion_.root == index) return;  // under way already
  FinishExpansion();
  if (!index.isValid() || isExpanded(index)) {
    ExpandSubtree(index);
    emit expansionFinished(/*complete=*/true);
    return;
  }
  expansion_.running = true;
  expansion_.root = index;
  expansion_.pending = {{index, 0}};
  // Any change to the rows completes the expansion before it happens (the marks then stand
  // for the rows as they were, and the change's own layout shows them); a reset drops it, and
  // so does the removal of every row under the root (a new document), which leaves nothing
  // to open.
  QAbstractItemModel *m = model();
  auto complete = [this] { CompleteExpansion(/*lay_out=*/false); };
  auto removing = [this, m](const QModelIndex &parent, int first, int last) {
    if (expansion_.root == parent && first == 0 && last == m->rowCount(parent) - 1) {
      StopExpansion();
      emit expansionFinished(/*complete=*/true);
    } else {
      CompleteExpansion(/*lay_out=*/false);
    }
  };
  expansion_.guards = {
      connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, complete),
      connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, removing),
      connect(m, &QAbstractItemModel::rowsAboutToBeMoved, this, complete),
      connect(m, &QAbstractItemModel::layoutAboutToBeChanged, this, complete),
      connect(m, &QAbstractItemModel::modelAboutToBeReset, this,
              [this] {
                StopExpansion();
                emit expansionFinished(/*complete=*/false);
              }),
  };
  ExpansionSlice();
}

void NavigatorTree::ExpansionSlice() {
  if (!expansion_.running) return;
  if (MarkOpenRows(kSliceMs))
    CompleteExpansion(/*lay_out=*/true);
  else
    QTimer::singleShot(0, this, &NavigatorTree::ExpansionSlice);
}

void NavigatorTree::FinishExpansion() {
  if (expansion_.running) CompleteExpansion(/*lay_out=*/true);
}

void NavigatorTree::CompleteExpansion(bool lay_out) {
  MarkOpenRows(-1);
  const QModelIndex root = expansion_.root;
  StopExpansion();
  if (root.isValid()) {
    expand(root);  // recorded only (a layout is due): the one layout comes now or with the change
    if (lay_out) executeDelayedItemsLayout();
  }
  emit expansionFinished(/*complete=*/true);
}

void NavigatorTree::StopExpansion() {
  for (const QMetaObject::Connection &guard : expansion_.guards)
    disconnect(guard);
  expansion_ = Expansion();
}

bool NavigatorTree::OpensExpansionRoot(const QPoint &pos) const {
  // On the root's row, left of its icon: its expand button.
  const QModelIndex root = expansion_.root;
  return expansion_.running && root == indexAt(pos) && pos.x() < visualRect(root).left();
}

bool NavigatorTree::OpensExpansionRoot(const QKeyEvent *event) const {
  if (!expansion_.running || expansion_.root != currentIndex()) return false;
  const int key = event->key();
  const bool ijkl_right = ijkl_ && !title_editing_ && key == Qt::Key_L &&
                          (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return key == Qt::Key_Right || key == Qt::Key_Plus || key == Qt::Key_Asterisk || ijkl_right;
}

void NavigatorTree::scrollTo(const QModelIndex &index, ScrollHint hint) {
  // Showing a row below the root opens it.
  if (expansion_.running && IsBelow(index, expansion_.root)) FinishExpansion();
  QTreeView::scrollTo(index, hint);
}

void NavigatorTree::mouseReleaseEvent(QMouseEvent *e) {
  if (expansion_.swallow_release) {
    expansion_.swallow_release = false;
    e->accept();
    return;
  }
  QTreeView::mouseReleaseEvent(e);
}

void NavigatorTree::mouseDoubleClickEvent(QMouseEvent *e) {
  if (expansion_.running && expansion_.root == indexAt(e->position().toPoint())) {
    FinishExpansion();  // a double click opens it: it is open now
    e->accept();
    return;
  }
  QTreeView::mouseDoubleClickEvent(e);
}

}  // namespace toburi

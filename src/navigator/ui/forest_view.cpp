// The forest view: rows and their places on the screen, scrolling, opening and closing,
// selection.
#include "navigator/ui/forest_view.h"

#include <QAccessible>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "navigator/ui/forest_view_accessible.h"

namespace toburi {
namespace {

// One slice of an expansion in steps takes at most this long, and this many items (about a
// millisecond's): the window answers, and paints, between slices.
constexpr int kSliceMs = 8;
constexpr int kSliceItems = 1 << 16;
// How long the next slice waits for a paint of the view, at most.
constexpr int kPaintFirstMs = 50;
// Items opened between two looks at the clock.
constexpr int kItemsPerLook = 4096;

}  // namespace

ForestView::ForestView(Forest &forest, QWidget *parent)
    : QAbstractItemView(parent),
      rows_(std::make_unique<RowIndex>(forest)),
      model_(std::make_unique<ForestModel>(forest)) {
  rows_->SetListener(this);
  ForestViewAccessible::InstallFactory();
  slice_timer_.setSingleShot(true);
  connect(&slice_timer_, &QTimer::timeout, this, &ForestView::ExpansionSlice);
  QAbstractItemView::setModel(model_.get());
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  const ForestModel *m = model_.get();
  connect(m, &QAbstractItemModel::rowsInserted, this, &ForestView::RowsChanged);
  connect(m, &QAbstractItemModel::rowsRemoved, this, &ForestView::RowsChanged);
  connect(m, &QAbstractItemModel::rowsMoved, this, &ForestView::RowsChanged);
  // Assistive technology forgets the rows before their items may go.
  connect(m, &QAbstractItemModel::modelAboutToBeReset, this, &ForestView::TellRowsChanged);
  connect(m, &QAbstractItemModel::modelReset, this, [this] {
    row_height_ = 0;
    RowsChanged();
  });
}

ForestView::~ForestView() {
  rows_->SetListener(nullptr);
}

void ForestView::setModel(QAbstractItemModel *model) {
  // The view shows its own model of the forest, and no other.
  if (model != model_.get()) return;
  QAbstractItemView::setModel(model);
}

void ForestView::setIndentation(int pixels) {
  if (pixels == indentation_) return;
  indentation_ = pixels;
  viewport()->update();
}

int ForestView::LevelOf(const Item *item) {
  return item->Level();
}

int ForestView::RowHeight() const {
  if (row_height_ <= 0) {
    // As Qt's tree with uniform row heights: the first row's size for them all.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = model_->index(0, 0);
    row_height_ = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
  }
  return row_height_;
}

int ForestView::FirstVisibleRow() const {
  return verticalScrollBar()->value();
}

int ForestView::columnWidth(int) const {
  return std::max(column_width_, viewport()->width());
}

void ForestView::setColumnWidth(int, int width) {
  if (width == column_width_) return;
  column_width_ = width;
  updateGeometries();
  viewport()->update();
}

int ForestView::WidthHint(const Item *item, const QStyleOptionViewItem &option) const {
  const QModelIndex index = IndexOf(item);
  return itemDelegateForIndex(index)->sizeHint(option, index).width() +
         indentation_ * (LevelOf(item) + 1);
}

int ForestView::sizeHintForColumn(int column) const {
  const int count = rows_->RowCount();
  if (column != 0 || count == 0) return -1;
  ensurePolished();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The rows shown and the one below them, or the last precision rows when the end is shown.
  int start = FirstVisibleRow();
  int end = std::min(count - 1, start + viewport()->height() / RowHeight());
  if (end == count - 1) start = std::max(0, end - precision_);
  int width = 0, measured = 0;
  const Item *item = rows_->ItemAt(start);
  for (int row = start; item && row <= end && measured < precision_; ++row, ++measured) {
    width = std::max(width, WidthHint(item, option));
    item = rows_->NextRow(item);
  }
  // Then, turn about, the rows above and below them (from the last one measured, again).
  int up = start, down = end - 1;
  const Item *above = rows_->ItemAt(up);
  const Item *below = rows_->ItemAt(down);  // none when end is the first row
  while (measured < precision_ && (up > 0 || down < count - 1)) {
    const Item *next;
    if ((measured % 2 && up > 0) || down == count - 1) {
      next = above = rows_->PreviousRow(above);
      --up;
    } else {
      next = below = below ? rows_->NextRow(below) : rows_->ItemAt(0);
      ++down;
    }
    width = std::max(width, WidthHint(next, option));
    ++measured;
  }
  return width;
}

int ForestView::RowAt(int y) const {
  const int h = RowHeight();
  if (y < 0) y -= h - 1;  // rows above the top count down
  const int row = FirstVisibleRow() + y / h;
  return row < 0 || row >= rows_->RowCount() ? -1 : row;
}

// --- Places on the screen -----------------------------------------------------------------

QRect ForestView::visualRect(const QModelIndex &index) const {
  const Item *item = ForestModel::ItemOf(index);
  const int row = rows_->RowOf(item);
  if (row < 0) return {};
  const int indent = indentation_ * (LevelOf(item) + 1);
  const int h = RowHeight();
  return QRect(indent - horizontalOffset(), (row - FirstVisibleRow()) * h, ColumnWidth() - indent,
               h);
}

QModelIndex ForestView::indexAt(const QPoint &point) const {
  const int row = RowAt(point.y());
  if (row < 0) return {};
  const int x = point.x() + horizontalOffset();
  if (x < 0 || x >= ColumnWidth()) return {};
  return IndexOf(rows_->ItemAt(row));
}

QRect ForestView::ExpandButtonRect(const QModelIndex &index) const {
  const Item *item = ForestModel::ItemOf(index);
  if (!item || !item->HasChildren()) return {};
  const QRect cell = visualRect(index);
  if (!cell.isValid()) return {};
  QStyleOption option;
  option.initFrom(this);
  option.rect = QRect(cell.left() - indentation_, cell.top(), indentation_, cell.height());
  return style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, this);
}

int ForestView::ExpandButtonAt(const QPoint &pos) const {
  const int x = pos.x() + horizontalOffset();
  if (x < 0 || x >= ColumnWidth()) return -1;
  const int row = RowAt(pos.y());
  if (row < 0) return -1;
  return ExpandButtonRect(IndexOf(rows_->ItemAt(row))).contains(pos) ? row : -1;
}

int ForestView::horizontalOffset() const {
  return horizontalScrollBar()->value();
}

int ForestView::verticalOffset() const {
  return FirstVisibleRow() * RowHeight();
}

bool ForestView::isIndexHidden(const QModelIndex &) const {
  return false;
}

QSize ForestView::viewportSizeHint() const {
  return QSize(ColumnWidth(), rows_->RowCount() * RowHeight());
}

// --- Scrolling ----------------------------------------------------------------------------

void ForestView::updateGeometries() {
  const int h = RowHeight();
  const int rows = rows_->RowCount();
  // Per row, as Qt's tree scrolls: the bar's value is the first row shown.
  int in_view = viewport()->height() / h;
  if (rows > 0) in_view = std::max(1, in_view);
  QScrollBar *v = verticalScrollBar();
  v->setRange(0, std::max(0, rows - in_view));
  v->setPageStep(in_view);
  v->setSingleStep(1);
  QScrollBar *hbar = horizontalScrollBar();
  const int width = viewport()->width();
  hbar->setPageStep(width);
  hbar->setRange(0, std::max(0, ColumnWidth() - width));
  hbar->setSingleStep(std::max(width / 2, 2));
  QAbstractItemView::updateGeometries();
}

void ForestView::scrollContentsBy(int dx, int dy) {
  // dy is in rows: the pixels follow from the uniform row height.
  QAbstractItemView::scrollContentsBy(dx, dy * RowHeight());
}

void ForestView::scrollTo(const QModelIndex &index, ScrollHint hint) {
  Item *item = ForestModel::ItemOf(index);
  if (!item) return;
  // Showing a row below an expansion's root opens the root.
  Item *root = rows_->ExpansionRoot();
  if (root && item != root && item->IsInSubtreeOf(root)) FinishExpansion();
  // Its closed ancestors open, as Qt's tree opens them.
  if (state() == NoState)
    for (QModelIndex at = index.parent(); at.isValid(); at = at.parent())
      expand(at);
  const int row = rows_->RowOf(item);
  if (row < 0) return;
  QScrollBar *v = verticalScrollBar();
  const int top = v->value();
  const int bottom = top + v->pageStep();
  if (hint == EnsureVisible && row >= top && row < bottom) {
    // shown already
  } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
    v->setValue(row);
  } else {
    // At the bottom, or centred with a preference for the row above.
    const int h = RowHeight();
    const int space =
        hint == PositionAtCenter ? viewport()->height() / 2 + h - 1 : viewport()->height();
    v->setValue(space > h ? row - (space / h - 1) : row);
  }
  // Sideways, as Qt's tree does: a column wider than the viewport shows its start.
  QScrollBar *across = horizontalScrollBar();
  const int cell = ColumnWidth();
  const int width = viewport()->width();
  if (hint == PositionAtCenter)
    across->setValue(-(width - cell) / 2);
  else if (cell > width || horizontalOffset() > 0)
    across->setValue(0);
}

void ForestView::RowsChanged() {
  updateGeometries();
  viewport()->update();
  TellRowsChanged();
}

void ForestView::TellRowsChanged() {
  if (accessible_) accessible_->ForgetCells();
  if (!QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

void ForestView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) {
  TellRowsChanged();
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ForestView::TellRow(QAccessible::Event kind, const QModelIndex &index) {
  if (!QAccessible::isActive()) return;
  const int row = rows_->RowOf(ForestModel::ItemOf(index));
  if (row < 0) return;
  QAccessibleEvent event(this, kind);
  event.setChild(row);
  QAccessible::updateAccessibility(&event);
}

// --- Opening and closing ------------------------------------------------------------------

bool ForestView::isExpanded(const QModelIndex &index) const {
  return rows_->IsExpanded(ForestModel::ItemOf(index));
}

void ForestView::expand(const QModelIndex &index) {
  Item *item = ForestModel::ItemOf(index);
  if (!item || !item->HasChildren() || rows_->IsExpanded(item)) return;
  rows_->Expand(item);
  RowsChanged();
  emit expanded(index);
}

void ForestView::collapse(const QModelIndex &index) {
  Item *item = ForestModel::ItemOf(index);
  if (!rows_->IsExpanded(item)) return;
  rows_->Collapse(item);
  RowsChanged();
  emit collapsed(index);
}

void ForestView::setExpanded(const QModelIndex &index, bool open) {
  open ? expand(index) : collapse(index);
}

void ForestView::ExpandSubtree(const QModelIndex &index) {
  FinishExpansion();
  Item *item = ForestModel::ItemOf(index);
  if (!item) return;
  const bool was = rows_->IsExpanded(item);
  rows_->ExpandSubtree(item);
  RowsChanged();
  if (!was && rows_->IsExpanded(item)) emit expanded(index);
}

void ForestView::ExpandAllBelow(const QModelIndex &index) {
  FinishExpansion();
  Item *item = ForestModel::ItemOf(index);
  if (!item) return;
  const bool was = rows_->IsExpanded(item);
  rows_->ExpandSubtree(item, /*mark_leaves=*/true);
  RowsChanged();
  if (!was && rows_->IsExpanded(item)) emit expanded(index);
}

void ForestView::CollapseSubtree(const QModelIndex &index) {
  FinishExpansion();
  Item *item = ForestModel::ItemOf(index);
  if (!rows_->IsExpanded(item)) return;
  rows_->CollapseSubtree(item);
  RowsChanged();
  emit collapsed(index);
}

void ForestView::ExpandSubtreeInSlices(const QModelIndex &index) {
  Item *item = ForestModel::ItemOf(index);
  if (item && rows_->ExpansionRoot() == item) return;  // under way already
  FinishExpansion();
  if (!item || rows_->IsExpanded(item)) {
    ExpandSubtree(index);
    emit expansionFinished(/*complete=*/true);
    return;
  }
  rows_->BeginExpansion(item);
  painted_since_expansion_ = false;
  ExpansionSlice();
}

void ForestView::ExpansionSlice() {
  Item *root = rows_->ExpansionRoot();
  if (!root) return;
  QElapsedTimer clock;
  clock.start();
  int walked = 0;
  while (!rows_->StepExpansion(kItemsPerLook)) {
    walked += kItemsPerLook;
    if (clock.elapsed() >= kSliceMs || walked >= kSliceItems) {
      // A view in sight paints before the next slice (or a moment later without a paint).
      slice_timer_.start(painted_since_expansion_ || !isVisible() ? 0 : kPaintFirstMs);
      return;
    }
  }
  RowsChanged();
  if (rows_->IsExpanded(root)) emit expanded(IndexOf(root));
  emit expansionFinished(/*complete=*/true);
}

void ForestView::FinishExpansion() {
  Item *root = rows_->ExpansionRoot();
  if (!root) return;
  rows_->CompleteExpansion();
  RowsChanged();
  if (rows_->IsExpanded(root)) emit expanded(IndexOf(root));
  emit expansionFinished(/*complete=*/true);
}

void ForestView::ExpansionEnded(Item *root, bool complete) {
  // Ended by a change to the forest, whose own report lays the rows out, or by an opening in
  // the root's line, which does.
  if (complete && rows_->IsExpanded(root)) emit expanded(IndexOf(root));
  emit expansionFinished(complete);
}

// --- Selection ----------------------------------------------------------------------------

void ForestView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel() || rect.isNull()) return;
  const QPoint tl(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()));
  const QPoint br(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom()));
  QModelIndex top = indexAt(tl);
  QModelIndex bottom = indexAt(br);
  if (!top.isValid() && !bottom.isValid()) {
    if (command & QItemSelectionModel::Clear) selectionModel()->clear();
    return;
  }
  const int last = rows_->RowCount() - 1;
  const int from = top.isValid() ? rows_->RowOf(ForestModel::ItemOf(top)) : 0;
  const int to = bottom.isValid() ? rows_->RowOf(ForestModel::ItemOf(bottom)) : last;
  QItemSelection selection;
  const Item *item = rows_->ItemAt(from);
  for (int row = from; item && row <= to; ++row, item = rows_->NextRow(item)) {
    const QModelIndex at = IndexOf(item);
    selection.select(at, at);
  }
  selectionModel()->select(selection, command);
}

QRegion ForestView::visualRegionForSelection(const QItemSelection &selection) const {
  // Whole rows, the branches included, as a tree selecting rows repaints them.
  QRegion region;
  const QRect shown = viewport()->rect();
  for (const QItemSelectionRange &range : selection) {
    const QRect top = visualRect(range.topLeft());
    const QRect bottom = visualRect(range.bottomRight());
    if (!top.isValid() && !bottom.isValid()) continue;
    const int y1 = top.isValid() ? top.top() : shown.top();
    const int y2 = bottom.isValid() ? bottom.bottom() : shown.bottom();
    const QRect rows(QPoint(-horizontalOffset(), std::min(y1, y2)),
                     QPoint(ColumnWidth() - 1 - horizontalOffset(), std::max(y1, y2)));
    region += rows.intersected(shown);
  }
  return region;
}

void ForestView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QAbstractItemView::currentChanged(current, previous);
  if (hasFocus()) TellRow(QAccessible::Focus, current);
  // The whole rows: the focus and selection reach into the branches.
  for (const QModelIndex &index : {previous, current}) {
    const QRect cell = visualRect(index);
    if (cell.isValid())
      viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
  }
}

void ForestView::selectionChanged(const QItemSelection &selected,
                                  const QItemSelection &deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  // The first of each, as Qt's tree tells them.
  if (!selected.isEmpty()) TellRow(QAccessible::SelectionAdd, selected.indexes().value(0));
  if (!deselected.isEmpty()) TellRow(QAccessible::SelectionRemove, deselected.indexes().value(0));
}

void ForestView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    row_height_ = 0;
    updateGeometries();
  }
  QAbstractItemView::changeEvent(event);
}

}  // namespace toburi

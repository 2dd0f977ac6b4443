// The forest view: keys, the mouse and the search by first letters, as Qt's tree takes them.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "navigator/ui/forest_view.h"

namespace toburi {

// --- Keys ---------------------------------------------------------------------------------

QModelIndex ForestView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const QModelIndex current = currentIndex();
  const int count = rows_->RowCount();
  if (count == 0) return {};
  if (!current.isValid()) return IndexOf(rows_->ItemAt(0));
  // A current item not shown moves as from the first row.
  const int row = std::max(0, rows_->RowOf(ForestModel::ItemOf(current)));
  const QModelIndex at = IndexOf(rows_->ItemAt(row));
  const int h = RowHeight();
  const int y = (row - FirstVisibleRow()) * h;
  QScrollBar *bar = horizontalScrollBar();
  switch (action) {
    // Past either end the row itself (which a current item not shown moves to).
    case MoveNext:
    case MoveDown:
      return IndexOf(rows_->ItemAt(row + 1 < count ? row + 1 : row));
    case MovePrevious:
    case MoveUp:
      return IndexOf(rows_->ItemAt(row > 0 ? row - 1 : row));
    case MoveLeft:
      if (isExpanded(at) && bar->value() == bar->minimum()) {
        collapse(at);
        cursor_moved_view_ = true;
      } else if (style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr,
                                    this) &&
                 current.parent().isValid()) {
        return current.parent();
      } else if (bar->value() > bar->minimum()) {
        bar->setValue(bar->value() - bar->singleStep());
      }
      break;
    case MoveRight:
      if (!isExpanded(at) && ForestModel::ItemOf(at)->HasChildren()) {
        expand(at);
        cursor_moved_view_ = true;
      } else {
        const QModelIndex below = IndexOf(rows_->ItemAt(row + 1));
        if (style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this) &&
            below.isValid() && below.parent() == current)
          return below;
        if (bar->value() < bar->maximum()) bar->setValue(bar->value() + bar->singleStep());
      }
      break;
    case MovePageUp: {
      const int up = RowAt(y - viewport()->height());
      return IndexOf(rows_->ItemAt(up < 0 ? 0 : up));
    }
    case MovePageDown: {
      const int down = RowAt(y + viewport()->height());
      return IndexOf(rows_->ItemAt(down < 0 ? count - 1 : down));
    }
    case MoveHome:
      return IndexOf(rows_->ItemAt(0));
    case MoveEnd:
      return IndexOf(rows_->ItemAt(count - 1));
  }
  return current;
}

void ForestView::keyPressEvent(QKeyEvent *event) {
  const QModelIndex current = currentIndex();
  if (current.isValid()) {
    switch (event->key()) {
      case Qt::Key_Asterisk:
        ExpandAllBelow(current);
        break;
      case Qt::Key_Plus:
        expand(current);
        break;
      case Qt::Key_Minus:
        collapse(current);
        break;
      default:
        break;
    }
  }
  cursor_moved_view_ = false;
  QAbstractItemView::keyPressEvent(event);
  // A key that opened or closed a row is taken, even if the current row stays.
  if (cursor_moved_view_) event->accept();
}

void ForestView::keyboardSearch(const QString &search) {
  if (rows_->RowCount() == 0) return;
  const QModelIndex current = currentIndex();
  const Item *start = current.isValid() ? ForestModel::ItemOf(current) : rows_->ItemAt(0);
  // Keys typed within the keyboard interval add to the text; a new text starts after the
  // current row.
  bool skip = false;
  const bool timed = search_clock_.isValid();
  const qint64 elapsed = timed ? search_clock_.restart() : 0;
  if (!timed) search_clock_.start();
  if (search.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
    search_text_ = search;
    skip = current.isValid();
  } else {
    search_text_ += search;
  }
  // The same key again and again steps through the rows that start with it.
  const bool same_key =
      search_text_.size() > 1 && search_text_.count(search_text_.back()) == search_text_.size();
  if (same_key) skip = true;
  if (skip) {
    const Item *below = rows_->IsShown(start) ? rows_->NextRow(start) : nullptr;
    start = below ? below : rows_->ItemAt(0);
  }
  if (!rows_->IsShown(start)) return;
  const QString text = same_key ? QString(search_text_.front()) : search_text_;
  if (const Item *hit = SearchRows(start, text)) setCurrentIndex(IndexOf(hit));
}

bool ForestView::TitleStartsWith(const Item *item, const QString &text) const {
  return model_->data(IndexOf(item), Qt::DisplayRole)
      .toString()
      .startsWith(text, Qt::CaseInsensitive);
}

const Item *ForestView::SearchRows(const Item *start, const QString &text) const {
  // As Qt's tree searches: each group of shown siblings once, from its first item (start's own
  // group from start, round to its beginning), taking the first item in it that matches; of
  // those hits the first at or below start, else the first above it.
  const int start_row = rows_->RowOf(start);
  int best_below = -1, best_above = -1;
  int previous_level = -1;
  int level = 0;
  for (const Item *item = rows_->ItemAt(0); item;) {
    if (level > previous_level) {
      const Item *parent = item->parent();
      const int count = parent ? parent->ChildCount() : model_->rowCount();
      const Item *from = parent == start->parent() ? start : item;
      const Item *hit = nullptr;
      for (int k = 0; k < count && !hit; ++k) {
        const int row = (from->row() + k) % count;
        const Item *sibling =
            parent ? parent->child(row) : ForestModel::ItemOf(model_->index(row, 0));
        if (TitleStartsWith(sibling, text)) hit = sibling;
      }
      if (hit) {
        const int hit_row = rows_->RowOf(hit);
        int &best = hit_row < start_row ? best_above : best_below;
        if (best < 0 || hit_row < best) best = hit_row;
      }
    }
    previous_level = level;
    // The next row, and its level.
    item = NextInPreOrder(item, rows_->IsExpanded(item), level);
  }
  const int best = best_below >= 0 ? best_below : best_above;
  return best >= 0 ? rows_->ItemAt(best) : nullptr;
}

// --- Mouse --------------------------------------------------------------------------------

bool ForestView::ToggleAt(const QPoint &pos) {
  // While dragging (or in any state but editing) a press does nothing else.
  if ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(pos))
    return true;
  const int row = ExpandButtonAt(pos);
  if (row < 0) return false;
  const QModelIndex index = IndexOf(rows_->ItemAt(row));
  setExpanded(index, !isExpanded(index));
  return true;
}

void ForestView::mousePressEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  bool handled = false;
  if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
      QEvent::MouseButtonPress)
    handled = ToggleAt(pos);
  if (!handled && ExpandButtonAt(pos) < 0) {
    pressed_ = indexAt(pos);
    QAbstractItemView::mousePressEvent(event);
  } else {
    pressed_ = QModelIndex();
  }
}

void ForestView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (ExpandButtonAt(pos) < 0) {
    QAbstractItemView::mouseReleaseEvent(event);
    return;
  }
  if (state() == DragSelectingState || state() == DraggingState) setState(NoState);
  if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
      QEvent::MouseButtonRelease)
    ToggleAt(pos);
}

void ForestView::mouseDoubleClickEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (state() != NoState || !viewport()->rect().contains(pos)) return;
  if (ExpandButtonAt(pos) >= 0) return;  // the presses opened or closed it
  const int row = RowAt(pos.y());
  if (row < 0) return;
  const QPersistentModelIndex first = IndexOf(rows_->ItemAt(row));
  const QPersistentModelIndex index = indexAt(pos);
  if (pressed_ != index) {
    mousePressEvent(event);
    return;
  }
  emit doubleClicked(index);
  if (!index.isValid()) return;
  if (edit(index, DoubleClicked, event) || state() != NoState) return;
  if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
    emit activated(index);
  // The press stays the row's: a double click on it again opens or closes it again.
  const Item *item = ForestModel::ItemOf(first);
  if (item && item->HasChildren()) setExpanded(first, !isExpanded(first));
}

void ForestView::mouseMoveEvent(QMouseEvent *event) {
  if (ExpandButtonAt(event->position().toPoint()) < 0) QAbstractItemView::mouseMoveEvent(event);
}

}  // namespace toburi

// The forest view: painting the rows on the screen, each as Qt's tree paints a row (the row's
// background, the branches and expand button the style draws, then the item by the delegate;
// the viewport takes no hover events, as Qt's tree's does not).
#include <QPaintEvent>
#include <QPainter>

#include "navigator/ui/forest_view.h"

namespace toburi {

void ForestView::paintEvent(QPaintEvent *event) {
  QPainter painter(viewport());
  QStyleOptionViewItem base;
  initViewItemOption(&base);
  const int h = RowHeight();
  const int first = FirstVisibleRow();
  const int shown = rows_->RowCount() - first;
  // Only the rows that meet the parts asked for (a row far from the one before it is no reason
  // to paint those between).
  int painted_to = 0;
  for (const QRect &area : event->region()) {
    const int from = std::max({0, area.top() / h, painted_to});
    const int to = std::min(shown, area.bottom() / h + 1);
    const Item *item = from < to ? rows_->ItemAt(first + from) : nullptr;
    for (int r = from; item && r < to; ++r, item = rows_->NextRow(item))
      PaintRow(painter, base, item, r * h);
    painted_to = std::max(painted_to, to);
  }
  // An expansion in slices waits for the first paint: the next slice may come now.
  if (!painted_since_expansion_ && slice_timer_.isActive()) slice_timer_.start(0);
  painted_since_expansion_ = true;
}

void ForestView::PaintRow(QPainter &painter, const QStyleOptionViewItem &base, const Item *item,
                          int y) {
  const QModelIndex index = IndexOf(item);
  const int h = RowHeight();
  const int position = -horizontalOffset();
  const int width = ColumnWidth();
  const int indent = indentation_ * (LevelOf(item) + 1);
  QStyleOptionViewItem opt = base;
  opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  // Whole rows are selected: the item's selection covers its icon too.
  opt.showDecorationSelected = true;
  const bool selected = selectionModel()->isSelected(index);
  if (selected) opt.state |= QStyle::State_Selected;
  if (hasFocus() && index == currentIndex()) opt.state |= QStyle::State_HasFocus;
  QPalette::ColorGroup group = QPalette::Normal;
  if (!(opt.state & QStyle::State_Enabled))
    group = QPalette::Disabled;
  else if (!(opt.state & QStyle::State_Active))
    group = QPalette::Inactive;
  opt.palette.setCurrentColorGroup(group);
  // The branches' background takes the selection as the style would have it; the item's
  // background never does (the delegate paints it).
  const QRect branches(position, y, indent, h);
  opt.showDecorationSelected = base.showDecorationSelected;
  opt.rect = branches;
  if (branches.width() > 0)
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
  const QStyle::State state = opt.state;
  opt.state &= ~QStyle::State_Selected;
  opt.rect = QRect(position + indent, y, width - indent, h);
  style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
  opt.state = state;
  opt.showDecorationSelected = true;
  PaintBranches(painter, base, item, branches, selected);
  itemDelegateForIndex(index)->paint(&painter, opt, index);
}

void ForestView::PaintBranches(QPainter &painter, const QStyleOptionViewItem &base,
                               const Item *item, const QRect &rect, bool selected) {
  QStyle::State extra = QStyle::State_None;
  if (isEnabled()) extra |= QStyle::State_Enabled;
  if (hasFocus()) extra |= QStyle::State_HasFocus;
  if (window()->isActiveWindow()) extra |= QStyle::State_Active;
  if (selected) extra |= QStyle::State_Selected;
  QStyleOptionViewItem opt = base;
  // The item's own column first: its expand button and the line to its siblings.
  QRect primitive(rect.right() + 1 - indentation_, rect.top(), indentation_, rect.height());
  opt.rect = primitive;
  opt.state = QStyle::State_Item | extra;
  if (item->NextSibling()) opt.state |= QStyle::State_Sibling;
  if (item->HasChildren()) opt.state |= QStyle::State_Children;
  if (rows_->IsExpanded(item)) opt.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, &painter, this);
  // Then outwards, a column per ancestor: the line down to its next sibling.
  for (const Item *at = item->parent(); at; at = at->parent()) {
    primitive.moveLeft(primitive.left() - indentation_);
    opt.rect = primitive;
    opt.state = extra;
    if (at->NextSibling()) opt.state |= QStyle::State_Sibling;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, &painter, this);
  }
}

}  // namespace toburi

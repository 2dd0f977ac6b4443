// Navigator rows.
#include "navigator/ui/navigator_delegate.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "document/ui/forest_model.h"
#include "editor/ui/composing_line_edit.h"
#include "navigator/tree_images.h"
#include "navigator/ui/forest_view.h"
#include "platform/ui/pictures.h"

namespace toburi {

// The view is the parent too, so it deletes the delegate and view_ stays good for the delegate's
// life.
NavigatorDelegate::NavigatorDelegate(ForestView *view) : QStyledItemDelegate(view), view_(view) {}

void NavigatorDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const {
  // The base goes first, so the picture set below replaces any decoration taken from the model.
  QStyledItemDelegate::initStyleOption(option, index);
  const Item *item = ForestModel::ItemOf(index);
  if (!item) return;
  TreeRow row;
  // Only the first four roots have a position of their own: the root in row 3 gives 3, while the
  // root in row 4 and a child in row 2 both give -1.
  row.root_position = item->IsRoot() && item->row() <= 3 ? item->row() : -1;
  row.level = item->Level();
  row.has_children = item->HasChildren();
  row.expanded = row.has_children && view_->isExpanded(index);
  row.selected = option->state & QStyle::State_Selected;
  const int image = TreeImageFor(row);
  // Without a picture for the row, the option stays as the base filled it; this also keeps the
  // index into icons_ in range.
  if (image < 0 || image >= kTreePictureCount) return;
  // Asked for on every row paint: each picture is made once.
  if (icons_.empty())
    for (int i = 0; i < kTreePictureCount; ++i)
      icons_.push_back(TreePicture(i));
  const QIcon &icon = icons_[static_cast<std::size_t>(image)];
  option->icon = icon;
  option->features |= QStyleOptionViewItem::HasDecoration;
  // sizeHint goes through this method as well, so the width measured for the tooltip includes the
  // picture.
  option->decorationSize = QSize(16, 16);
}

bool NavigatorDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  // The picture and the title as drawn, against the part of the row in sight.
  const int right = option.rect.left() + sizeHint(option, index).width();
  const QRect shown = view->viewport()->rect();
  // right is one past the last pixel, while QRect::right() is the last pixel itself. In a viewport
  // 200 wide, an item from 20 with width 180 ends at 200 and fits (199 + 1); with width 181 it
  // gets a tooltip.
  if (option.rect.left() >= shown.left() && right <= shown.right() + 1) {
    // Takes away the tip of a cut-off row when the mouse has moved on to one that fits.
    QToolTip::hideText();
    event->ignore();
    return false;
  }
  QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                     option.rect);
  return true;
}

QWidget *NavigatorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const {
  auto *editor = new ComposingLineEdit(parent);
  editor->setObjectName(QStringLiteral("TitleEditor"));
  editor->setFrame(false);
  // Noted before the signal goes out. The editor is still empty then, as the view calls
  // setEditorData only after this returns.
  editor_ = editor;
  emit editStarted();
  return editor;
}

void NavigatorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void NavigatorDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                     const QModelIndex &) const {
  // Nothing is written to the model here: the text goes out by the signal, and the change of title
  // is left to whoever receives it.
  emit editAccepted(static_cast<QLineEdit *>(editor)->text());
}

bool NavigatorDelegate::eventFilter(QObject *object, QEvent *event) {
  // Enter, Tab and Escape while composing are the input method's: the edit neither ends nor
  // is cancelled.
  auto *editor = qobject_cast<ComposingLineEdit *>(object);
  // Both event types carry a QKeyEvent, so they are checked before the cast. Returning false lets
  // the key go on to the editor, while the base would end or cancel the edit.
  if (editor && editor->Composing() &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      IsEditEndingKey(static_cast<QKeyEvent *>(event)->key()))
    return false;
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace toburi

// The forest view's accessible tree and its row items.
#include "navigator/ui/forest_view_accessible.h"

#include <QItemSelectionModel>

#include "navigator/ui/forest_view.h"

namespace toburi {
namespace {

// One shown row: a tree item named by its title.
class RowAccessible : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
 public:
  RowAccessible(ForestView *view, const Item *item) : view_(view), item_(item) {}

  // Qt's tableCellInterface() and actionInterface() both come through here. The casts matter
  // because the result travels as a void pointer, and each base sits at its own offset in the
  // object.
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
      return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
  }
  // Looked up afresh on each call: the row item is valid only while the view lives and its item
  // has a row, so closing a parent is enough to make it invalid.
  bool isValid() const override { return view_ && view_->rows().RowOf(item_) >= 0; }
  // A row is no QObject, so Qt can't find its interface by object. CellOf registers it under an id
  // instead.
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    // Qt keeps one interface per object, so this is the view's own ForestViewAccessible;
    // indexOfChild relies on that when it compares pointers.
    return QAccessible::queryAccessibleInterface(view_);
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  // Rows are reported flat: a nested item is a child of the tree itself, not of its parent's row.
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::TreeItem; }
  QString text(QAccessible::Text t) const override {
    const QModelIndex index = Index();
    if (!index.isValid()) return {};
    if (t == QAccessible::Name) {
      // A text the model gives for assistive technology goes before the title shown.
      QString name = index.data(Qt::AccessibleTextRole).toString();
      return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
    }
    if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!view_) return {};
    // visualRect answers in viewport coordinates, while assistive technology expects screen
    // coordinates. An index without a place on the viewport gives an empty rectangle.
    const QRect r = view_->visualRect(Index());
    return r.isValid() ? QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size()) : QRect();
  }
  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) return st;
    const QModelIndex index = Index();
    // Both rectangles are in screen coordinates. A row scrolled out of the view misses this one,
    // and an empty rectangle meets nothing, so either is reported invisible.
    const QRect shown(view_->mapToGlobal(QPoint(0, 0)), view_->size());
    if (!shown.intersects(rect())) st.invisible = true;
    st.selected = view_->selectionModel()->isSelected(index);
    st.focused = view_->selectionModel()->currentIndex() == index;
    st.selectable = st.focusable = true;
    // item_ is followed only here, after isValid() has found it among the rows.
    st.expandable = item_->HasChildren();
    st.expanded = view_->isExpanded(index);
    return st;
  }

  // The cell of the table.
  bool isSelected() const override { return view_ && view_->selectionModel()->isSelected(Index()); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return 0; }
  int rowIndex() const override { return view_ ? view_->rows().RowOf(item_) : -1; }
  QAccessibleInterface *table() const override { return parent(); }

  // Its one action selects or unselects it, as Qt's tree items do.
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString &name) override {
    if (name != toggleAction() || !isValid()) return;
    // Selecting drops the other selected rows, unselecting leaves them. With rows 1 and 3
    // selected, the action on 1 leaves 3, while the action on 2 leaves 2 alone.
    view_->selectionModel()->select(Index(), (isSelected() ? QItemSelectionModel::Deselect
                                                           : QItemSelectionModel::ClearAndSelect) |
                                                 QItemSelectionModel::Rows);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

 private:
  QModelIndex Index() const { return view_ ? view_->IndexOf(item_) : QModelIndex(); }

  // Becomes null by itself when the view is destroyed, which is why the methods above test it
  // first.
  QPointer<ForestView> view_;
  const Item *item_;  // not owned; the row items are given up before an item leaves
};

// Qt offers each object that needs an interface to the installed factories; null passes it on to
// the next one.
QAccessibleInterface *Factory(const QString &, QObject *object) {
  if (auto *view = qobject_cast<ForestView *>(object)) return new ForestViewAccessible(view);
  return nullptr;
}

}  // namespace

ForestViewAccessible::ForestViewAccessible(ForestView *view)
    : QAccessibleWidget(view, QAccessible::Tree) {
  // Lets the view reach this object, for instance to have the row items forgotten before an item
  // leaves. The destructor takes it back.
  view->accessible_ = this;
}

ForestViewAccessible::~ForestViewAccessible() {
  // The row items are registered with Qt apart from this object and would outlive it if not
  // deleted here.
  ForgetCells();
  if (ForestView *v = view()) v->accessible_ = nullptr;
}

void ForestViewAccessible::InstallFactory() {
  // A static local is initialised once, so further calls install nothing.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

ForestView *ForestViewAccessible::view() const {
  // None once the view is being destroyed.
  return qobject_cast<ForestView *>(object());
}

void *ForestViewAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The table is the one interface added here; the base answers for the others.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Holds an id for each item asked about, not a pointer, since Qt's registry owns the interfaces.
// Without an item there is no cell, so callers can pass on a failed lookup unchecked.
QAccessibleInterface *ForestViewAccessible::CellOf(const Item *item) const {
  if (!item) return nullptr;
  auto it = cells_.constFind(item);
  if (it != cells_.constEnd()) return QAccessible::accessibleInterface(*it);
  auto *cell = new RowAccessible(view(), item);
  // Registering hands the new object over to Qt, which deletes it when ForgetCells gives up its
  // id.
  cells_.insert(item, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

void ForestViewAccessible::ForgetCells() {
  // This destroys the row items themselves, so a pointer got from child() or CellOf must not be
  // kept across it.
  for (QAccessible::Id id : std::as_const(cells_))
    QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

// Whatever the kind of change, all the row items go; they are made again when next asked for.
void ForestViewAccessible::modelChange(QAccessibleTableModelChangeEvent *) {
  ForgetCells();  // the rows have changed
}

int ForestViewAccessible::childCount() const {
  return rowCount();
}

int ForestViewAccessible::rowCount() const {
  return view() ? view()->rows().RowCount() : 0;
}

QAccessibleInterface *ForestViewAccessible::child(int index) const {
  // With a single column, a child's index is its row number.
  return view() ? CellOf(view()->rows().ItemAt(index)) : nullptr;
}

QAccessibleInterface *ForestViewAccessible::cellAt(int row, int column) const {
  return column == 0 ? child(row) : nullptr;
}

int ForestViewAccessible::indexOfChild(const QAccessibleInterface *child) const {
  // tableCellInterface() isn't const in Qt, hence the cast; nothing is changed through it.
  const QAccessibleTableCellInterface *cell =
      child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
  // The parent check keeps out cells of another view, whose row numbers would mean nothing here.
  return cell && child->parent() == this ? cell->rowIndex() : -1;
}

QAccessibleInterface *ForestViewAccessible::childAt(int x, int y) const {
  if (!view()) return nullptr;
  // indexAt wants viewport coordinates, but the point comes in screen coordinates.
  const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
  return CellOf(ForestModel::ItemOf(view()->indexAt(at)));
}

QAccessibleInterface *ForestViewAccessible::focusChild() const {
  if (!view()) return nullptr;
  return CellOf(ForestModel::ItemOf(view()->currentIndex()));
}

QList<int> ForestViewAccessible::selectedRows() const {
  QList<int> rows;
  if (!view()) return rows;
  for (const QModelIndex &index : view()->selectionModel()->selectedRows()) {
    // A selected item under a closed parent has no row and is left out, so each number returned
    // can be given to child(). The rows come in the selection's order, not sorted.
    const int row = view()->rows().RowOf(ForestModel::ItemOf(index));
    if (row >= 0) rows.append(row);
  }
  return rows;
}

int ForestViewAccessible::selectedRowCount() const {
  // Counted from the list above so that both leave out the same items.
  return static_cast<int>(selectedRows().size());
}

int ForestViewAccessible::selectedCellCount() const {
  return selectedRowCount();
}

QList<QAccessibleInterface *> ForestViewAccessible::selectedCells() const {
  QList<QAccessibleInterface *> cells;
  for (int row : selectedRows())
    cells.append(child(row));
  return cells;
}

bool ForestViewAccessible::isRowSelected(int row) const {
  if (!view()) return false;
  const Item *item = view()->rows().ItemAt(row);
  return item && view()->selectionModel()->isSelected(view()->IndexOf(item));
}

bool ForestViewAccessible::selectRow(int row) {
  return SelectRow(row, QItemSelectionModel::ClearAndSelect);
}

bool ForestViewAccessible::unselectRow(int row) {
  return SelectRow(row, QItemSelectionModel::Deselect);
}

// True means that the row exists, not that the selection changed: unselecting a row that isn't
// selected also succeeds.
bool ForestViewAccessible::SelectRow(int row, QItemSelectionModel::SelectionFlag how) {
  const Item *item = view() ? view()->rows().ItemAt(row) : nullptr;
  if (!item) return false;
  view()->selectionModel()->select(view()->IndexOf(item), how | QItemSelectionModel::Rows);
  return true;
}

}  // namespace toburi

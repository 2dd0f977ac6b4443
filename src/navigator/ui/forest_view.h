// A tree view of the forest that lays out and paints only the rows on the screen: the rows come
// from a row index that follows the forest change by change, so that a change, an expansion or
// a scroll costs what it touches, not the size of the document. It behaves as Qt's tree view
// does for keys, mouse, selection, editing and scrolling (one row per scroll step, the roots
// decorated, uniform row heights), over the forest's item model.
#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "document/ui/forest_model.h"
#include "navigator/row_index.h"

namespace toburi {

class ForestViewAccessible;

class ForestView : public QAbstractItemView, private RowIndex::Listener {
  Q_OBJECT

 public:
  // forest not owned; it outlives the view. The view makes its own model of it.
  explicit ForestView(Forest &forest, QWidget *parent = nullptr);
  ~ForestView() override;

  ForestModel *forestModel() const { return model_.get(); }
  QModelIndex IndexOf(const Item *item) const { return model_->IndexOf(item); }
  const RowIndex &rows() const { return *rows_; }

  int indentation() const { return indentation_; }
  void setIndentation(int pixels);
  // The height of every row, from the delegate's size for the font and the icons.
  int RowHeight() const;
  // The one column's width: as set, at least the viewport's; the viewport's until set (0).
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);
  // As Qt's tree measures a column: the widest row (indentation included) among those shown
  // and, up to precision rows in all, those around them.
  int sizeHintForColumn(int column) const override;
  void setResizeContentsPrecision(int rows) { precision_ = rows; }
  // The row shown at the top.
  int FirstVisibleRow() const;

  bool isExpanded(const QModelIndex &index) const;
  void expand(const QModelIndex &index);
  void collapse(const QModelIndex &index);
  void setExpanded(const QModelIndex &index, bool expanded);

  // --- Whole subtrees ----------------------------------------------------------------------
  // Opens index and every row below it that has children.
  void ExpandSubtree(const QModelIndex &index);
  // Closes index and every open row below it (a closed row's own marks below it stay).
  void CollapseSubtree(const QModelIndex &index);
  // The same without holding the window, for index closed: the rows below it are opened in
  // slices between turns of the event loop while index stays closed, then index opens.
  // expansionFinished() follows; a small subtree is done before this returns. An expansion of
  // another root under way is completed first. Whatever would open index meanwhile (its
  // expand button or key, showing a row below it, any change to the forest) completes the
  // expansion at once instead; a new forest gives it up.
  void ExpandSubtreeInSlices(const QModelIndex &index);
  bool Expanding() const { return rows_->Expanding(); }
  // Does what is left of an expansion under way at once.
  void FinishExpansion();

  QRect visualRect(const QModelIndex &index) const override;
  // Showing a row opens its ancestors, as Qt's tree does; a row below an expansion's root
  // completes the expansion first.
  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint &point) const override;
  // Goes to a row whose title starts with the text typed so far, as Qt's tree searches its
  // shown rows: below the current one first, else from the top.
  void keyboardSearch(const QString &search) override;
  void setModel(QAbstractItemModel *model) override;

 signals:
  void expanded(const QModelIndex &index);
  void collapsed(const QModelIndex &index);
  // An expansion begun by ExpandSubtreeInSlices is over: complete (its root open, or left with
  // no rows to open), or given up when the forest was replaced.
  void expansionFinished(bool complete);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex &index) const override;
  void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection &selection) const override;

  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void changeEvent(QEvent *event) override;
  QSize viewportSizeHint() const override;

  // The row under a viewport y, -1 below the last.
  int RowAt(int y) const;
  // The rectangle of the expand button of index's row (its children shown or not), empty for an
  // item without children.
  QRect ExpandButtonRect(const QModelIndex &index) const;
  // The row whose expand button is at pos, -1 for none.
  int ExpandButtonAt(const QPoint &pos) const;

 private:
  void ExpansionEnded(Item *root, bool complete) override;
  void ExpansionSlice();
  // The "*" key: index and every item below it open, the childless ones below it marked too
  // (they show open once they have children), as Qt's tree does.
  void ExpandAllBelow(const QModelIndex &index);
  // After a change of the rows: the scroll range, the screen and assistive technology.
  void RowsChanged();
  void TellRowsChanged();
  // An event about index's row to assistive technology, when it listens.
  void TellRow(QAccessible::Event kind, const QModelIndex &index);
  // Paints one row: its background, its branches and expand button, then the item.
  void PaintRow(QPainter &painter, const QStyleOptionViewItem &base, const Item *item, int y);
  void PaintBranches(QPainter &painter, const QStyleOptionViewItem &base, const Item *item,
                     const QRect &rect, bool selected);
  // Opens or closes the row whose expand button is at pos; true when the press is taken so
  // (or by a drag under way), false when it is the rows' own.
  bool ToggleAt(const QPoint &pos);
  bool TitleStartsWith(const Item *item, const QString &text) const;
  // The row the search by first letters goes to from start, nullptr for none.
  const Item *SearchRows(const Item *start, const QString &text) const;
  int ColumnWidth() const { return columnWidth(0); }
  int WidthHint(const Item *item, const QStyleOptionViewItem &option) const;
  static int LevelOf(const Item *item);

  friend class ForestViewAccessible;
  ForestViewAccessible *accessible_ = nullptr;  // the view's while Qt keeps one; not owned

  // The index first: it must learn of a change before the model tells the view.
  std::unique_ptr<RowIndex> rows_;
  std::unique_ptr<ForestModel> model_;
  int indentation_ = 20;
  int column_width_ = 0;
  int precision_ = 1000;
  mutable int row_height_ = 0;      // 0: to be measured
  bool cursor_moved_view_ = false;  // moveCursor opened or closed a row
  QPersistentModelIndex pressed_;   // where the last press went to the rows
  QTimer slice_timer_;              // the next slice of an expansion
  bool painted_since_expansion_ = true;
  QElapsedTimer search_clock_;
  QString search_text_;
};

}  // namespace toburi

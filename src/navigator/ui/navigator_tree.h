// The navigator tree (TreeView1): the forest one row per item, with the IJKL keys, in-place
// title editing, right-click selection and the drag and drop of the selected item with its
// three drop zones, coloured feedback and the scroll near the edges.
#pragma once

#include <QTimer>
#include <optional>

#include "document/item_operations.h"
#include "navigator/drop_zone.h"
#include "navigator/ui/forest_view.h"

class QLineEdit;

namespace toburi {

class NavigatorDelegate;

class NavigatorTree : public ForestView {
  Q_OBJECT

 public:
  explicit NavigatorTree(Forest &forest, QWidget *parent = nullptr);  // forest not owned

  NavigatorDelegate *delegate() const { return delegate_; }

  // "EnableIJKL": the I, J, K and L keys move in the tree.
  void SetIjklEnabled(bool on) { ijkl_ = on; }
  // TitleEditing as the window keeps it: while set, all keys behave as the tree's own.
  void SetTitleEditing(bool on) { title_editing_ = on; }
  // UpdateTreeReadOnly: in-place editing allowed (a slow second click, F2, Space) or not.
  void SetInPlaceEditing(bool allowed);
  bool InPlaceEditingAllowed() const { return editTriggers() != NoEditTriggers; }
  // Starts editing the current row's title when editing is allowed.
  void StartTitleEdit();
  // The in-place title editor while a title is being edited, else nullptr.
  QLineEdit *TitleEditor() const;
  // Accepts the title being edited in place, its pending composition included, as Enter
  // would; nothing while no title is edited.
  void CommitTitleEdit();

  // The drop highlight is drawn while dragging (on at start-up).
  void SetDropHighlight(bool on) { drop_highlight_ = on; }
  // The mode, the target and the hint the pointer at pos in the viewport offers, for a drag
  // of the current item; nothing when the drop is refused there.
  struct DropOffer {
    QModelIndex target;
    DropMode mode;
  };
  std::optional<DropOffer> DropOfferAt(const QPoint &pos) const;
  // DrawDropFeedback: the highlight of the row a drop would go to, in the mode's colour; the
  // row's next repaint without an offer removes it.
  void DrawDropFeedback(const std::optional<DropOffer> &offer);
  bool DragScrolling() const { return scroll_timer_.isActive(); }
  // One tick of the drag scroll (as the 200 ms timer runs it). The rows move under a pointer
  // that stays put: the offer, its highlight and its hint follow the row now under it.
  void DragScrollStep();
  // What a drag-over event at pos does: the offer (returned) with its highlight and hint, and
  // the drag scroll. from_tree: the drag comes from this tree (a synthetic event has no
  // source, so tests call this directly).
  std::optional<DropOffer> DragOver(const QPoint &pos, bool from_tree);
  // The drag left the tree or was cancelled over it: nothing is offered any more.
  void DragLeft();
  // The row the drop highlight is drawn on, or an invalid index.
  QModelIndex DropFeedbackRow() const { return feedback_index_; }

  // Titles are drawn whole: the column is as wide as the widest row around the rows shown
  // (the viewport at least), and the tree scrolls sideways to its end.
  void FitColumnWidth();

 signals:
  void entered();  // the tree got the focus
  // A mouse button was pressed (after a right-click chose its row).
  void mousePressed();
  void contextMenuWanted(const QPoint &global_pos);
  // Ctrl+Shift+I, J, K, L: move up, outdent, move down, indent.
  void ijklMove(int key);
  void dropHint(const QString &text);
  void dropped(const QModelIndex &target, DropMode mode);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dragLeaveEvent(QDragLeaveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void HandleIjkl(QKeyEvent *event);
  void KeepSelectionLook();
  // The offer at the last drag-over position, shown with its highlight and hint.
  std::optional<DropOffer> ShowDropOffer();
  QRect LabelRect(const QModelIndex &index) const;
  void EndDrag();

  // Whether a mouse event, or a key with the root current, would open the root of an
  // expansion in slices by itself.
  bool OpensExpansionRoot(const QPoint &pos) const;
  bool OpensExpansionRoot(const QKeyEvent *event) const;

  NavigatorDelegate *delegate_;
  bool ijkl_ = true;
  bool title_editing_ = false;
  bool drop_highlight_ = true;
  QTimer scroll_timer_;
  QTimer fit_timer_;  // the column's width, once for all the changes of one turn
  DragScroll scroll_direction_ = DragScroll::kNone;  // ScrollDirection
  QPoint drag_pos_;                                  // where the last drag-over event was
  bool drag_from_tree_ = false;
  QPersistentModelIndex feedback_index_;
  DropMode feedback_mode_ = DropMode::kInto;
  bool swallow_release_ = false;  // the press that completed an expansion ends here too
};

// The private drag format: the dragged item is always the selection, so it carries nothing.
inline constexpr char kItemDragFormat[] = "application/x-toburi-item";

}  // namespace toburi

// The navigator tree.
#include "navigator/ui/navigator_tree.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "document/ui/forest_model.h"
#include "editor/ui/composing_line_edit.h"
#include "editor/ui/ime_mode.h"
#include "navigator/ui/navigator_delegate.h"

namespace toburi {
namespace {

// How many rows around those shown are measured for the column's width.
constexpr int kMeasuredRows = 500;

QColor ModeColor(DropMode mode) {
  switch (mode) {
    case DropMode::kBefore:
      return Qt::blue;
    case DropMode::kAfter:
      return QColor(0, 0x80, 0);
    case DropMode::kInto:
    default:
      return Qt::red;
  }
}

}  // namespace

NavigatorTree::NavigatorTree(Forest &forest, QWidget *parent) : ForestView(forest, parent) {
  setObjectName(QStringLiteral("TreeView1"));
  delegate_ = new NavigatorDelegate(this);
  setItemDelegate(delegate_);
  setIndentation(19);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(DragDrop);
  // The drag scroll below has its own rule; the window keeps the selected row in sight.
  setAutoScroll(false);
  setEditTriggers(NoEditTriggers);
  setIconSize(QSize(16, 16));
  // Its keys are commands (IJKL, Space): an input method must not compose from them. The
  // in-place title editor takes one as any field does.
  ApplyImeMode(this, ImeMode::Disable);
  KeepSelectionLook();
  scroll_timer_.setInterval(kDragScrollIntervalMs);
  connect(&scroll_timer_, &QTimer::timeout, this, &NavigatorTree::DragScrollStep);

  // No title ends in "…": the one column is as wide as its rows, and the tree scrolls sideways.
  setTextElideMode(Qt::ElideNone);
  // Rows measured around the rows shown, so a large document is not measured whole.
  setResizeContentsPrecision(kMeasuredRows);
  fit_timer_.setSingleShot(true);
  fit_timer_.setInterval(0);
  connect(&fit_timer_, &QTimer::timeout, this, &NavigatorTree::FitColumnWidth);
  QTimer *fit = &fit_timer_;
  auto refit = [fit] { fit->start(); };
  connect(this, &ForestView::expanded, this, refit);
  connect(this, &ForestView::collapsed, this, refit);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, refit);
  const QAbstractItemModel *m = model();
  connect(m, &QAbstractItemModel::dataChanged, this, refit);
  connect(m, &QAbstractItemModel::rowsInserted, this, refit);
  connect(m, &QAbstractItemModel::rowsRemoved, this, refit);
  connect(m, &QAbstractItemModel::rowsMoved, this, refit);
  connect(m, &QAbstractItemModel::layoutChanged, this, refit);
  connect(m, &QAbstractItemModel::modelReset, this, refit);
  fit_timer_.start();
}

void NavigatorTree::FitColumnWidth() {
  fit_timer_.stop();
  const int width = std::max(viewport()->width(), sizeHintForColumn(0));
  if (columnWidth(0) != width) setColumnWidth(0, width);
}

void NavigatorTree::resizeEvent(QResizeEvent *e) {
  ForestView::resizeEvent(e);
  fit_timer_.start();
}

void NavigatorTree::KeepSelectionLook() {
  // The selection stays highlighted when the tree loses the focus, in the colours of the
  // palette in use (the desktop's may change while the program runs).
  QPalette p = palette();
  const QColor highlight = p.color(QPalette::Active, QPalette::Highlight);
  const QColor text = p.color(QPalette::Active, QPalette::HighlightedText);
  if (p.color(QPalette::Inactive, QPalette::Highlight) == highlight &&
      p.color(QPalette::Inactive, QPalette::HighlightedText) == text)
    return;
  p.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  setPalette(p);
}

void NavigatorTree::changeEvent(QEvent *e) {
  ForestView::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) KeepSelectionLook();
}

void NavigatorTree::SetInPlaceEditing(bool allowed) {
  setEditTriggers(allowed ? (SelectedClicked | EditKeyPressed) : NoEditTriggers);
}

void NavigatorTree::StartTitleEdit() {
  if (InPlaceEditingAllowed() && currentIndex().isValid()) edit(currentIndex());
}

QLineEdit *NavigatorTree::TitleEditor() const {
  return state() == EditingState ? delegate_->LastEditor() : nullptr;
}

void NavigatorTree::CommitTitleEdit() {
  QLineEdit *editor = TitleEditor();
  if (!editor) return;
  if (auto *composing = qobject_cast<ComposingLineEdit *>(editor)) composing->CommitComposition();
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// --- Keys ---------------------------------------------------------------------------------

void NavigatorTree::keyPressEvent(QKeyEvent *e) {
  if (OpensExpansionRoot(e)) {
    FinishExpansion();  // the key would open the root: it is open now
    e->accept();
    return;
  }
  // Copying a row's text is not the tree's business: the Copy command copies items.
  if (e->matches(QKeySequence::Copy)) {
    e->accept();
    return;
  }
  if (!ijkl_ || title_editing_ || state() == EditingState) return ForestView::keyPressEvent(e);
  const int key = e->key();
  if (key == Qt::Key_Space && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    StartTitleEdit();
    e->accept();
    return;
  }
  if (key == Qt::Key_I || key == Qt::Key_J || key == Qt::Key_K || key == Qt::Key_L)
    return HandleIjkl(e);
  ForestView::keyPressEvent(e);
}

void NavigatorTree::HandleIjkl(QKeyEvent *e) {
  e->accept();  // the key goes no further in every case
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    int arrow = e->key() == Qt::Key_I   ? Qt::Key_Up
                : e->key() == Qt::Key_J ? Qt::Key_Left
                : e->key() == Qt::Key_K ? Qt::Key_Down
                                        : Qt::Key_Right;
    QKeyEvent moved(QEvent::KeyPress, arrow, Qt::NoModifier);
    ForestView::keyPressEvent(&moved);
  } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    emit ijklMove(e->key());
  } else if (mods == Qt::ShiftModifier) {
    // Upper-case letters still reach the tree's search by first letter.
    keyboardSearch(e->text());
  }
}

// --- Mouse and focus ----------------------------------------------------------------------

void NavigatorTree::mousePressEvent(QMouseEvent *e) {
  if (OpensExpansionRoot(e->position().toPoint())) {
    FinishExpansion();  // the press would open the root: it is open now
    swallow_release_ = true;
    e->accept();
    emit mousePressed();
    return;
  }
  if (e->button() == Qt::RightButton) {
    QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid() && at != currentIndex()) setCurrentIndex(at);
  }
  ForestView::mousePressEvent(e);
  emit mousePressed();
}

void NavigatorTree::contextMenuEvent(QContextMenuEvent *e) {
  emit contextMenuWanted(e->globalPos());
  e->accept();
}

void NavigatorTree::focusInEvent(QFocusEvent *e) {
  ForestView::focusInEvent(e);
  emit entered();
}

// --- Drag and drop ------------------------------------------------------------------------

void NavigatorTree::startDrag(Qt::DropActions) {
  if (!currentIndex().isValid()) return;
  auto *drag = new QDrag(this);
  auto *data = new QMimeData;
  data->setData(QString::fromLatin1(kItemDragFormat), {});
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
  EndDrag();
}

QRect NavigatorTree::LabelRect(const QModelIndex &index) const {
  QRect cell = visualRect(index);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  int width = itemDelegate()->sizeHint(option, index).width();
  return QRect(cell.left(), cell.top(), std::min(width, cell.width()), cell.height());
}

std::optional<NavigatorTree::DropOffer> NavigatorTree::DropOfferAt(const QPoint &pos) const {
  const Item *dragged = ForestModel::ItemOf(currentIndex());
  QModelIndex target = indexAt(pos);
  const Item *t = ForestModel::ItemOf(target);
  if (!dragged || !t) return std::nullopt;
  QRect label = LabelRect(target);
  RowZone zone = ZoneAt(pos.x(), label.left(), label.right() + 1);
  std::optional<DropMode> mode = DropModeFor(zone, dragged->IsRoot(), t->IsRoot());
  if (!mode) return std::nullopt;
  return DropOffer{target, *mode};
}

void NavigatorTree::dragEnterEvent(QDragEnterEvent *e) {
  if (e->source() == this && e->mimeData()->hasFormat(QString::fromLatin1(kItemDragFormat)))
    e->acceptProposedAction();
  else
    e->ignore();
}

void NavigatorTree::dragMoveEvent(QDragMoveEvent *e) {
  if (DragOver(e->position().toPoint(), e->source() == this)) {
    e->setDropAction(Qt::MoveAction);
    e->accept();
  } else {
    e->ignore();
  }
}

std::optional<NavigatorTree::DropOffer> NavigatorTree::DragOver(const QPoint &pos, bool from_tree) {
  drag_pos_ = pos;
  drag_from_tree_ = from_tree;
  std::optional<DropOffer> offer = ShowDropOffer();
  // The drag scroll, for every drag over the tree whatever its source.
  scroll_direction_ = DragScrollFor(pos.y(), viewport()->height());
  if (scroll_direction_ == DragScroll::kNone)
    scroll_timer_.stop();
  else if (!scroll_timer_.isActive())
    scroll_timer_.start();
  return offer;
}

std::optional<NavigatorTree::DropOffer> NavigatorTree::ShowDropOffer() {
  std::optional<DropOffer> offer;
  if (drag_from_tree_) offer = DropOfferAt(drag_pos_);
  emit dropHint(offer ? QString::fromUtf8(DropHint(offer->mode)) : QString());
  DrawDropFeedback(offer);
  return offer;
}

void NavigatorTree::dragLeaveEvent(QDragLeaveEvent *e) {
  DragLeft();
  ForestView::dragLeaveEvent(e);
}

void NavigatorTree::DragLeft() {
  drag_from_tree_ = false;
  DrawDropFeedback(std::nullopt);
  emit dropHint({});
}

void NavigatorTree::dropEvent(QDropEvent *e) {
  std::optional<DropOffer> offer;
  if (e->source() == this) offer = DropOfferAt(e->position().toPoint());
  EndDrag();
  if (!offer) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::MoveAction);
  e->accept();
  emit dropped(offer->target, offer->mode);
}

void NavigatorTree::EndDrag() {
  scroll_timer_.stop();
  DrawDropFeedback(std::nullopt);
}

void NavigatorTree::DragScrollStep() {
  QScrollBar *bar = verticalScrollBar();
  if (scroll_direction_ == DragScroll::kUp) {
    if (indexAt(QPoint(0, 0)) != model()->index(0, 0)) {
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      viewport()->update();
      ShowDropOffer();
    }
  } else if (scroll_direction_ == DragScroll::kDown) {
    // Down until the trash's row is wholly shown, even if the clipboard folder is not.
    QRect trash = visualRect(model()->index(2, 0));
    if (trash.isValid() && trash.bottom() + 1 >= viewport()->height()) {
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      viewport()->update();
      ShowDropOffer();
    } else {
      scroll_timer_.stop();
    }
  }
}

void NavigatorTree::DrawDropFeedback(const std::optional<DropOffer> &offer) {
  QPersistentModelIndex index = offer && drop_highlight_ ? offer->target : QModelIndex();
  DropMode mode = offer ? offer->mode : DropMode::kInto;
  if (index == feedback_index_ && mode == feedback_mode_) return;
  if (feedback_index_.isValid())
    viewport()->update(visualRect(feedback_index_).adjusted(-2000, -1, 2000, 1));
  feedback_index_ = index;
  feedback_mode_ = mode;
  if (index.isValid()) viewport()->update(visualRect(index).adjusted(-2000, -1, 2000, 1));
}

void NavigatorTree::paintEvent(QPaintEvent *e) {
  ForestView::paintEvent(e);
  if (!feedback_index_.isValid()) return;
  // DrawDropFeedback: a frame round the whole row and the text area filled, both in the
  // mode's colour, with the title in white on it.
  const QColor color = ModeColor(feedback_mode_);
  QRect cell = visualRect(feedback_index_);
  QRect label = LabelRect(feedback_index_);
  QRect text_area = label.adjusted(iconSize().width() + 4, 0, 0, 0);
  QPainter p(viewport());
  p.setPen(color);
  p.drawRect(QRect(0, cell.top(), viewport()->width() - 1, cell.height() - 1));
  p.fillRect(text_area, color);
  p.setPen(Qt::white);
  p.setFont(font());
  p.drawText(text_area.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             feedback_index_.data(Qt::DisplayRole).toString());
}

// --- An expansion in slices under way ------------------------------------------------------

bool NavigatorTree::OpensExpansionRoot(const QPoint &pos) const {
  // On the root's row, left of its icon: its expand button.
  const QModelIndex root = IndexOf(rows().ExpansionRoot());
  return root.isValid() && root == indexAt(pos) && pos.x() < visualRect(root).left();
}

bool NavigatorTree::OpensExpansionRoot(const QKeyEvent *event) const {
  const Item *root = rows().ExpansionRoot();
  if (!root || IndexOf(root) != currentIndex()) return false;
  const int key = event->key();
  const bool ijkl_right = ijkl_ && !title_editing_ && key == Qt::Key_L &&
                          (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return key == Qt::Key_Right || key == Qt::Key_Plus || key == Qt::Key_Asterisk || ijkl_right;
}

void NavigatorTree::mouseReleaseEvent(QMouseEvent *e) {
  if (swallow_release_) {
    swallow_release_ = false;
    e->accept();
    return;
  }
  ForestView::mouseReleaseEvent(e);
}

void NavigatorTree::mouseDoubleClickEvent(QMouseEvent *e) {
  const Item *root = rows().ExpansionRoot();
  if (root && IndexOf(root) == indexAt(e->position().toPoint())) {
    FinishExpansion();  // a double click opens it: it is open now
    e->accept();
    return;
  }
  ForestView::mouseDoubleClickEvent(e);
}

}  // namespace toburi

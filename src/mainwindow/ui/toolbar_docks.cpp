// The toolbar docks, the floating toolbars and the moves between them.
#include "mainwindow/ui/toolbar_docks.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <map>

namespace toburi {
namespace {

// Walks from the widget up through its parents, so a click on a button inside a toolbar finds that
// toolbar. A null widget, as childAt() gives for an empty spot, yields null.
QToolBar *ToolbarAt(QWidget *widget) {
  for (QWidget *w = widget; w; w = w->parentWidget())
    if (auto *bar = qobject_cast<QToolBar *>(w)) return bar;
  return nullptr;
}

// The context menu's entries that move a toolbar, by its place.
struct PlaceEntry {
  Dock dock;
  // UTF-8 text, turned into a QString when BarMenu builds the entry.
  const char *caption;
};
constexpr PlaceEntry kPlaceEntries[] = {
    {Dock::kTop, "ウィンドウ上部に置く"},
    {Dock::kTree, "ツリー表示ページに置く"},
    {Dock::kEditor, "エディタ上部に置く"},
    {Dock::kFloating, "フローティングにする"},
};

}  // namespace

// --- ToolbarDock --------------------------------------------------------------------------

ToolbarDock::ToolbarDock(Dock id, QWidget *parent) : QMainWindow(parent), id_(id) {
  // QMainWindow makes itself a top-level window by default; this flag turns it back into a child
  // laid out inside its parent.
  setWindowFlags(Qt::Widget);
  setObjectName(
      QString::fromLatin1(DockName(id).data(), static_cast<qsizetype>(DockName(id).size())));
  // The fixed vertical policy holds the dock to the height its toolbar rows ask for.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Rebuilds the dock from nothing: every toolbar held is removed, then the rows are added in order.
// Rows {A, B} and {C} become A, B, a break, C. removeToolBar() also hides a toolbar, so the caller
// has to set the visibility again afterwards, as PlaceDock does.
void ToolbarDock::Place(const std::vector<std::vector<QToolBar *>> &rows) {
  for (QToolBar *bar : held_)
    removeToolBar(bar);
  held_.clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) addToolBarBreak(Qt::TopToolBarArea);
    for (QToolBar *bar : rows[r]) {
      bar->setAllowedAreas(Qt::TopToolBarArea);
      bar->setMovable(true);
      // Qt's own floating is off; a toolbar floats only inside a FloatingToolbar, which
      // ToolbarDocks keeps track of.
      bar->setFloatable(false);
      addToolBar(Qt::TopToolBarArea, bar);
      held_.push_back(bar);
    }
  }
  // Laid out now when it shows, so that its rows can be read back at once.
  if (isVisible() && layout()) layout()->activate();
}

// Toolbars with the same top edge form a row. The map orders the rows from top to bottom and the
// sort orders each one from left to right: toolbars at (120, 0), (0, 30) and (0, 0) come back as
// two rows, the first holding x 0 and then x 120. isVisibleTo(this) leaves out toolbars hidden
// themselves but still counts the others when the dock itself is hidden, which the hidden() signal
// relies on.
std::vector<std::vector<QToolBar *>> ToolbarDock::RowsShown() const {
  std::map<int, std::vector<QToolBar *>> by_top;
  for (QToolBar *bar : held_)
    if (bar->isVisibleTo(this)) by_top[bar->y()].push_back(bar);
  std::vector<std::vector<QToolBar *>> rows;
  for (auto &[top, row] : by_top) {
    std::sort(row.begin(), row.end(), [](QToolBar *a, QToolBar *b) { return a->x() < b->x(); });
    rows.push_back(row);
  }
  return rows;
}

void ToolbarDock::contextMenuEvent(QContextMenuEvent *event) {
  QToolBar *bar = ToolbarAt(childAt(event->pos()));
  if (!bar) {
    // The dock's empty end of a row belongs to the row's last toolbar.
    for (QToolBar *b : held_)
      if (b->isVisible() && event->pos().y() >= b->y() && event->pos().y() < b->y() + b->height())
        bar = b;
  }
  if (bar) emit menuWanted(bar, event->globalPos());
  // Accepted even when no toolbar was found, so the event does not travel on to the parent widget.
  event->accept();
}

bool ToolbarDock::event(QEvent *event) {
  if (event->type() == QEvent::Hide) emit hidden();
  return QMainWindow::event(event);
}

// --- FloatingToolbar ----------------------------------------------------------------------

FloatingToolbar::FloatingToolbar(QToolBar *bar, QWidget *window)
    : QWidget(window, Qt::Tool), bar_(bar) {
  setWindowTitle(bar->windowTitle());
  setObjectName(bar->objectName() + QStringLiteral("Floating"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  // Holds the window to the size the toolbar asks for, so it cannot be resized by hand.
  column->setSizeConstraint(QLayout::SetFixedSize);
  bar->setMovable(false);
  // Changing the parent hides the toolbar; Float shows it again inside this window.
  bar->setParent(this);
  column->addWidget(bar);
}

void FloatingToolbar::closeEvent(QCloseEvent *event) {
  // Closed from its title bar: the toolbar is hidden, as the View menu would hide it. (The
  // program itself only ever hides it.)
  emit closedByUser();
  QWidget::closeEvent(event);
}

void FloatingToolbar::contextMenuEvent(QContextMenuEvent *event) {
  emit menuWanted(bar_, event->globalPos());
  event->accept();
}

// --- ToolbarDocks -------------------------------------------------------------------------

ToolbarDocks::ToolbarDocks(QWidget *window, const std::array<QToolBar *, kToolbarCount> &bars,
                           const std::array<QAction *, kToolbarCount> &toggles)
    : QObject(window), window_(window), bars_(bars), toggles_(toggles) {
  for (Dock d : kDocks) {
    auto *dock = new ToolbarDock(d, window);
    docks_[static_cast<std::size_t>(d)] = dock;
    connect(dock, &ToolbarDock::menuWanted, this,
            [this](QToolBar *bar, const QPoint &at) { BarMenu(bar)->popup(at); });
    // A dock going out of sight has its arrangement read one last time, which lets Capture skip
    // hidden docks without losing what was dragged.
    connect(dock, &ToolbarDock::hidden, this, [this, d] { SyncFromScreen(d); });
  }
  for (std::size_t i = 0; i < kToolbarCount; ++i) {
    const auto id = static_cast<ToolbarId>(i);
    // The toggle actions are the one switch for visibility: the menus and the close button of a
    // floating toolbar all change the action, and SetBarVisible follows from its signal.
    connect(toggles_[i], &QAction::toggled, this, [this, id](bool on) { SetBarVisible(id, on); });
  }
  window_->installEventFilter(this);
  layout_ = DefaultToolbarLayout(window_->x(), window_->y());
}

ToolbarDocks::~ToolbarDocks() {
  if (!window_) return;
  window_->removeEventFilter(this);
  // The native window exists only once the main window has been created on the platform, so the
  // handle may be null.
  if (QWindow *main = window_->windowHandle()) main->removeEventFilter(this);
}

FloatingToolbar *ToolbarDocks::floating(ToolbarId id) const {
  return floating_[static_cast<std::size_t>(id)].data();
}

int ToolbarDocks::IndexOf(const QToolBar *bar) const {
  auto it = std::find(bars_.begin(), bars_.end(), bar);
  return it == bars_.end() ? -1 : static_cast<int>(it - bars_.begin());
}

// Works in an order that matters: toolbars that no longer float leave their windows, the docks are
// filled, the rest float, and visibility comes last, when every toolbar is in its place.
void ToolbarDocks::Restore(const ToolbarLayout &layout) {
  layout_ = layout;
  for (std::size_t i = 0; i < kToolbarCount; ++i) {
    const auto id = static_cast<ToolbarId>(i);
    if (layout_[i].dock != Dock::kFloating && floating(id)) Unfloat(id);
  }
  // The docks first: a dock lets go of a bar by hiding it, so a bar leaves its dock before
  // it floats.
  for (Dock d : kDocks)
    PlaceDock(d);
  for (std::size_t i = 0; i < kToolbarCount; ++i) {
    const auto id = static_cast<ToolbarId>(i);
    if (layout_[i].dock == Dock::kFloating && !floating(id))
      Float(id, QPoint(layout_[i].left, layout_[i].top));
  }
  for (std::size_t i = 0; i < kToolbarCount; ++i) {
    // setChecked() emits toggled() only when the state changes, so SetBarVisible is called
    // directly below. The blocker keeps it from running a second time when the state does change.
    QSignalBlocker quiet(toggles_[i]);
    toggles_[i]->setChecked(layout_[i].visible);
    SetBarVisible(static_cast<ToolbarId>(i), layout_[i].visible);
  }
}

// Brings the layout up to date before returning it: visible docks are read from the screen, and
// floating toolbars give their window positions.
ToolbarLayout ToolbarDocks::Capture() {
  for (Dock d : kDocks)
    if (dock(d)->isVisible()) SyncFromScreen(d);
  for (std::size_t i = 0; i < kToolbarCount; ++i)
    if (FloatingToolbar *w = floating_[i].data()) {
      layout_[i].left = w->x();
      layout_[i].top = w->y();
    }
  return layout_;
}

// Takes into the layout what the user has dragged within a dock. Positions are written for each
// toolbar shown, but the rows are renumbered only when their arrangement differs from the
// layout's.
void ToolbarDocks::SyncFromScreen(Dock d) {
  ToolbarDock *target = dock(d);
  if (!target) return;
  std::vector<std::vector<ToolbarId>> shown;
  for (const std::vector<QToolBar *> &row : target->RowsShown()) {
    shown.emplace_back();
    for (QToolBar *bar : row) {
      const int i = IndexOf(bar);
      if (i < 0) continue;
      shown.back().push_back(static_cast<ToolbarId>(i));
      layout_[static_cast<std::size_t>(i)].left = bar->x();
      layout_[static_cast<std::size_t>(i)].top = bar->y();
    }
  }
  // The rows as the layout has them, of the toolbars shown: when they agree, the user moved
  // nothing and the layout keeps its numbers.
  const std::vector<std::vector<ToolbarId>> rows = DockRows(layout_, d);
  std::vector<std::vector<ToolbarId>> expected;
  auto is_shown = [&](ToolbarId id) {
    for (const auto &row : shown)
      if (std::find(row.begin(), row.end(), id) != row.end()) return true;
    return false;
  };
  for (const auto &row : rows) {
    std::vector<ToolbarId> kept;
    for (ToolbarId id : row)
      if (is_shown(id)) kept.push_back(id);
    // A row whose toolbars are all hidden takes no place on the screen, so it is left out of the
    // comparison too.
    if (!kept.empty()) expected.push_back(kept);
  }
  // With rows {A, B} and {C} and B hidden, the screen shows {A} and {C}; expected is the same, so
  // B keeps its place. If C is dragged behind A, the screen shows {A, C}, the two differ, and B is
  // added below to give {A, C, B}.
  if (expected == shown) return;
  // Rearranged by dragging: the hidden toolbars keep the row they had, at its end.
  std::vector<std::vector<ToolbarId>> arranged = shown;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (ToolbarId id : rows[r]) {
      if (is_shown(id)) continue;
      // When the screen has fewer rows than the toolbar's old row number, the toolbar gets a new
      // row at the end.
      if (r < arranged.size())
        arranged[r].push_back(id);
      else
        arranged.push_back({id});
    }
  NumberRows(layout_, arranged);
}

// Fills the dock from the layout. Place leaves toolbars hidden, so each one's visibility is set
// again from the layout before the dock decides whether to show itself.
void ToolbarDocks::PlaceDock(Dock d) {
  std::vector<std::vector<QToolBar *>> rows;
  for (const std::vector<ToolbarId> &row : DockRows(layout_, d)) {
    rows.emplace_back();
    for (ToolbarId id : row)
      rows.back().push_back(bar(id));
  }
  dock(d)->Place(rows);
  for (const auto &row : rows)
    for (QToolBar *b : row)
      b->setVisible(layout_[static_cast<std::size_t>(IndexOf(b))].visible);
  UpdateDockShown(d);
}

void ToolbarDocks::UpdateDockShown(Dock d) {
  bool any = false;
  for (const ToolbarPlace &p : layout_)
    any = any || (p.dock == d && p.visible);
  ToolbarDock *target = dock(d);
  // Asks about the dock's own state relative to its parent, so the answer holds while the main
  // window is hidden. Hiding the dock runs SyncFromScreen, but by then none of its toolbars is
  // visible, both row lists are empty, and the layout stays as it was.
  if (target->isVisibleTo(target->parentWidget()) != any) target->setVisible(any);
}

void ToolbarDocks::MoveBar(ToolbarId id, Dock to) {
  ToolbarPlace &place = PlaceOf(layout_, id);
  // Copied before MoveToDock changes the layout entry that place refers to; the old dock is still
  // needed afterwards.
  const Dock from = place.dock;
  if (from == to) return;
  // Rows the user has dragged must be in the layout before PlaceDock rebuilds this dock from it.
  if (from != Dock::kFloating && dock(from)->isVisible()) SyncFromScreen(from);
  QToolBar *b = bar(id);
  // Read before the toolbar leaves its old place, so that it floats where it was seen. A hidden
  // toolbar has no useful position and takes the main window's corner.
  const QPoint at = b->isVisible() ? b->mapToGlobal(QPoint(0, 0)) : window_->geometry().topLeft();
  if (from == Dock::kFloating) Unfloat(id);
  MoveToDock(layout_, id, to);
  // The old dock lets go first: removing a toolbar hides it, which would undo a Float or PlaceDock
  // done earlier.
  if (from != Dock::kFloating) PlaceDock(from);
  if (to == Dock::kFloating)
    Float(id, at);
  else
    PlaceDock(to);
}

void ToolbarDocks::BringToRowStart(ToolbarId id) {
  const Dock d = PlaceOf(layout_, id).dock;
  if (d == Dock::kFloating) return;
  if (dock(d)->isVisible()) SyncFromScreen(d);
  const std::vector<std::vector<ToolbarId>> before = DockRows(layout_, d);
  toburi::BringToRowStart(layout_, id);
  // The dock is rebuilt only if the order changed, so a toolbar already at the start of its row
  // causes no new layout.
  if (DockRows(layout_, d) != before) PlaceDock(d);
}

void ToolbarDocks::SetBarVisible(ToolbarId id, bool visible) {
  ToolbarPlace &place = PlaceOf(layout_, id);
  place.visible = visible;
  if (place.dock == Dock::kFloating) {
    // For a floating toolbar the window is shown or hidden, while the toolbar inside stays
    // visible.
    ShowFloating(id);
    return;
  }
  bar(id)->setVisible(visible);
  UpdateDockShown(place.dock);
}

// The toolbar must be out of its dock by now. The window is made even for a toolbar switched off;
// ShowFloating then keeps it hidden until it is wanted.
void ToolbarDocks::Float(ToolbarId id, QPoint at) {
  const auto i = static_cast<std::size_t>(id);
  auto *w = new FloatingToolbar(bar(id), window_);
  bar(id)->setVisible(true);
  w->adjustSize();
  w->move(OnScreen(w, at));
  // The layout records the position after OnScreen has adjusted it, not the one asked for.
  layout_[i].left = w->x();
  layout_[i].top = w->y();
  floating_[i] = w;
  connect(w, &FloatingToolbar::menuWanted, this,
          [this](QToolBar *b, const QPoint &p) { BarMenu(b)->popup(p); });
  // Unchecking the action leads through toggled() to SetBarVisible, which updates the layout. The
  // window is kept, so checking the action again brings it back.
  connect(w, &FloatingToolbar::closedByUser, this, [this, i] { toggles_[i]->setChecked(false); });
  ShowFloating(id);
}

void ToolbarDocks::Unfloat(ToolbarId id) {
  const auto i = static_cast<std::size_t>(id);
  FloatingToolbar *w = floating_[i].data();
  if (!w) return;
  QToolBar *b = bar(id);
  // The toolbar is a child of the floating window and would be deleted with it.
  b->setParent(window_);  // out of the window before it goes
  b->hide();
  w->hide();
  w->deleteLater();
  // Cleared at once, though the window itself goes later, so floating(id) reports the toolbar as
  // no longer floating. The toolbar stays hidden until PlaceDock puts it in a dock.
  floating_[i] = nullptr;
}

void ToolbarDocks::ShowFloating(ToolbarId id) {
  const auto i = static_cast<std::size_t>(id);
  FloatingToolbar *w = floating_[i].data();
  if (!w) return;
  if (!layout_[i].visible || !window_->isVisible()) {
    w->hide();
    return;
  }
  // Shown once the main window is on the screen, and above it: shown before, it would be
  // stacked under the main window when that comes up.
  QWindow *main = window_->windowHandle();
  // Returning early loses nothing: eventFilter calls this again when the main window is exposed. A
  // window already showing is not raised a second time.
  if (!main || !main->isExposed() || w->isVisible()) return;
  w->show();
  w->raise();
}

// Picks the screen under the point, then the main window's, then the primary one; with none at all
// the point is returned unchanged.
QPoint ToolbarDocks::OnScreen(QWidget *floating, QPoint at) const {
  QScreen *screen = QGuiApplication::screenAt(at);
  if (!screen) screen = window_->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return at;
  const QRect area = screen->availableGeometry();
  // The title bar the window manager adds is not known before the window shows: allow for one.
  constexpr int kFrameAllowance = 32;
  // A toolbar asking for a height of 30 is tested as 62 high, which leaves room for the title bar.
  const QSize size = floating->sizeHint() + QSize(0, kFrameAllowance);
  ScreenRect r = KeepOnScreen({at.x(), at.y(), size.width(), size.height()},
                              {area.x(), area.y(), area.width(), area.height()});
  return {r.left, r.top};
}

QMenu *ToolbarDocks::BarMenu(QToolBar *b) {
  const int i = IndexOf(b);
  auto *menu = new QMenu(window_);
  // A new menu is built for each request and deletes itself when it closes, so its ticks match the
  // layout at that moment.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (i < 0) return menu;
  const auto id = static_cast<ToolbarId>(i);
  // An action group is exclusive by default, so the places behave as radio entries. Choosing the
  // one already ticked reaches MoveBar, which returns at once.
  auto *group = new QActionGroup(menu);
  for (const PlaceEntry &entry : kPlaceEntries) {
    QAction *a = menu->addAction(QString::fromUtf8(entry.caption));
    a->setCheckable(true);
    a->setChecked(PlaceOf(layout_, id).dock == entry.dock);
    group->addAction(a);
    const Dock to = entry.dock;
    connect(a, &QAction::triggered, this, [this, id, to] { MoveBar(id, to); });
  }
  menu->addSeparator();
  // These are the shared toggle actions, not copies: the menu does not own them, and they outlive
  // it.
  for (QAction *toggle : toggles_)
    menu->addAction(toggle);
  return menu;
}

bool ToolbarDocks::eventFilter(QObject *object, QEvent *event) {
  const bool window_event =
      object == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide);
  // The main window's own window, once there is one: the floating toolbars come up when it
  // is on the screen.
  const bool exposed = object == window_->windowHandle() && event->type() == QEvent::Expose;
  if (window_event || exposed) {
    // The native window may not exist when the constructor runs, so its filter is installed at the
    // first show or hide event that finds one, and the flag keeps that to a single time.
    if (window_event && window_->windowHandle() && !watching_exposure_) {
      window_->windowHandle()->installEventFilter(this);
      watching_exposure_ = true;
    }
    for (std::size_t i = 0; i < kToolbarCount; ++i)
      if (floating_[i]) ShowFloating(static_cast<ToolbarId>(i));
  }
  // The events are only observed; passing them to the base class lets them go on to the window.
  return QObject::eventFilter(object, event);
}

}  // namespace toburi

// The window's three toolbar docks and its floating toolbars. Qt moves a toolbar by dragging
// only inside the main window that holds it, so each dock is a main window of its own, nested
// where the dock belongs: a toolbar is dragged to another row or place inside its dock, and
// its context menu moves it to another dock or into a small window of its own (floating).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

#include "mainwindow/toolbar_layout.h"

class QAction;
class QMenu;
class QToolBar;

namespace toburi {

// One dock ("Dock971", "Dock972", "Dock973"): its toolbars in rows at its top, as tall as its
// rows; hidden while it shows no toolbar.
class ToolbarDock : public QMainWindow {
  Q_OBJECT

 public:
  ToolbarDock(Dock id, QWidget *parent);
  Dock id() const { return id_; }

  // Puts the toolbars in, row by row, in place of those it held.
  void Place(const std::vector<std::vector<QToolBar *>> &rows);
  // The toolbars shown on it as they stand now, row by row, each row left to right.
  std::vector<std::vector<QToolBar *>> RowsShown() const;

 signals:
  void menuWanted(QToolBar *bar, const QPoint &global_pos);
  void hidden();  // about to be hidden (its page hides, say): its layout is still as shown

 protected:
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool event(QEvent *event) override;
  QMenu *createPopupMenu() override { return nullptr; }

 private:
  Dock id_;
  std::vector<QToolBar *> held_;
};

// The small window a floating toolbar stands in; closing it hides the toolbar.
class FloatingToolbar : public QWidget {
  Q_OBJECT

 public:
  FloatingToolbar(QToolBar *bar, QWidget *window);
  QToolBar *bar() const { return bar_; }

 signals:
  void menuWanted(QToolBar *bar, const QPoint &global_pos);
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

 private:
  QToolBar *bar_;  // not owned while docked again; owned as a child while floating
};

class ToolbarDocks : public QObject {
  Q_OBJECT

 public:
  // bars and toggles (the View menu's "ツールバー" entries) in the settings' order. The
  // docks are made as children of window; their places in it are the caller's.
  ToolbarDocks(QWidget *window, const std::array<QToolBar *, kToolbarCount> &bars,
               const std::array<QAction *, kToolbarCount> &toggles);
  ~ToolbarDocks() override;

  ToolbarDock *dock(Dock id) const { return docks_[static_cast<std::size_t>(id)]; }
  QToolBar *bar(ToolbarId id) const { return bars_[static_cast<std::size_t>(id)]; }
  // The floating window of a toolbar, nullptr while it is docked.
  FloatingToolbar *floating(ToolbarId id) const;

  // Places every toolbar as the layout says, floating ones kept on the screen, and ticks the
  // toggles of the shown ones.
  void Restore(const ToolbarLayout &layout);
  // The layout as it stands now: rows and places as the user arranged them.
  ToolbarLayout Capture();

  // Docks the toolbar in a new row of a dock, or makes it float where it stands.
  void MoveBar(ToolbarId id, Dock dock);
  // The toolbar becomes the first of its row (a floating one stays as it is).
  void BringToRowStart(ToolbarId id);
  // Shows or hides the toolbar wherever it is.
  void SetBarVisible(ToolbarId id, bool visible);

  // The context menu of a toolbar: its docks, floating, and the toolbars shown.
  QMenu *BarMenu(QToolBar *bar);

 protected:
  bool eventFilter(QObject *object, QEvent *event) override;

 private:
  int IndexOf(const QToolBar *bar) const;
  void SyncFromScreen(Dock dock);
  void PlaceDock(Dock dock);
  void UpdateDockShown(Dock dock);
  void Float(ToolbarId id, QPoint at);
  void Unfloat(ToolbarId id);
  void ShowFloating(ToolbarId id);
  QPoint OnScreen(QWidget *floating, QPoint at) const;

  QWidget *window_;  // not owned
  std::array<QToolBar *, kToolbarCount> bars_;
  std::array<QAction *, kToolbarCount> toggles_;
  std::array<ToolbarDock *, 3> docks_{};  // owned by window_
  std::array<QPointer<FloatingToolbar>, kToolbarCount> floating_{};
  ToolbarLayout layout_;
  bool watching_exposure_ = false;  // the main window's own window tells when it shows
};

}  // namespace toburi

// The splitter between the navigator and the editor pane. While it is dragged, the pane being
// resized takes one pixel more than the mouse proposes (SplitterDragPosition).
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

#include "mainwindow/display_modes.h"

namespace toburi {

class PaneSplitter : public QSplitter {
  Q_OBJECT

 public:
  explicit PaneSplitter(QWidget *parent = nullptr);

  // The display mode the drag rule asks (the pane docked right is the editor's in
  // NavigatorOnly); BothPanes until it is given.
  void SetModeSource(std::function<DisplayMode()> mode) { mode_ = std::move(mode); }
  DisplayMode Mode() const { return mode_ ? mode_() : DisplayMode::BothPanes; }

 protected:
  QSplitterHandle *createHandle() override;

 private:
  std::function<DisplayMode()> mode_;
};

class PaneSplitterHandle : public QSplitterHandle {
  Q_OBJECT

 public:
  explicit PaneSplitterHandle(PaneSplitter *splitter);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

 private:
  int offset_ = 0;  // where in the handle it was grabbed
};

}  // namespace toburi

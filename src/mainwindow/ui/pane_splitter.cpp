// The pane splitter and its handle.
#include "mainwindow/ui/pane_splitter.h"

#include <QMouseEvent>

namespace toburi {

// Makes the splitter's handles, which record where a left press grabbed them and, on later moves,
// pass the position through SplitterDragPosition for the current display mode.
PaneSplitter::PaneSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent) {}

QSplitterHandle *PaneSplitter::createHandle() {
  return new PaneSplitterHandle(this);
}

PaneSplitterHandle::PaneSplitterHandle(PaneSplitter *splitter)
    : QSplitterHandle(Qt::Horizontal, splitter) {}

void PaneSplitterHandle::mousePressEvent(QMouseEvent *event) {
  QSplitterHandle::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) offset_ = event->position().toPoint().x();
}

void PaneSplitterHandle::mouseMoveEvent(QMouseEvent *event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Global coordinates are used because the handle itself moves during the drag. A pointer at x
  // 305 in the splitter, grabbed 3 pixels in, proposes 302.
  const int proposed =
      parentWidget()->mapFromGlobal(event->globalPosition().toPoint()).x() - offset_;
  moveSplitter(SplitterDragPosition(proposed, static_cast<PaneSplitter *>(splitter())->Mode()));
}

}  // namespace toburi

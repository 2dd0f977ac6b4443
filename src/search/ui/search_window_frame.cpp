// The frame of the find and replace windows.
#include "search/ui/search_window_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

namespace toburi {

// Builds the frame in two steps: AddStatusBar makes the bar and hands back its label, then
// LayOutSearchWindow places that bar beneath the fields and buttons. The widgets end up as
// children of the window, so Qt deletes them with it.
QStatusBar *AddStatusBar(QWidget *window, QLabel **panel) {
  auto *bar = new QStatusBar(window);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  *panel = new QLabel(bar);
  bar->addWidget(*panel, 1);
  return bar;
}

void LayOutSearchWindow(QWidget *window, QLayout *fields,
                        std::initializer_list<QPushButton *> buttons, QStatusBar *status_bar) {
  auto *column = new QVBoxLayout;
  for (QPushButton *b : buttons)
    column->addWidget(b);
  column->addStretch(1);
  auto *body = new QHBoxLayout;
  body->addLayout(fields, 1);
  body->addLayout(column);
  auto *all = new QVBoxLayout(window);
  // Without margins here the status bar reaches the window's edges; the inner widget's layout
  // still keeps its own around the fields and buttons.
  all->setContentsMargins(0, 0, 0, 0);
  all->setSpacing(0);
  auto *inner = new QWidget(window);
  inner->setLayout(body);
  all->addWidget(inner, 1);
  all->addWidget(status_bar);
}

void BringToFront(QWidget *window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace toburi

// What the find and replace windows share: their fields beside a column of buttons, a status
// bar of one panel along the bottom, and coming to the front when their command is chosen.
#pragma once

#include <initializer_list>

class QLabel;
class QLayout;
class QPushButton;
class QStatusBar;
class QWidget;

namespace toburi {

// A status bar "StatusBar1" in window with one panel, *panel, across its whole width.
QStatusBar *AddStatusBar(QWidget *window, QLabel **panel);

// Lays window out: fields on the left, the buttons in a column on the right (the space below
// them left empty), and status_bar along the bottom edge with no margin around it.
void LayOutSearchWindow(QWidget *window, QLayout *fields,
                        std::initializer_list<QPushButton *> buttons, QStatusBar *status_bar);

// Shows window, not modal, in front and active.
void BringToFront(QWidget *window);

}  // namespace toburi

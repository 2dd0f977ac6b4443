// F1 in a dialog or window does what its help button does, as the help buttons' key.
#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace toburi {

inline void GiveHelpKey(QWidget *window, QAbstractButton *help_button) {
  auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  QObject::connect(key, &QShortcut::activated, help_button, &QAbstractButton::click);
}

}  // namespace toburi

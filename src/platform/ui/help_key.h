// F1 in a dialog or window does what its help button does, as the help buttons' key.
#pragma once

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace toburi {

// Takes F1 in a window before any shortcut sees it: a tool window also answers its main
// window's keys, and the main window's F1 beside a shortcut of the window's own would leave
// the key to neither.
class HelpKey : public QObject {
 public:
  HelpKey(QWidget *window, QAbstractButton *help_button)
      : QObject(window), button_(help_button) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
      return false;
    event->accept();
    if (event->type() == QEvent::KeyPress && button_) button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

inline void GiveHelpKey(QWidget *window, QAbstractButton *help_button) {
  new HelpKey(window, help_button);
}

}  // namespace toburi

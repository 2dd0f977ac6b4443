// The program's input held back while its document is busy elsewhere.
#include "platform/ui/input_gate.h"

#include <QApplication>
#include <QEvent>

namespace toburi {

// Drops user input through an event filter on the application object, which sees events before
// their receivers do. closed_ makes repeated calls of Close or Open harmless, so each override
// cursor set is restored once and the destructor may call Open at any time.
void InputGate::Close() {
  if (closed_) return;
  closed_ = true;
  qApp->installEventFilter(this);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void InputGate::Open() {
  if (!closed_) return;
  closed_ = false;
  qApp->removeEventFilter(this);
  QGuiApplication::restoreOverrideCursor();
}

bool InputGate::eventFilter(QObject *, QEvent *event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      // True ends the event's delivery here.
      return true;
    default:
      return false;
  }
}

}  // namespace toburi

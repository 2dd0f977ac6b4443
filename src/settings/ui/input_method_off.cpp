// An event filter that overrules the widget's own answer to the "enabled" query.
#include "settings/ui/input_method_off.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace toburi::settings {
namespace {

class InputMethodOff : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::InputMethodQuery) return false;
    auto *query = static_cast<QInputMethodQueryEvent *>(event);
    watched->event(query);  // the widget's own answers; filters are not run again
    if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, false);
    return true;
  }
};

}  // namespace

void SwitchInputMethodOff(QWidget *widget) {
  widget->setAttribute(Qt::WA_InputMethodEnabled, false);
  widget->installEventFilter(new InputMethodOff(widget));
  if (widget->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

}  // namespace toburi::settings

// The input-method modes of text fields.
#include "editor/ui/ime_mode.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QVariant>
#include <QWidget>

#include "editor/ui/ime_switch.h"

namespace toburi {
namespace {

constexpr char kModeProperty[] = "toburiImeMode";
constexpr char kWatcherName[] = "toburiImeFieldWatcher";

// Hints that tell an input method to stay with Latin letters or digits: an "on" field drops them.
constexpr Qt::InputMethodHints kLatinHints =
    Qt::ImhPreferNumbers | Qt::ImhPreferUppercase | Qt::ImhPreferLowercase | Qt::ImhPreferLatin |
    Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhUppercaseOnly | Qt::ImhLowercaseOnly |
    Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly | Qt::ImhUrlCharactersOnly |
    Qt::ImhLatinOnly;

bool IsOn(ImeMode mode) {
  return mode == ImeMode::Open || mode == ImeMode::Hira;
}

// Keeps the mode working on the field: asks the input method to show whenever the field gets
// the focus in an "on" mode, and answers "no input method" for a disabled one (a QLineEdit
// answers Qt::ImEnabled itself, whatever Qt::WA_InputMethodEnabled says).
class FieldWatcher : public QObject {
 public:
  explicit FieldWatcher(QWidget *field) : QObject(field) { setObjectName(kWatcherName); }
  ImeMode mode = ImeMode::DontCare;

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::FocusIn && IsOn(mode)) SwitchOn(static_cast<QFocusEvent *>(event));
    if (event->type() == QEvent::InputMethodQuery && mode == ImeMode::Disable) {
      auto *query = static_cast<QInputMethodQueryEvent *>(event);
      static_cast<QObject *>(watched)->event(query);  // the field's own answers first
      if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, false);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void SwitchOn(const QFocusEvent *event) {
    QGuiApplication::inputMethod()->show();
    if (event->reason() == Qt::PopupFocusReason) return;  // back from a menu: left as it was
    SwitchInputMethodOnFor(static_cast<QWidget *>(parent()));
  }
};

void ApplyToOne(QWidget *w, ImeMode mode) {
  w->setAttribute(Qt::WA_InputMethodEnabled, mode != ImeMode::Disable);
  Qt::InputMethodHints hints = w->inputMethodHints();
  if (IsOn(mode)) hints &= ~kLatinHints;
  if (mode == ImeMode::Disable) hints |= Qt::ImhPreferLatin;
  w->setInputMethodHints(hints);
  w->setProperty(kModeProperty, static_cast<int>(mode));
  auto *watcher = static_cast<FieldWatcher *>(
      w->findChild<QObject *>(kWatcherName, Qt::FindDirectChildrenOnly));
  if (!watcher) {
    watcher = new FieldWatcher(w);
    w->installEventFilter(watcher);
  }
  watcher->mode = mode;
}

}  // namespace

void ApplyImeMode(QWidget *field, ImeMode mode) {
  bool focused = false;
  for (QWidget *w = field; w; w = w->focusProxy()) {
    ApplyToOne(w, mode);
    focused = focused || w->hasFocus();
  }
  if (focused) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

ImeMode ImeModeOf(const QWidget *field) {
  const QVariant v = field->property(kModeProperty);
  return v.isValid() ? static_cast<ImeMode>(v.toInt()) : ImeMode::DontCare;
}

}  // namespace toburi

// Switching the input method on through its own bus interface.
#include "editor/ui/ime_switch.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace toburi {
namespace {

// fcitx5 makes a new window's input context and gives it the focus over the bus, after the
// window's first focus; a few milliseconds as a rule.
constexpr int kSecondAskMs = 200;

// Whether a session bus can be reached without libdbus starting one (its X11 autolaunch).
bool SessionBusKnown() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

InputMethodKind InputMethodInUse() {
  const QByteArray module = qgetenv("QT_IM_MODULE").toLower();
  if (module == "fcitx" || module == "fcitx5") return InputMethodKind::kFcitx5;
  if (module == "ibus") return InputMethodKind::kIbus;
  return InputMethodKind::kOther;
}

void AskInputMethodToSwitchOn() {
  if (InputMethodInUse() != InputMethodKind::kFcitx5 || !SessionBusKnown()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage activate = QDBusMessage::createMethodCall(
      QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
      QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("Activate"));
  activate.setAutoStartService(false);
  bus.send(activate);  // the answer, or the error of a missing service, is not awaited
}

void SwitchInputMethodOnFor(QWidget *field) {
  if (InputMethodInUse() != InputMethodKind::kFcitx5) return;
  for (int delay : {0, kSecondAskMs})
    QTimer::singleShot(delay, field, [field] {
      if (field->hasFocus()) AskInputMethodToSwitchOn();
    });
}

}  // namespace toburi

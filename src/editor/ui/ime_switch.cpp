// Switching the input method on through its own bus interface.
#include "editor/ui/ime_switch.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QString>

namespace toburi {
namespace {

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

}  // namespace toburi

// Switching the input method on when an "on" field gets the focus: fcitx5's controller is
// asked, on a session bus of the test's own with a stand-in controller.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include "editor/ui/ime_mode.h"
#include "editor/ui/ime_switch.h"

using toburi::ImeMode;

// fcitx5's controller, as far as the program uses it.
class FakeController : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.fcitx.Fcitx.Controller1")

 public:
  int activated = 0;

 public slots:
  void Activate() { ++activated; }
};

class ImeSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) QSKIP("no dbus-daemon to run a bus of the test's own");
    bus_.start(daemon, {"--session", "--nofork", "--print-address"});
    QVERIFY(bus_.waitForReadyRead(5000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.readLine().trimmed());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerObject(QStringLiteral("/controller"), &controller_,
                               QDBusConnection::ExportAllSlots));
  }
  void cleanupTestCase() {
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.fcitx.Fcitx5"));
    bus_.kill();
    bus_.waitForFinished();
  }
  void init() {
    controller_.activated = 0;
    qputenv("QT_IM_MODULE", "fcitx");
  }
  void cleanup() { qunsetenv("QT_IM_MODULE"); }

  // Each time an "on" field gets the focus the controller is asked to activate (at once and
  // once more shortly after, for a window fcitx5 is only learning of); a field
  // that leaves the input method alone, or turns it off, asks nothing, and neither does
  // anything under another input method.
  void onFieldsAskFcitx5ToActivate_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<int>("asked");
    QTest::addRow("hiragana, fcitx5") << int(ImeMode::Hira) << QByteArray("fcitx") << 4;
    QTest::addRow("open, fcitx5") << int(ImeMode::Open) << QByteArray("fcitx5") << 4;
    QTest::addRow("don't care") << int(ImeMode::DontCare) << QByteArray("fcitx") << 0;
    QTest::addRow("disable") << int(ImeMode::Disable) << QByteArray("fcitx") << 0;
    QTest::addRow("hiragana, IBus") << int(ImeMode::Hira) << QByteArray("ibus") << 0;
  }

  void onFieldsAskFcitx5ToActivate() {
    QFETCH(int, mode);
    QFETCH(QByteArray, module);
    QFETCH(int, asked);
    qputenv("QT_IM_MODULE", module);
    QVERIFY(QDBusConnection::sessionBus().registerService(QStringLiteral("org.fcitx.Fcitx5")));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    auto *other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    toburi::ApplyImeMode(field, static_cast<ImeMode>(mode));
    window.show();
    other->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    other->setFocus();
    field->setFocus();
    QTRY_COMPARE(controller_.activated, asked);
    // The calls go out in order: once this last one has come, every earlier one has.
    qputenv("QT_IM_MODULE", "fcitx");
    toburi::AskInputMethodToSwitchOn();
    QTRY_COMPARE(controller_.activated, asked + 1);
  }

  // Without fcitx5 on the bus the field still takes the focus at once and nothing is started.
  void nothingHappensWithoutTheService() {
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.fcitx.Fcitx5"));
    QLineEdit field;
    toburi::ApplyImeMode(&field, ImeMode::Hira);
    field.show();
    field.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QCoreApplication::processEvents();
    toburi::AskInputMethodToSwitchOn();
    QVERIFY(!QDBusConnection::sessionBus()
                 .interface()
                 ->isServiceRegistered(QStringLiteral("org.fcitx.Fcitx5"))
                 .value());
    QCOMPARE(controller_.activated, 0);
  }

 private:
  QProcess bus_;
  FakeController controller_;
};

QTEST_MAIN(ImeSwitchTest)
#include "ime_switch_test.moc"

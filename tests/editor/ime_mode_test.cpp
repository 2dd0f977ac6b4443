// The input-method modes every text field shares, on the kinds of field that use them.
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include "editor/ui/body_editor.h"
#include "editor/ui/ime_mode.h"

using toburi::ImeMode;

namespace {

// What the platform's input method is told about the focused field.
bool FocusAcceptsInputMethod() {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(QGuiApplication::focusObject(), &query);
  return query.value(Qt::ImEnabled).toBool();
}

}  // namespace

class ImeModeTest : public QObject {
  Q_OBJECT

 private slots:
  void modesReachTheWidgetThatTakesTheKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addRow("spin box") << "spin";
    QTest::addRow("line edit") << "line";
    QTest::addRow("body editor") << "editor";
  }

  void modesReachTheWidgetThatTakesTheKeys() {
    QFETCH(QString, field);
    QWidget window;
    QWidget *w = nullptr;
    if (field == "spin")
      w = new QSpinBox(&window);
    else if (field == "line")
      w = new QLineEdit(&window);
    else
      w = new toburi::BodyEditor(&window);
    w->setInputMethodHints(w->inputMethodHints() | Qt::ImhDigitsOnly);
    window.show();
    w->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (field != "editor") QCOMPARE(toburi::ImeModeOf(w), ImeMode::DontCare);

    toburi::ApplyImeMode(w, ImeMode::Disable);  // the options dialog's spin boxes
    QCOMPARE(toburi::ImeModeOf(w), ImeMode::Disable);
    QVERIFY(!FocusAcceptsInputMethod());

    toburi::ApplyImeMode(w, ImeMode::Hira);  // the title field with "IMEOpen" set
    QCOMPARE(toburi::ImeModeOf(w), ImeMode::Hira);
    QVERIFY(FocusAcceptsInputMethod());
    QInputMethodQueryEvent hints(Qt::ImHints);
    QApplication::sendEvent(QGuiApplication::focusObject(), &hints);
    QVERIFY(!(Qt::InputMethodHints(hints.value(Qt::ImHints).toInt()) & Qt::ImhDigitsOnly));

    toburi::ApplyImeMode(w, ImeMode::DontCare);
    QVERIFY(FocusAcceptsInputMethod());
  }
};

QTEST_MAIN(ImeModeTest)
#include "ime_mode_test.moc"

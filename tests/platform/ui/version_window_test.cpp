// The version window: its caption, the picture, the version text and the OK button that
// closes it; the splash window shows the same picture.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSplashScreen>
#include <QtTest>

#include "../../support/shots.h"
#include "platform/ui/pictures.h"
#include "platform/ui/version_window.h"

using namespace toburi;

class VersionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void shows_picture_version_and_ok() {
    VersionWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    auto *text = window.findChild<QLabel *>(QStringLiteral("versionText"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Version 1.2.1"));
    bool has_picture = false;
    for (QLabel *label : window.findChildren<QLabel *>())
      has_picture |= label->pixmap().deviceIndependentSize() ==
                     QSizeF(kVersionPictureWidth, kVersionPictureHeight);
    QVERIFY(has_picture);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::Shot(&window, QStringLiteral("version"));
    // Enter presses OK, which closes the window as accepted.
    QTest::keyClick(&window, Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
  }

  void splash_shows_the_picture() {
    auto splash = ShowSplash();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->pixmap().deviceIndependentSize(),
             QSizeF(kVersionPictureWidth, kVersionPictureHeight));
  }
};

QTEST_MAIN(VersionWindowTest)
#include "version_window_test.moc"

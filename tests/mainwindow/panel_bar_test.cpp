// Status bar panels: a text too wide for its panel ends in "…" and shows whole as a tool tip;
// a fixed panel widens for its text instead.
#include <QLabel>
#include <QTest>

#include "mainwindow/ui/panel_bar.h"

using toburi::PanelBar;

class PanelBarTest : public QObject {
  Q_OBJECT

 private slots:
  void aLongTextEndsInAnEllipsisAndShowsWholeAsATip() {
    PanelBar bar({60, 0});
    bar.resize(220, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QString text =
        QString::fromUtf8("復元用のファイルを書き込めません: ディスクがいっぱいです");
    bar.SetText(1, text);
    QLabel *panel = bar.findChildren<QLabel *>().at(1);
    QCOMPARE(bar.Text(1), text);
    QVERIFY(panel->text().endsWith(QChar(0x2026)));
    QVERIFY(text.startsWith(panel->text().chopped(1)));
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width());
    QCOMPARE(panel->toolTip(), text);

    bar.resize(900, bar.height());  // room enough: the whole text, no tip
    QTRY_COMPARE(panel->text(), text);
    QCOMPARE(panel->toolTip(), QString());

    const QString position = QStringLiteral("10023/10025");
    bar.SetText(0, position);  // a fixed panel widens for it
    QLabel *fixed = bar.findChildren<QLabel *>().at(0);
    QTRY_COMPARE(fixed->text(), position);
    QVERIFY(fixed->width() > 60);
  }
};

QTEST_MAIN(PanelBarTest)
#include "panel_bar_test.moc"

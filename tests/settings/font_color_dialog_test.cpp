// The font dialog with its colour control, driven with keys and the mouse.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "../support/shots.h"
#include "settings/ui/font_color_dialog.h"

using namespace toburi::settings;

namespace {

// An empty string means that no row is current, so a comparison with an expected name fails with a
// readable message instead of crashing on a null item.
QString CurrentText(QListWidget *list) {
  return list->currentItem() ? list->currentItem()->text() : QString();
}

}  // namespace

// Qt Test runs each private slot as a separate test. The first three build the dialog directly and
// read the result with Choice(); the last goes through the blocking ChooseFont().
class FontColorDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Passes only where "Noto Sans Mono CJK JP" is installed and font matching picks it for "ＭＳ
  // ゴシック". The list shows the family used for drawing, while Choice() has to return the name asked
  // for.
  void substitutedNameIsShownAsItsFamilyAndKept() {
    QFont initial(QStringLiteral("ＭＳ ゴシック"));
    initial.setPointSize(12);
    initial.setBold(true);
    FontColorDialog dialog(initial, Qt::red, QStringLiteral("フォントの設定"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    toburi::test::Shot(&dialog, "font_color_dialog");

    QCOMPARE(CurrentText(dialog.FamilyList()), QStringLiteral("Noto Sans Mono CJK JP"));
    QVERIFY(dialog.StandInNote()->isVisible());
    QVERIFY(dialog.StandInNote()->text().contains(QStringLiteral("ＭＳ ゴシック")));
    QCOMPARE(CurrentText(dialog.StyleList()), QStringLiteral("Bold"));
    QCOMPARE(dialog.SizeEdit()->text(), QStringLiteral("12"));

    const FontChoice c = dialog.Choice();
    QCOMPARE(c.font.family(), QStringLiteral("ＭＳ ゴシック"));
    QVERIFY(c.font.bold());
    QCOMPARE(c.font.pointSize(), 12);
    QCOMPARE(c.color, QColor(Qt::red));
  }

  void pickingFamilySizeStyleAndColour() {
    QFont initial(QStringLiteral("Noto Sans Mono CJK JP"));
    initial.setPointSize(10);
    FontColorDialog dialog(initial, Qt::black, QString());
    // Replaces the colour dialog. It answers only when it is handed black, so the final colour
    // check also proves that the dialog passes its current colour on.
    dialog.SetColorPicker([](QWidget *, const QColor &from) -> std::optional<QColor> {
      if (from != QColor(Qt::black)) return std::nullopt;
      return QColor(255, 128, 0);
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.StandInNote()->isVisible());

    // Typing in the family field jumps to the first family starting with the text.
    QLineEdit *family_edit = dialog.findChildren<QLineEdit *>().first();
    family_edit->setFocus();
    family_edit->selectAll();
    // The lower-case text shows that the match ignores case. The final "j" is needed to pass over
    // sibling families such as "Noto Sans CJK HK".
    QTest::keyClicks(family_edit, QStringLiteral("noto sans cjk j"));
    QCOMPARE(CurrentText(dialog.FamilyList()), QStringLiteral("Noto Sans CJK JP"));

    dialog.StyleList()->setFocus();
    // The style is picked after the family, from the styles listed at that moment; first() needs a
    // "Bold" entry to be there.
    dialog.StyleList()->setCurrentItem(
        dialog.StyleList()->findItems(QStringLiteral("Bold"), Qt::MatchExactly).first());
    dialog.SizeEdit()->setFocus();
    dialog.SizeEdit()->selectAll();
    QTest::keyClicks(dialog.SizeEdit(), QStringLiteral("20"));
    // The size list is found only by its place among the child lists, so adding or reordering list
    // widgets in the dialog can break this index.
    QCOMPARE(CurrentText(dialog.findChildren<QListWidget *>().at(2)), QStringLiteral("20"));
    QTest::mouseClick(dialog.ColorButton(), Qt::LeftButton);

    const FontChoice c = dialog.Choice();
    QCOMPARE(c.font.family(), QStringLiteral("Noto Sans CJK JP"));
    QVERIFY(c.font.bold());
    QCOMPARE(c.font.pointSize(), 20);
    QCOMPARE(c.color, QColor(255, 128, 0));
  }

  void fontNotInstalledKeepsItsNameAndSize() {
    QFont initial(QStringLiteral("No Such Family"));
    initial.setPixelSize(24);
    initial.setItalic(true);
    FontColorDialog dialog(initial, QColor(), QString());
    // A family that is not installed leaves the list without a current row, and Choice() must then
    // fall back on the name it was given.
    QVERIFY(!dialog.FamilyList()->currentItem());
    const FontChoice c = dialog.Choice();
    QCOMPARE(c.font.family(), QStringLiteral("No Such Family"));
    QVERIFY(c.font.italic());
    // The initial font has a pixel size only, so the dialog has to convert it: at 96 dpi, 24 * 72
    // / 96 gives 18 points.
    QCOMPARE(c.font.pointSize(), qRound(24 * 72.0 / dialog.logicalDpiY()));
    QVERIFY(!c.color.isValid());
  }

  void chooseFontAnswersOkAndCancel() {
    QFont initial(QStringLiteral("ＭＳ 明朝"));
    initial.setPointSize(11);
    // ChooseFont() blocks until the dialog closes, so the key press is queued first and runs
    // inside the dialog's own event loop.
    auto press = [](int key) {
      QTimer::singleShot(0, [key] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
      });
    };
    press(Qt::Key_Return);
    std::optional<FontChoice> ok = ChooseFont(nullptr, initial, Qt::blue, QString());
    QVERIFY(ok);
    QCOMPARE(ok->font.family(), QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(ok->font.pointSize(), 11);
    QCOMPARE(ok->color, QColor(Qt::blue));
    press(Qt::Key_Escape);
    // Escape gives an empty optional, not the initial font handed back.
    QVERIFY(!ChooseFont(nullptr, initial, Qt::blue, QString()));
  }
};

QTEST_MAIN(FontColorDialogTest)
#include "font_color_dialog_test.moc"

// The main window driven as a user drives it: keys, mouse, input-method events.
#include <QMenuBar>
#include <QSignalSpy>

#include "form_fixture.h"

using namespace toburi;
using namespace toburi::test;

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  void startupState() {
    FormFixture f;
    QCOMPARE(f.Caption(), Q("とぶり - NonTitled"));
    QVERIFY(!f.action(Command::kSave)->isEnabled());
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    for (Command c : {Command::kInsertBefore, Command::kAddAfter, Command::kDeleteItem,
                      Command::kMoveUp, Command::kMoveDown, Command::kIndent, Command::kOutdent})
      QVERIFY2(!f.action(c)->isEnabled(), qPrintable(f.action(c)->text()));
    QVERIFY(f.action(Command::kAddChild)->isEnabled());
    QVERIFY(!f.doc().modified);
    QCOMPARE(f.Dump(),
             std::string(
                 "0 0 メインタイトル\n1 0 作業フォルダ\n  |作業フォルダ（ここに文書は書けません）\n"
                 "2 0 ゴミ箱\n  |ゴミ箱（ここに文書は書けません）\n3 0 クリップ\n"
                 "  |クリップボード保管フォルダ（ここに文書は書けません）\nitems: 4\n"));
    auto *tree_bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"));
    auto *editor_bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarEditor"));
    QCOMPARE(tree_bar->Text(0), Q("  1/  4"));
    QCOMPARE(editor_bar->Text(0), Q("   1:  1"));
    QCOMPARE(editor_bar->Text(3), Q("挿入"));
    Shot(f.form.get(), "startup");
  }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"

// Keys and the focus in the main window and its companion windows: each key does what its
// command says, and the focus goes where the user looks.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>

#include "form_fixture.h"
#include "platform/ui/help_window.h"
#include "search/ui/find_form.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// The find window with the hits of text in a body made for it; its grid has the focus.
TFindForm *FindInNewItem(FormFixture &f, const char *body, const char *text) {
  f.Click(f.doc().MainTitleItem());
  QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
  f.FocusEditor();
  f.Commit(f.editor(), Q(body));
  QTest::keyClick(f.editor(), Qt::Key_F, Qt::ControlModifier);
  TFindForm *find = f.form->findForm();
  auto *field = find->findChild<QComboBox *>(QStringLiteral("cbFindString"));
  f.Commit(field->lineEdit(), Q(text));
  QTest::mouseClick(find->findChild<QPushButton *>(QStringLiteral("btnFind")), Qt::LeftButton);
  QApplication::processEvents();
  find->activateWindow();
  if (!QTest::qWaitFor([find] { return QApplication::activeWindow() == find; }))
    qWarning("the find window is not active");
  return find;
}

}  // namespace

class WindowFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // F3 and Shift+F3 step through the hits while the find window has the focus, as they do
  // from the main window: one command per key.
  void findKeysInTheFindWindow() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    FormFixture f;
    TFindForm *find = FindInNewItem(f, "猫と猫と猫", "猫");
    auto *grid = find->findChild<QTableView *>(QStringLiteral("StringGrid1"));
    grid->setFocus();
    QCOMPARE(find->CurrentRow(), 0);
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(find->CurrentRow(), 1);
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(find->CurrentRow(), 2);
    QTest::keyClick(grid, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(find->CurrentRow(), 1);
    QCOMPARE(f.editor()->SelStart(), 4);
    // F1 there opens the find window's own help page.
    QTest::keyClick(grid, Qt::Key_F1);
    HelpWindow *help = HelpWindow::Instance();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->browser()->source().fragment(), Q("find"));
    help->hide();
  }
};

QTEST_MAIN(WindowFocusTest)
#include "window_focus_test.moc"

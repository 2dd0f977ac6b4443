// Keys and the focus in the main window and its companion windows: each key does what its
// command says, and the focus goes where the user looks.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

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

  // A display-mode switch leaves the focus where it was while that control stays in sight;
  // otherwise it goes to the pane that shows (the body editor, or the tree alone), and never
  // into the title field with the title selected.
  void displayModeSwitchesKeepTheFocusInSight_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("presses");  // F11 presses, or -1: the "ナビゲータを非表示" button
    QTest::addColumn<QString>("to");
    QTest::newRow("tree_f11_editor_only") << Q("tree") << 1 << Q("body");
    QTest::newRow("tree_navigator_button") << Q("tree") << -1 << Q("body");
    QTest::newRow("title_f11_stays") << Q("title") << 1 << Q("title");
    QTest::newRow("body_f11_twice_navigator_only") << Q("body") << 2 << Q("tree");
    QTest::newRow("body_f11_three_times_back") << Q("body") << 3 << Q("tree");
    QTest::newRow("tree_f11_three_times_back") << Q("tree") << 3 << Q("tree");
    // Off the tree page the body editor waits for the tree page: the title field takes it.
    QTest::newRow("make_items_editor_f11") << Q("items") << 1 << Q("title");
  }
  void displayModeSwitchesKeepTheFocusInSight() {
    QFETCH(QString, from);
    QFETCH(int, presses);
    QFETCH(QString, to);
    FormFixture f;
    f.AddMainTitleChildren(1);
    auto control = [&](const QString &name) -> QWidget * {
      return name == Q("tree")    ? static_cast<QWidget *>(f.tree())
             : name == Q("body")  ? static_cast<QWidget *>(f.editor())
             : name == Q("items") ? static_cast<QWidget *>(f.form->makeItemsEditor())
                                  : static_cast<QWidget *>(f.title());
    };
    if (from == Q("items")) f.action(Command::kPageMakeItems)->trigger();
    control(from)->setFocus();
    f.title()->deselect();
    QApplication::processEvents();
    if (presses < 0) {
      f.action(Command::kNavigatorButton)->trigger();
    } else {
      for (int i = 0; i < presses; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    }
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), control(to));
    QVERIFY(!f.title()->hasSelectedText());
  }

  // Tab goes round the tree, the title field and the body editor, of those in sight in the
  // display mode; Shift+Tab the other way.
  void tabGoesRoundTheControlsInSight_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("tabs");  // the control after each press: t tree, e title, b body
    QTest::addColumn<QString>("back_tabs");
    QTest::newRow("both_panes") << int(DisplayMode::BothPanes) << Q("t") << Q("ebtebt") << Q("bet");
    QTest::newRow("editor_only") << int(DisplayMode::EditorOnly) << Q("e") << Q("bebe") << Q("be");
    QTest::newRow("navigator_only")
        << int(DisplayMode::NavigatorOnly) << Q("t") << Q("tt") << Q("t");
    QTest::newRow("trash_selected") << -1 << Q("t") << Q("tt") << Q("t");
  }
  void tabGoesRoundTheControlsInSight() {
    QFETCH(int, mode);
    QFETCH(QString, start);
    QFETCH(QString, tabs);
    QFETCH(QString, back_tabs);
    FormFixture f;  // "CanTab" off: Tab is no character in the body
    f.AddMainTitleChildren(1);
    if (mode < 0)
      f.Click(f.doc().TrashItem());
    else
      f.form->SetDisplayMode(static_cast<DisplayMode>(mode));
    auto control = [&](QChar c) -> QWidget * {
      return c == u't'   ? static_cast<QWidget *>(f.tree())
             : c == u'e' ? static_cast<QWidget *>(f.title())
                         : static_cast<QWidget *>(f.editor());
    };
    control(start[0])->setFocus();
    QApplication::processEvents();
    for (QChar c : tabs) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), control(c));
    }
    for (QChar c : back_tabs) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), control(c));
    }
    QVERIFY(f.editor()->Text().find('\t') == std::string::npos);
  }

  // A toolbar button of an item command, clicked while a composition is pending, takes the
  // composition in first and then runs its command, as the menu does.
  void toolbarCommandCommitsThePendingComposition_data() {
    QTest::addColumn<bool>("in_title");
    QTest::newRow("body") << false;
    QTest::newRow("title") << true;
  }
  void toolbarCommandCommitsThePendingComposition() {
    QFETCH(bool, in_title);
    FormFixture f;
    Item *a = f.AddMainTitleChildren(1)[0];
    QWidget *field = in_title ? static_cast<QWidget *>(f.title()) : f.editor();
    field->setFocus();
    if (in_title) f.title()->end(false);
    f.Preedit(field, Q("かき"));
    auto *button = qobject_cast<QToolButton *>(
        f.form->toolbars()[Toolbar::kTreeEdit]->widgetForAction(f.action(Command::kAddAfter)));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.doc().MainTitleItem()->ChildCount(), 2);
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem()->child(1));
    if (in_title)
      QCOMPARE(a->title(), Sj("[タイトル未定] 0かき"));
    else
      QCOMPARE(a->body().LineStrings(), std::vector<std::string>{Sj("かき")});
  }
};

QTEST_MAIN(WindowFocusTest)
#include "window_focus_test.moc"

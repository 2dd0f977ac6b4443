// The navigator as the user sees it: the selected row kept in sight, the item keys taken by the
// window, long titles readable, and the first visible row kept by cut, copy and paste. Checked
// through what shows (rows' rectangles in the viewport, the selection, the status bar).
#include <QScrollBar>
#include <QToolTip>

#include "form_fixture.h"
#include "mainwindow/ui/document_info_page.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// The tooltip a pointer resting at pos in widget's viewport gets; empty for none.
QString ToolTipAt(QAbstractScrollArea *view, const QPoint &pos) {
  // Whatever tooltip shows goes at once (hideText() lets it linger).
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel")) w->hide();
  QHelpEvent help(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString Position(const FormFixture &f) {
  return f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"))->Text(0);
}

}  // namespace

class NavigatorViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // Moving the selection by keys scrolls the tree so that the selected row stays in sight.
  void keyboardSelectionStaysInView_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("position");
    QTest::newRow("down_32") << int(Qt::Key_Down) << 32 << Q(" 33/ 45");
    QTest::newRow("ijkl_k_32") << int(Qt::Key_K) << 32 << Q(" 33/ 45");
    QTest::newRow("end") << int(Qt::Key_End) << 1 << Q(" 45/ 45");
    QTest::newRow("page_down_3") << int(Qt::Key_PageDown) << 3 << QString();
  }
  void keyboardSelectionStaysInView() {
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, position);
    FormFixture f;
    f.AddMainTitleChildren(41);  // 45 items with the four roots
    f.Click(f.doc().MainTitleItem());
    f.tree()->scrollToTop();
    QVERIFY(!f.RowShown(f.doc().ClipFolderItem()));  // the document is taller than the tree
    for (int i = 0; i < presses; ++i)
      QTest::keyClick(f.tree(), static_cast<Qt::Key>(key));
    QVERIFY(f.doc().selection() != f.doc().MainTitleItem());
    if (!position.isEmpty()) QCOMPARE(Position(f), position);
    QVERIFY(f.RowShown(f.doc().selection()));
    QTest::keyClick(f.tree(), Qt::Key_Home);
    QVERIFY(f.RowShown(f.doc().MainTitleItem()));
  }

  // Closing a row over the selection by its expand button moves the selection onto that row,
  // storing what was typed into the item left: nothing selected is out of sight.
  void closingARowOverTheSelectionSelectsIt() {
    FormFixture f;
    Item *a = f.AddMainTitleChildren(2)[0];
    f.Click(a);
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *child = f.doc().selection();
    QCOMPARE(child->parent(), a);
    f.FocusEditor();
    QTest::keyClicks(f.editor(), Q("typed"));
    const QRect row = f.tree()->visualRect(f.IndexOf(a));
    const QPoint button(row.left() - f.tree()->indentation() / 2, row.center().y());
    QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, button);
    QVERIFY(!f.tree()->isExpanded(f.IndexOf(a)));
    QCOMPARE(f.doc().selection(), a);
    QCOMPARE(f.tree()->currentIndex(), f.IndexOf(a));
    QVERIFY(f.RowShown(a));
    QCOMPARE(child->body().LineStrings(), std::vector<std::string>{"typed"});
    QCOMPARE(f.title()->text(), Q("[タイトル未定] 0"));  // the editor shows a
  }

  // The keys of the item commands are the window's while the tree has the focus, available or
  // not: an unavailable one does nothing, rather than moving the selection or closing a row.
  void unavailableItemKeysDoNothing_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int cs = int(Qt::ControlModifier | Qt::ShiftModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("move_up_first_child") << Q("a") << int(Qt::Key_Up) << cs;
    QTest::newRow("ijkl_move_up_first_child") << Q("a") << int(Qt::Key_I) << cs;
    QTest::newRow("move_down_last_child") << Q("b") << int(Qt::Key_Down) << cs;
    QTest::newRow("outdent_main_title") << Q("main") << int(Qt::Key_Left) << cs;
    QTest::newRow("indent_first_child") << Q("a") << int(Qt::Key_Right) << cs;
    QTest::newRow("delete_main_title") << Q("main") << int(Qt::Key_D) << ctrl;
    QTest::newRow("insert_before_main_title") << Q("main") << int(Qt::Key_I) << ctrl;
    QTest::newRow("cut_trash") << Q("trash") << int(Qt::Key_X) << ctrl;
    QTest::newRow("copy_trash") << Q("trash") << int(Qt::Key_C) << ctrl;
    QTest::newRow("paste_nothing_cut") << Q("b") << int(Qt::Key_V) << ctrl;
  }
  void unavailableItemKeysDoNothing() {
    QFETCH(QString, selected);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormFixture f("[TREE]\r\nEnableIJKL=1\r\n");
    const std::vector<Item *> made = f.AddMainTitleChildren(2);
    Item *a = made[0];
    f.Click(a);
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);  // a has a child, a closed
    f.tree()->collapse(f.IndexOf(a));
    Item *s = selected == Q("a")      ? a
              : selected == Q("b")    ? made[1]
              : selected == Q("main") ? f.doc().MainTitleItem()
                                      : f.doc().TrashItem();
    f.Click(s);
    f.FocusTree();
    const std::string before = f.Dump();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyClick(f.tree(), static_cast<Qt::Key>(key), mods);
    QCOMPARE(f.doc().selection(), s);
    QCOMPARE(f.Dump(), before);
    QVERIFY(f.tree()->isExpanded(f.IndexOf(f.doc().MainTitleItem())));
    QVERIFY(!f.tree()->isExpanded(f.IndexOf(a)));
    QVERIFY(f.prompter.shown().empty());
    // The key went no further than the window.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(f.tree(), &press);
    QVERIFY(press.isAccepted());
  }

  // Cut, copy and paste leave the row that was at the top of the tree at the top, however the
  // rows above it changed.
  void clipboardCommandsKeepTheFirstVisibleRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("top_after");
    QTest::newRow("cut") << int(Qt::Key_X) << 10 << 20;
    QTest::newRow("copy") << int(Qt::Key_C) << 10 << 20;
    QTest::newRow("paste") << int(Qt::Key_V) << 10 << 20;
    // The top row itself goes into the closed clipboard folder, which stays closed.
    QTest::newRow("cut_the_top_row") << int(Qt::Key_X) << 20 << 19;
  }
  void clipboardCommandsKeepTheFirstVisibleRow() {
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(int, top_after);
    FormFixture f;
    const std::vector<Item *> child = f.AddMainTitleChildren(60);
    f.Click(child[50]);
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_C, Qt::ControlModifier);  // something to paste
    f.Click(child[selected]);
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_V, Qt::ControlModifier);  // the item open with a child
    f.tree()->scrollTo(f.IndexOf(child[20]), QAbstractItemView::PositionAtTop);
    QCOMPARE(f.FirstVisibleItem(), child[20]);
    QTest::keyClick(f.tree(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QVERIFY(f.doc().modified);
    QVERIFY(!f.tree()->isExpanded(f.IndexOf(f.doc().ClipFolderItem())));
    QCOMPARE(f.FirstVisibleItem(), child[static_cast<std::size_t>(top_after)]);
  }

  // A title wider than the navigator is drawn whole: the tree scrolls sideways to its end, and
  // the pointer resting on it shows the whole title while it is cut.
  void longTitlesScrollSidewaysAndShowTheirTooltip() {
    FormFixture f;
    const std::vector<Item *> made = f.AddMainTitleChildren(2);
    const QString long_title =
        Q("長い題名の項目はナビゲータの幅に収まりません。最後まで読めること");
    f.Click(made[0]);
    f.title()->setText(long_title);
    f.Click(made[1]);
    f.title()->setText(Q("短い"));
    QTRY_VERIFY(f.tree()->horizontalScrollBar()->maximum() > 0);
    const int text_width = f.tree()->fontMetrics().horizontalAdvance(long_title);
    QTRY_VERIFY(f.tree()->visualRect(f.IndexOf(made[0])).width() >= text_width);

    const QPoint on_long = f.tree()->visualRect(f.IndexOf(made[0])).center();
    const QPoint on_short = f.tree()->visualRect(f.IndexOf(made[1])).topLeft() + QPoint(30, 4);
    QCOMPARE(ToolTipAt(f.tree(), on_long), long_title);
    QCOMPARE(ToolTipAt(f.tree(), on_short), QString());

    QScrollBar *sideways = f.tree()->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    const QRect row = f.tree()->visualRect(f.IndexOf(made[0]));
    QVERIFY(row.right() < f.tree()->viewport()->width() + 1);  // its end is in sight
    Shot(f.form.get(), "long-title-scrolled");
    // A narrower title gives the width back.
    f.Click(made[0]);
    f.title()->setText(Q("短くした"));
    QTRY_COMPARE(sideways->maximum(), 0);
    QCOMPARE(ToolTipAt(f.tree(), f.tree()->visualRect(f.IndexOf(made[0])).center()), QString());
  }

  // The information page's file name shows whole in a tooltip when its cell cuts it.
  void informationPageShowsACutFileName() {
    FormFixture f;
    f.prompter.QueueFile(f.QPath("とても長い名前の文書ファイルで情報の欄に収まらない.tbr"));
    f.action(Command::kSaveAs)->trigger();
    f.action(Command::kPageInfo)->trigger();
    DocumentInfoGrid *grid = f.form->documentInfoGrid();
    const QString name = grid->CellText(1, 1);
    QVERIFY(name.endsWith(Q("収まらない.tbr")));
    QCOMPARE(ToolTipAt(grid, grid->visualRect(grid->model()->index(1, 1)).center()), name);
    QCOMPARE(ToolTipAt(grid, grid->visualRect(grid->model()->index(2, 1)).center()), QString());
  }
};

QTEST_MAIN(NavigatorViewTest)
#include "navigator_view_test.moc"

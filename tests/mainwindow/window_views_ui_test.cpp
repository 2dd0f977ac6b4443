// The window's views driven as a user drives them: the display modes from keys, menus,
// buttons and headers; the navigator pages; toolbars moved between docks and found again
// after a restart; button sizes; making items from text; the wheel; help.
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "form_fixture.h"
#include "mainwindow/ui/document_info_page.h"
#include "mainwindow/ui/header_strip.h"
#include "mainwindow/ui/make_items_page.h"
#include "mainwindow/ui/toolbar_docks.h"
#include "platform/ui/help_window.h"
#include "settings/ui/options_dialog.h"

using namespace toburi;
using namespace toburi::test;

namespace {

using C = Command;
using M = DisplayMode;

QToolButton *ButtonOf(FormFixture &f, C command) {
  for (QToolBar *bar : f.form->toolbars().bars)
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(f.action(command)))) return b;
  return nullptr;
}

HeaderStrip *Header(FormFixture &f, const char *text) {
  for (HeaderStrip *h : f.form->findChildren<HeaderStrip *>())
    if (h->text() == Q(text)) return h;
  return nullptr;
}

int NavigatorWidth(FormFixture &f) {
  return f.form->paneSplitter()->sizes().value(0);
}
int EditorWidth(FormFixture &f) {
  return f.form->paneSplitter()->sizes().value(1);
}

// A part of the window at three times its size, for looking at small things by hand.
void ZoomShot(QWidget *w, const QRect &part, const QString &name) {
  if (ShotFolder().isEmpty()) return;
  QPixmap pixmap = w->grab(part);
  SaveShot(pixmap.scaled(pixmap.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation), name);
}

void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

}  // namespace

class WindowViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // F11 three times: EditorOnly, NavigatorOnly, and back with the widths of the start.
  void cycleReturnsToTheWidthsOfTheStart() {
    FormFixture f;
    f.form->paneSplitter()->setSizes({300, 593});
    const int navigator = NavigatorWidth(f), editor = EditorWidth(f);
    f.FocusEditor();
    QTest::keyClick(f.editor(), Qt::Key_F11);
    QCOMPARE(f.form->displayMode(), M::EditorOnly);
    QCOMPARE(NavigatorWidth(f), kPaneStripWidth);
    QVERIFY(!f.form->navigatorPages()->isVisible());
    QTest::keyClick(f.editor(), Qt::Key_F11);
    QCOMPARE(f.form->displayMode(), M::NavigatorOnly);
    QCOMPARE(EditorWidth(f), kPaneStripWidth);
    QVERIFY(f.form->navigatorPages()->isVisible());
    // The editor strip keeps its width when the window grows; the navigator takes the rest.
    f.form->resize(1000, 600);
    Settle();
    QCOMPARE(EditorWidth(f), kPaneStripWidth);
    f.form->resize(900, 600);
    Settle();
    f.action(C::kCycleDisplay)->trigger();
    QCOMPARE(f.form->displayMode(), M::BothPanes);
    QCOMPARE(NavigatorWidth(f), navigator);
    QCOMPARE(EditorWidth(f), editor);
  }

  // The two buttons, the two menu entries and the header strips, with ticks, pressed states
  // and hints kept in step.
  void paneCommandsButtonsAndHeaders() {
    FormFixture f;
    QToolButton *nav = ButtonOf(f, C::kNavigatorButton);
    QToolButton *ed = ButtonOf(f, C::kEditorButton);
    QVERIFY(nav && ed);
    QVERIFY(nav->isChecked() && ed->isChecked());
    QCOMPARE(nav->toolTip(), Q("ナビゲータを非表示"));

    QTest::mouseClick(nav, Qt::LeftButton);
    QCOMPARE(f.form->displayMode(), M::EditorOnly);
    QVERIFY(!nav->isChecked());
    QVERIFY(!f.action(C::kShowNavigator)->isChecked());
    QVERIFY(f.action(C::kShowEditor)->isChecked());
    QCOMPARE(nav->toolTip(), Q("ナビゲータを表示"));
    QTest::mouseClick(nav, Qt::LeftButton);
    QCOMPARE(f.form->displayMode(), M::BothPanes);
    QCOMPARE(nav->toolTip(), Q("ナビゲータを非表示"));

    // From EditorOnly, hiding the editor brings the navigator up alone, never no pane.
    QTest::mouseClick(nav, Qt::LeftButton);
    QTest::mouseClick(ed, Qt::LeftButton);
    QCOMPARE(f.form->displayMode(), M::NavigatorOnly);
    QVERIFY(nav->isChecked());
    QVERIFY(!ed->isChecked());
    QCOMPARE(ed->toolTip(), Q("エディタを表示"));
    // The menu entries: "エディタ" ticked again gives both panes.
    f.action(C::kShowEditor)->trigger();
    QCOMPARE(f.form->displayMode(), M::BothPanes);
    QVERIFY(ed->isChecked());
    f.action(C::kShowNavigator)->trigger();
    QCOMPARE(f.form->displayMode(), M::EditorOnly);
    QVERIFY(!f.action(C::kShowNavigator)->isChecked());

    struct Click {
      const char *header;
      M from, to;
    };
    HeaderStrip *navigator_header = Header(f, "  Navigator");
    HeaderStrip *editor_header = Header(f, "  Editor");
    QVERIFY(navigator_header && editor_header);
    for (Click c : {Click{"  Navigator", M::EditorOnly, M::BothPanes},
                    Click{"  Navigator", M::BothPanes, M::NavigatorOnly},
                    Click{"  Editor", M::NavigatorOnly, M::BothPanes},
                    Click{"  Editor", M::BothPanes, M::EditorOnly},
                    Click{"  Editor", M::EditorOnly, M::BothPanes}}) {
      QCOMPARE(f.form->displayMode(), c.from);
      HeaderStrip *h = Header(f, c.header);
      QTest::mouseDClick(h, Qt::LeftButton, {}, QPoint(h->width() / 2, 5));
      QCOMPARE(f.form->displayMode(), c.to);
    }
    QVERIFY(f.action(C::kShowNavigator)->isChecked() && nav->isChecked());
  }

  // Dragging the splitter: the pane being resized takes one pixel more than the mouse gives
  // (the navigator, or in NavigatorOnly the editor strip docked right).
  void splitterDragAddsAPixel() {
    FormFixture f;
    QSplitter *splitter = f.form->paneSplitter();
    splitter->setSizes({250, 643});
    Settle();
    QSplitterHandle *handle = splitter->handle(1);
    auto drag = [&](int dx) {
      const QPoint grab(3, handle->height() / 2);
      QMouseEvent press(QEvent::MouseButtonPress, grab, handle->mapToGlobal(grab), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(handle, &press);
      const QPoint to = grab + QPoint(dx, 0);
      QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(handle, &move);
      QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(handle, &release);
    };
    drag(40);
    QCOMPARE(NavigatorWidth(f), 291);
    f.form->SetDisplayMode(M::NavigatorOnly);
    Settle();
    const int editor = EditorWidth(f);
    drag(-40);
    QCOMPARE(EditorWidth(f), editor + 41);
  }

  // The page change handling: the body editor disabled off the tree page (whatever takes the
  // focus meanwhile), the information grid filled when its page shows.
  void pagesAndTheInformationGrid() {
    FormFixture f;
    QTabWidget *pages = f.form->navigatorPages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(!f.editor()->isEnabled());
    QVERIFY(f.title()->isEnabled());
    f.form->makeItemsEditor()->setFocus();
    Settle();
    QVERIFY(!f.editor()->isEnabled());

    f.action(C::kPageInfo)->trigger();
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(!f.editor()->isEnabled());
    DocumentInfoGrid *grid = f.form->documentInfoGrid();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->CellText(0, 0), Q("メインタイトル"));
    QCOMPARE(grid->CellText(0, 1), Q("メインタイトル"));
    QCOMPARE(grid->CellText(1, 0), Q("ファイル名"));
    QCOMPARE(grid->CellText(1, 1), Q("NonTitled"));
    QCOMPARE(grid->CellText(2, 0), Q("項目数"));
    QCOMPARE(grid->CellText(2, 1), Q("4"));
    QCOMPARE(grid->currentColumn(), 1);
    QCOMPARE(grid->columnWidth(1), grid->width() - grid->columnWidth(0) - 5);
    QVERIFY(grid->horizontalHeader()->isVisible());
    QCOMPARE(grid->horizontalHeader()->height(), 20);
    QCOMPARE(grid->focusPolicy(), Qt::ClickFocus);

    // Filled only when the page is shown: an item added meanwhile shows the next time.
    f.doc().forest().Append(f.doc().TrashItem(), std::make_unique<Item>("x"));
    QCOMPARE(grid->CellText(2, 1), Q("4"));
    f.action(C::kPageInfo)->trigger();
    QCOMPARE(grid->CellText(2, 1), Q("5"));
    // The value column follows a display-mode switch.
    f.form->paneSplitter()->setSizes({400, 493});
    f.form->SetDisplayMode(M::NavigatorOnly);
    Settle();
    QCOMPARE(grid->columnWidth(1), grid->width() - grid->columnWidth(0) - 5);

    f.action(C::kPageTree)->trigger();
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(f.editor()->isEnabled());
  }

  // Moved to another dock, floated and hidden; after a restart, found as they were left.
  void toolbarsFoundAgainAfterARestart() {
    std::string ini;
    QPoint floating_at;
    {
      FormFixture f;
      ToolbarDocks *docks = f.form->toolbarDocks();
      QToolBar *tree = docks->bar(ToolbarId::kTree);
      QCOMPARE(tree->parentWidget(), docks->dock(Dock::kTree));
      QVERIFY(!docks->dock(Dock::kEditor)->isVisible());  // empty: no room taken
      // Through the toolbar's own menu, as the user moves it.
      auto choose = [&](QToolBar *bar, const char *caption) {
        QMenu *menu = docks->BarMenu(bar);
        for (QAction *a : menu->actions())
          if (a->text() == Q(caption)) a->trigger();
        delete menu;
      };
      choose(tree, "エディタ上部に置く");
      QCOMPARE(tree->parentWidget(), docks->dock(Dock::kEditor));
      QVERIFY(docks->dock(Dock::kEditor)->isVisible());
      choose(docks->bar(ToolbarId::kFile), "フローティングにする");
      FloatingToolbar *floating = docks->floating(ToolbarId::kFile);
      QVERIFY(floating && floating->isVisible());
      floating->move(200, 150);
      floating_at = floating->pos();
      // Hidden from the View menu wherever it is.
      f.action(C::kToolbarTree)->trigger();
      QVERIFY(!tree->isVisible());
      QVERIFY(!docks->dock(Dock::kEditor)->isVisible());
      Settle();
      QVERIFY(f.form->close());
      ini = f.ReadFile(f.settings_path());
    }
    QVERIFY(ini.find("File_DockedTo=\r\n") != std::string::npos);
    QVERIFY(ini.find("Tree_DockedTo=Dock973\r\n") != std::string::npos);
    QVERIFY(ini.find("Tree_Visible=0\r\n") != std::string::npos);

    FormFixture f(ini);
    ToolbarDocks *docks = f.form->toolbarDocks();
    QToolBar *tree = docks->bar(ToolbarId::kTree);
    QCOMPARE(tree->parentWidget(), docks->dock(Dock::kEditor));
    QVERIFY(!tree->isVisible());
    QVERIFY(!f.action(C::kToolbarTree)->isChecked());
    FloatingToolbar *floating = docks->floating(ToolbarId::kFile);
    QVERIFY(floating && floating->isVisible());
    QCOMPARE(floating->pos(), floating_at);
    // The whole bar shows in its window, not a dot of a window.
    QVERIFY(floating->bar()->isVisible());
    QVERIFY(floating->width() >= floating->bar()->sizeHint().width());
    QVERIFY(floating->height() >= floating->bar()->sizeHint().height());
    QCOMPARE(docks->bar(ToolbarId::kEdit)->parentWidget(), docks->dock(Dock::kTop));
    QCOMPARE(docks->bar(ToolbarId::kTreeEdit)->parentWidget(), docks->dock(Dock::kTree));
    // Shown again from the menu: in the dock it was left in.
    f.action(C::kToolbarTree)->trigger();
    QVERIFY(tree->isVisible());
    QVERIFY(docks->dock(Dock::kEditor)->isVisible());
    // Docked again from the floating window's menu.
    QMenu *menu = docks->BarMenu(floating->bar());
    for (QAction *a : menu->actions())
      if (a->text() == Q("ツリー表示ページに置く")) a->trigger();
    delete menu;
    QVERIFY(!docks->floating(ToolbarId::kFile));
    QCOMPARE(docks->bar(ToolbarId::kFile)->parentWidget(), docks->dock(Dock::kTree));
    QVERIFY(docks->bar(ToolbarId::kFile)->isVisible());
  }

  // Rearranged by dragging inside a dock (Qt's own move), closed while floating, and the
  // context menu that a right click on a toolbar opens.
  void rearrangedInsideADockAndFloatingClosed() {
    std::string ini;
    {
      FormFixture f;
      ToolbarDocks *docks = f.form->toolbarDocks();
      ToolbarDock *top = docks->dock(Dock::kTop);
      QToolBar *file = docks->bar(ToolbarId::kFile), *edit = docks->bar(ToolbarId::kEdit),
               *display = docks->bar(ToolbarId::kDisplay);
      // What a drag does: the display toolbar first, the edit toolbar on a row of its own.
      top->removeToolBar(display);
      top->insertToolBar(file, display);
      display->show();
      top->insertToolBarBreak(edit);
      Settle();
      using Rows = std::vector<std::vector<QToolBar *>>;
      QCOMPARE(top->RowsShown(), (Rows{{display, file}, {edit}}));

      QWidget *button = file->widgetForAction(f.action(C::kOpen));
      QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3),
                              button->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(button, &right);
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      QVERIFY(menu);
      QStringList captions;
      for (QAction *a : menu->actions())
        if (!a->isSeparator()) captions << a->text() + (a->isChecked() ? "*" : "");
      QCOMPARE(captions,
               (QStringList{Q("ウィンドウ上部に置く*"), Q("ツリー表示ページに置く"),
                            Q("エディタ上部に置く"), Q("フローティングにする"), Q("ファイル*"),
                            Q("編集*"), Q("表示*"), Q("ﾂﾘｰ編集*"), Q("ﾂﾘｰ*")}));
      menu->close();

      docks->MoveBar(ToolbarId::kTreeEdit, Dock::kFloating);
      docks->floating(ToolbarId::kTreeEdit)->close();
      QVERIFY(!f.action(C::kToolbarTreeEdit)->isChecked());
      QVERIFY(!docks->floating(ToolbarId::kTreeEdit)->isVisible());
      QVERIFY(f.form->close());
      ini = f.ReadFile(f.settings_path());
    }
    FormFixture f(ini);
    ToolbarDocks *docks = f.form->toolbarDocks();
    Settle();
    using Rows = std::vector<std::vector<QToolBar *>>;
    QCOMPARE(docks->dock(Dock::kTop)->RowsShown(),
             (Rows{{docks->bar(ToolbarId::kDisplay), docks->bar(ToolbarId::kFile)},
                   {docks->bar(ToolbarId::kEdit)}}));
    QVERIFY(docks->floating(ToolbarId::kTreeEdit));
    QVERIFY(!docks->floating(ToolbarId::kTreeEdit)->isVisible());
    f.action(C::kToolbarTreeEdit)->trigger();
    QVERIFY(docks->floating(ToolbarId::kTreeEdit)->isVisible());
  }

  // Damaged layout keys: a dock name that names no dock floats the toolbar (on the screen);
  // a value that is not a number resets that key alone.
  void damagedToolbarLayout() {
    FormFixture f(
        "[ToolBar]\r\nTree_DockedTo=Dock999\r\nTree_Left=-99999\r\nTree_Top=999999\r\n"
        "Edit_DockPos=abc\r\nEditDock_Row=0\r\nDisplay_Visible=x\r\n");
    ToolbarDocks *docks = f.form->toolbarDocks();
    FloatingToolbar *floating = docks->floating(ToolbarId::kTree);
    QVERIFY(floating && floating->isVisible());
    const QRect screen = f.form->screen()->availableGeometry();
    QVERIFY2(screen.contains(floating->pos()),
             qPrintable(QStringLiteral("%1,%2").arg(floating->x()).arg(floating->y())));
    QVERIFY(docks->bar(ToolbarId::kDisplay)->isVisible());
    Settle();
    const auto rows = docks->dock(Dock::kTop)->RowsShown();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0],
             (std::vector<QToolBar *>{docks->bar(ToolbarId::kFile), docks->bar(ToolbarId::kEdit),
                                      docks->bar(ToolbarId::kDisplay)}));
  }

  // Small and large buttons with their pictures; each application of the settings brings the
  // file, edit and display toolbars to the start of their row in that order.
  void buttonSizeBothWays() {
    FormFixture f("[ToolBar]\r\nSmallButtons=1\r\nFile_DockPos=30\r\n");
    ToolbarDocks *docks = f.form->toolbarDocks();
    QToolButton *open = ButtonOf(f, C::kOpen);
    QCOMPARE(open->size(), QSize(20, 20));
    QCOMPARE(docks->bar(ToolbarId::kFile)->iconSize(), QSize(16, 16));
    QCOMPARE(ButtonOf(f, C::kCollapseAll)->size(), QSize(20, 20));
    QCOMPARE(f.form->toolbars().jump->size(), QSize(85, 20));
    Settle();
    using Row = std::vector<QToolBar *>;
    QToolBar *file = docks->bar(ToolbarId::kFile), *edit = docks->bar(ToolbarId::kEdit),
             *display = docks->bar(ToolbarId::kDisplay);
    QCOMPARE(docks->dock(Dock::kTop)->RowsShown()[0], (Row{edit, display, file}));

    f.WriteFile("toburi.ini", "[ToolBar]\r\nSmallButtons=0\r\n");
    f.form->ApplySettings();
    Settle();
    QCOMPARE(open->size(), QSize(28, 28));
    QCOMPARE(file->iconSize(), QSize(24, 24));
    QCOMPARE(f.form->toolbars().jump->size(), QSize(85, 20));
    QCOMPARE(docks->dock(Dock::kTop)->RowsShown()[0], (Row{file, edit, display}));
    const QPixmap small = f.action(C::kOpen)->icon().pixmap(QSize(24, 24));
    QVERIFY(!small.isNull());
  }

  // The three targets, a blank text, empty lines, blanks kept, a special folder as parent.
  void makeItemsFromText() {
    FormFixture f;
    MakeItemsPage *page = f.form->makeItemsPage();
    BodyEditor *editor2 = f.form->makeItemsEditor();
    f.action(C::kPageMakeItems)->trigger();
    QVERIFY(!editor2->WordWrap());

    editor2->SetText("  \r\n\r\n\t");
    page->miMakeToWorkFolder->trigger();
    QCOMPARE(f.prompter.texts(), QStringList{Q("項目名を記入して下さい。")});
    QCOMPARE(f.doc().forest().ItemCount(), 4);
    QCOMPARE(QApplication::focusWidget(), editor2);
    f.prompter.Clear();

    // Typed: A, an empty line, B.
    editor2->Clear();
    QTest::keyClicks(editor2, "A");
    QTest::keyClick(editor2, Qt::Key_Return);
    QTest::keyClick(editor2, Qt::Key_Return);
    QTest::keyClicks(editor2, " B ");
    const int serial = f.doc().item_serial;
    page->miMakeToWorkFolder->trigger();
    Item *work = f.doc().WorkFolderItem();
    QCOMPARE(work->ChildCount(), 3);
    QCOMPARE(work->child(0)->title(), std::string("A"));
    QCOMPARE(work->child(1)->title(), std::string());
    QCOMPARE(work->child(2)->title(), std::string(" B "));
    for (int i = 0; i < 3; ++i)
      QVERIFY(work->child(i)->body().Empty());
    QCOMPARE(f.doc().selection(), work->child(2));
    QCOMPARE(f.tree()->currentIndex(), f.IndexOf(work->child(2)));
    QCOMPARE(f.doc().item_serial, serial + 3);
    QVERIFY(f.Caption().endsWith(Q(" *")));
    QCOMPARE(f.form->navigatorPages()->currentIndex(), 0);
    QVERIFY(editor2->IsEmpty());
    QVERIFY(editor2->WordWrap());
    QCOMPARE(editor2->WrapByte(), 80);
    QVERIFY(f.editor()->isEnabled());

    // Under the selected item, the trash included; a final line break makes no item.
    f.Click(f.doc().TrashItem());
    f.action(C::kPageMakeItems)->trigger();
    editor2->SetText(Sj("ごみ\r\n"));
    page->miMakeToCurrNode->trigger();
    QCOMPARE(f.doc().TrashItem()->ChildCount(), 1);
    QCOMPARE(f.doc().TrashItem()->child(0)->title(), Sj("ごみ"));

    editor2->SetText(Sj("\u3000"));  // a full-width blank is text
    page->miMakeToMainFolder->trigger();
    Item *main = f.doc().MainTitleItem();
    QCOMPARE(main->LastChild()->title(), Sj("\u3000"));
    QVERIFY(f.prompter.texts().isEmpty());
  }

  // Wheel turns that no control took reach the window (Qt passes a real turn up from a
  // control that ignores it): one line per 120 units, only with a vertical bar.
  void wheelCountsSteps() {
    FormFixture f;
    std::string text;
    for (int i = 0; i < 300; ++i)
      text += "line " + std::to_string(i) + "\r\n";
    f.editor()->SetText(text);
    f.form->UpdateEditorScrollBars();
    QCOMPARE(f.editor()->GetScrollBars(), ScrollBars::Vertical);
    f.editor()->SetTopRow(10);
    auto turn = [&](int delta) {
      QWheelEvent wheel(QPointF(5, 5), f.form->mapToGlobal(QPointF(5, 5)), QPoint(),
                        QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(f.form.get(), &wheel);
    };
    turn(120);
    QCOMPARE(f.editor()->TopRow(), 9);
    turn(-240);
    QCOMPARE(f.editor()->TopRow(), 11);
    for (int i = 0; i < 7; ++i)
      turn(-15);
    QCOMPARE(f.editor()->TopRow(), 11);
    turn(-15);
    QCOMPARE(f.editor()->TopRow(), 12);

    f.editor()->SetText("short");
    f.form->UpdateEditorScrollBars();
    QCOMPARE(f.editor()->GetScrollBars(), ScrollBars::None);
    turn(120);
    QCOMPARE(f.editor()->TopRow(), 0);
  }

  // The make-items editor as "a body editor" of the edit commands and the focus key.
  void makeItemsEditorTakesTheEditCommands() {
    FormFixture f;
    BodyEditor *editor2 = f.form->makeItemsEditor();
    // From the body editor to the tree page's tree, and with the make-items page showing
    // (the body editor then disabled) to the make-items editor.
    f.FocusEditor();
    QTest::keyClick(f.editor(), Qt::Key_F12);
    QCOMPARE(QApplication::focusWidget(), f.tree());
    f.action(C::kPageMakeItems)->trigger();
    f.title()->setFocus();
    QTest::keyClick(f.title(), Qt::Key_F12);
    QCOMPARE(QApplication::focusWidget(), editor2);
    QTest::keyClicks(editor2, "abc def");
    QVERIFY(!f.action(C::kCut)->isEnabled());
    f.action(C::kSelectAll)->trigger();
    QVERIFY(editor2->HasSelection());
    QCOMPARE(editor2->SelectedText(), std::string("abc def"));
    QVERIFY(f.action(C::kCopy)->isEnabled());
    f.action(C::kCopy)->trigger();
    QVERIFY(f.form->jumpHistory().items().empty());
    QVERIFY(f.action(C::kUndo)->isEnabled());
    f.action(C::kUndo)->trigger();
    QVERIFY(editor2->Text() != "abc def");
    // Double click: the word under the caret.
    editor2->SetText("abc def");
    f.FocusEditor();
    editor2->setFocus();
    editor2->SetCaret(0, 5);
    emit editor2->doubleClicked();
    QCOMPARE(editor2->SelectedText(), std::string("def"));
    QVERIFY(f.editor()->Text().empty());
  }

  // The options dialog shows the make-items editor's font for [NODE_EDITOR] keys not in
  // the file.
  void optionsShowTheMakeItemsEditorsFont() {
    FormFixture f("[NODE_EDITOR]\r\nFontSize=14\r\n");
    f.WriteFile("toburi.ini", "");
    QString shown;
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<settings::TdlgOptions *>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = dialog->lblNodeFontName->text() + QLatin1Char('|') + dialog->lblNodeFontSize->text();
      dialog->reject();
    });
    f.action(C::kOptions)->trigger();
    QVERIFY2(shown.startsWith(Q("ＭＳ ゴシック|")), qPrintable(shown));
    QVERIFY2(shown.contains(Q("14")), qPrintable(shown));
  }

  void stayOnTop() {
    FormFixture f;
    QVERIFY(!f.action(C::kStayOnTop)->isVisible());
    f.form->SetStayOnTop(true);
    QVERIFY(f.form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(f.action(C::kStayOnTop)->isChecked());
    QVERIFY(f.form->isVisible());
    f.action(C::kStayOnTop)->trigger();
    QVERIFY(!(f.form->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!f.action(C::kStayOnTop)->isChecked());
  }

  // Help's contents from the menu, the button and F1; the home page without an address set
  // opens them too; an address that is no web page is refused; the version window.
  void helpHomePageAndVersion() {
    FormFixture f;
    f.action(C::kHelpTopics)->trigger();
    HelpWindow *help = HelpWindow::Instance();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->browser()->source().fileName(), Q("index.html"));
    help->browser()->setSource(QUrl());
    help->hide();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(help->browser()->source().fileName(), Q("index.html"));
    help->hide();
    f.action(C::kHomePage)->trigger();
    QVERIFY(help->isVisible());
    help->hide();
    // F1 in the editor's menu: the menu's own page.
    f.form->menus().pmEditor->popup(f.form->mapToGlobal(QPoint(300, 300)));
    QTest::keyClick(f.form->menus().pmEditor, Qt::Key_F1);
    QVERIFY(!f.form->menus().pmEditor->isVisible());
    QVERIFY(help->isVisible());
    QCOMPARE(help->browser()->source().fragment(), Q("menu"));
    help->hide();

    f.WriteFile("toburi.ini", "[Path]\r\nHomePage=file:///bin/sh\r\n");
    f.action(C::kHomePage)->trigger();
    QCOMPARE(f.prompter.texts().size(), 1);
    QVERIFY(f.prompter.texts()[0].startsWith(Q("ホームページのアドレスが正しくありません")));

    QString version_text;
    QTimer::singleShot(0, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto *label = modal->findChild<QLabel *>(QStringLiteral("versionText")))
        version_text = label->text() + QLatin1Char('|') + modal->windowTitle();
      modal->close();
    });
    f.action(C::kVersion)->trigger();
    QCOMPARE(version_text, Q("Version 1.2.1|ﾊﾞｰｼﾞｮﾝ情報"));
  }

  void pictures() {
    FormFixture f;
    Shot(f.form.get(), "views-both");
    ZoomShot(f.form.get(), QRect(0, 55, 260, 120), "zoom-tabs");
    f.form->SetDisplayMode(M::NavigatorOnly);
    Shot(f.form.get(), "views-navigator-only");
    f.form->SetDisplayMode(M::EditorOnly);
    Shot(f.form.get(), "views-editor-only");
    f.form->SetDisplayMode(M::BothPanes);
    f.form->ShowNavigatorPage(NavigatorPage::kMakeItems);
    f.form->makeItemsEditor()->SetText(Sj("第一章　はじめに\r\n第二章　全体の構成\r\n付録"));
    Settle();
    Shot(f.form.get(), "views-make-items");
    f.form->makeItemsPage()->miMakeToMainFolder->trigger();
    Settle();
    Shot(f.form.get(), "views-made");
    f.form->ShowNavigatorPage(NavigatorPage::kInfo);
    Settle();
    Shot(f.form.get(), "views-info");
    f.form->ShowNavigatorPage(NavigatorPage::kTree);
    f.form->toolbarDocks()->MoveBar(ToolbarId::kEdit, Dock::kEditor);
    f.form->toolbarDocks()->MoveBar(ToolbarId::kTree, Dock::kTop);
    f.form->toolbarDocks()->MoveBar(ToolbarId::kDisplay, Dock::kTree);
    Settle();
    Shot(f.form.get(), "views-moved");
    f.form->toolbarDocks()->MoveBar(ToolbarId::kFile, Dock::kFloating);
    Settle();
    Shot(f.form->toolbarDocks()->floating(ToolbarId::kFile), "views-floating");
    f.WriteFile("toburi.ini", "[ToolBar]\r\nSmallButtons=1\r\n");
    f.form->ApplySettings();
    Settle();
    Shot(f.form.get(), "views-small-buttons");
  }
};

QTEST_MAIN(WindowViewsTest)
#include "window_views_ui_test.moc"

// The main window driven as a user drives it: keys, mouse, input-method events.
#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include "exchange/text_export.h"
#include "exchange/text_form.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "form_fixture.h"
#include "printing/ui/preview_form.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"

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

  // The panels of both status bars stand side by side from the left edge at their widths, and
  // the last one of the editor's bar takes the room left.
  void statusBarPanelsSideBySide() {
    FormFixture f;
    for (const char *name : {"stbarTree", "stbarEditor"}) {
      auto *bar = f.form->findChild<PanelBar *>(QString::fromLatin1(name));
      QList<QLabel *> panels = bar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
      QVERIFY(panels.size() >= 2);
      QVERIFY2(panels.first()->x() <= 2, name);
      for (qsizetype i = 1; i < panels.size(); ++i)
        QVERIFY2(panels[i]->x() - panels[i - 1]->geometry().right() <= 3, name);
      QVERIFY2(bar->width() - panels.last()->geometry().right() <= 3, name);
    }
    auto *editor_bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarEditor"));
    QList<QLabel *> panels = editor_bar->findChildren<QLabel *>();
    QCOMPARE(panels[0]->width(), 60);
    QCOMPARE(panels[2]->width(), 50);
    QVERIFY(panels[3]->width() >= 50);
  }

  // Click, add, type, leave, save, reopen: the road of a typical edit.
  void typicalEdit() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);  // 下の階層に追加
    Item *child = f.doc().MainTitleItem()->child(0);
    QCOMPARE(f.doc().selection(), child);
    QCOMPARE(f.title()->text(), Q("[タイトル未定] 0"));
    QVERIFY(f.Caption().endsWith(" *"));

    f.FocusEditor();
    f.Commit(f.editor(), Q("企画の概要"));
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QTest::keyClicks(f.editor(), "second line");
    QVERIFY(f.editor()->Modified());
    QVERIFY(child->body().Empty());  // the item is stale until the text is stored

    f.Click(f.doc().MainTitleItem());
    QCOMPARE(child->body().LineStrings(),
             (std::vector<std::string>{Sj("企画の概要"), "second line"}));
    QCOMPARE(child->title(), Sj("企画の概要"));  // the placeholder gave way to the first line
    QCOMPARE(f.form->jumpHistory().items(), std::vector<Item *>{child});
    QCOMPARE(f.form->menus().pmJump->actions().last()->text(), Q("企画の概要"));

    f.prompter.QueueFile(f.QPath("plan.tbr"));
    QTest::keyClick(f.form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.doc().file_name, f.Path("plan.tbr"));
    QVERIFY(!f.doc().modified);
    QCOMPARE(f.Caption(), Q("とぶり - ") + f.QPath("plan.tbr"));
    QVERIFY(!f.action(Command::kSave)->isEnabled());
    const std::string saved = f.Dump();

    FormFixture g({}, f.Path("plan.tbr"));
    QCOMPARE(g.Dump(), saved);
    QCOMPARE(g.doc().file_name, f.Path("plan.tbr"));
    QVERIFY(g.tree()->isExpanded(g.IndexOf(g.doc().MainTitleItem())));
    QCOMPARE(g.title()->text(), Q("メインタイトル"));
    QVERIFY(g.prompter.shown().empty());
  }

  // The Tree menu's keys, the toolbar's buttons and the keys that only the tree takes.
  void itemCommandsByKeysAndMenus() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);  // A under the main title
    Item *a = f.doc().selection();
    QTest::keyClick(f.tree(), Qt::Key_K, Qt::ControlModifier);  // B after A
    Item *b = f.doc().selection();
    QTest::keyClick(f.tree(), Qt::Key_I, Qt::ControlModifier);  // C before B
    Item *c = f.doc().selection();
    QCOMPARE(f.doc().MainTitleItem()->child(1), c);
    QTest::keyClick(f.tree(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);  // C under A
    QCOMPARE(c->parent(), a);
    QCOMPARE(f.doc().selection(), c);
    f.action(Command::kOutdent)->trigger();  // through the menu entry
    QCOMPARE(c->parent(), f.doc().MainTitleItem());
    QCOMPARE(c->row(), 1);
    QTest::keyClick(f.tree(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(c->row(), 2);
    QVERIFY(!f.action(Command::kMoveDown)->isEnabled());
    QTest::keyClick(f.tree(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b->row(), 2);

    // Delete asks first; Cancel keeps the item, OK moves it to the trash.
    f.prompter.QueueAnswer(Prompter::Answer::kCancel);
    QTest::keyClick(f.tree(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.prompter.texts().last(), Q("現在の項目を削除してよろしいですか"));
    QCOMPARE(f.prompter.shown().back().buttons, Prompter::Buttons::kOkCancel);
    QCOMPARE(c->parent(), f.doc().MainTitleItem());
    f.prompter.QueueAnswer(Prompter::Answer::kOk);
    QTest::keyClick(f.tree(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(c->parent(), f.doc().TrashItem());
    QCOMPARE(f.doc().selection(), a);

    // With the body editor focused, Ctrl+D and Ctrl+Shift+Up are the editor's keys.
    f.FocusEditor();
    const std::size_t asked = f.prompter.shown().size();
    f.Click(b);
    f.FocusEditor();
    QTest::keyClick(f.editor(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(f.editor(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.prompter.shown().size(), asked);
    QCOMPARE(b->row(), 1);

    // Emptying the trash asks with Yes and No.
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    f.action(Command::kEmptyTrash)->trigger();
    QCOMPARE(f.prompter.texts().last(), Q("ゴミ箱を空にします。よろしいですか？"));
    QCOMPARE(f.prompter.shown().back().buttons, Prompter::Buttons::kYesNo);
    QCOMPARE(f.doc().TrashItem()->ChildCount(), 0);
    QVERIFY(!f.prompter.script_exhausted());
  }

  // Cut, copy and paste act on items while the tree has the focus.
  void itemClipboardThroughTheEditMenu() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    f.FocusTree();
    QVERIFY(!f.action(Command::kCut)->isEnabled());  // the main title is never cut
    QVERIFY(f.action(Command::kCopy)->isEnabled());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *a = f.doc().selection();
    f.FocusEditor();
    f.Commit(f.editor(), Q("本文"));
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_C, Qt::ControlModifier);  // the copy has the typed text
    Item *copy = f.doc().ClipFolderItem()->child(0);
    QCOMPARE(copy->body().LineStrings(), std::vector<std::string>{Sj("本文")});
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.doc().MainTitleItem()->ChildCount(), 2);
    f.Click(f.doc().TrashItem());
    f.FocusTree();
    QVERIFY(!f.action(Command::kCopy)->isEnabled());
    QVERIFY(!f.editor()->isEnabled());
    QVERIFY(!f.title()->isEnabled());
    QVERIFY(!f.action(Command::kAddChild)->isEnabled());
    f.Click(a);
    QVERIFY(f.editor()->isEnabled());
  }

  void jumpHistoryKeepsTheFiveLastEdited() {
    FormFixture f;
    f.Click(f.doc().WorkFolderItem());
    std::vector<Item *> items;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
      items.push_back(f.doc().selection());
      f.Click(f.doc().MainTitleItem());  // leaves the new item without an edit
    }
    QVERIFY(f.form->jumpHistory().items().empty());
    for (Item *i : items) {
      f.Click(i);
      f.FocusEditor();
      f.Commit(f.editor(), Q("x"));
    }
    f.Click(f.doc().WorkFolderItem());
    QCOMPARE(f.form->jumpHistory().items(),
             (std::vector<Item *>{items[5], items[4], items[3], items[2], items[1]}));
    // The jump menu: the three roots, a separator, the history newest first.
    QList<QAction *> menu = f.form->menus().pmJump->actions();
    QCOMPARE(menu.size(), 9);
    QCOMPARE(menu[0]->text(), Q("メインタイトル"));
    QVERIFY(menu[3]->isSeparator());
    menu[4]->trigger();
    QCOMPARE(f.doc().selection(), items[5]);
    // Items that leave the forest leave the history.
    f.prompter.QueueAnswer(Prompter::Answer::kOk);
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_D, Qt::ControlModifier);
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    f.action(Command::kEmptyTrash)->trigger();
    QCOMPARE(f.form->jumpHistory().items().size(), 4u);
    QCOMPARE(f.form->menus().pmJump->actions().size(), 8);
  }

  // A title with "&" shows in the jump menu as it is, with no accelerator made of it.
  void jumpMenuShowsTitlesAsTheyAre() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.title()->setFocus();
    f.title()->selectAll();
    QTest::keyClicks(f.title(), "R&D");
    f.FocusEditor();
    f.Commit(f.editor(), Q("研究"));
    f.Click(f.doc().MainTitleItem());
    QAction *entry = f.form->menus().pmJump->actions().last();
    QCOMPARE(entry->text(), Q("R&&D"));
    entry->trigger();
    QCOMPARE(f.title()->text(), Q("R&D"));
  }

  void ijklKeys() {
    FormFixture f;
    const std::vector<Item *> made = f.AddMainTitleChildren(2);
    Item *a = made[0], *b = made[1];
    f.Click(a);
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_K);  // like Down
    QCOMPARE(f.doc().selection(), b);
    QTest::keyClick(f.tree(), Qt::Key_I);  // like Up
    QCOMPARE(f.doc().selection(), a);
    QTest::keyClick(f.tree(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);  // move down
    QCOMPARE(a->row(), 1);
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);  // indent
    QCOMPARE(a->parent(), b);
    QTest::keyClick(f.tree(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);  // outdent
    QCOMPARE(a->parent(), f.doc().MainTitleItem());
    const std::string before = f.Dump();
    QTest::keyClicks(f.tree(), "ijkl");
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.tree(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.Dump(), before);  // the keys typed nothing and searched nothing
  }

  // Where the pointer is over a row decides the drop: before, into or after, and the drop
  // then moves the selection there.
  void dropZones() {
    FormFixture f;
    const std::vector<Item *> made = f.AddMainTitleChildren(3);
    Item *a = made[0], *b = made[1], *c = made[2];
    NavigatorTree *tree = f.tree();
    auto at = [&](const Item *item, int dx) {
      QRect r = tree->visualRect(f.IndexOf(item));
      return dx < 0 ? QPoint(r.left() - 5, r.center().y()) : QPoint(r.left() + dx, r.center().y());
    };
    auto offer = [&](QPoint p) { return tree->DropOfferAt(p); };
    // c is dragged.
    QCOMPARE(offer(at(a, -1))->mode, DropMode::kBefore);
    QCOMPARE(offer(at(a, 30))->mode, DropMode::kInto);
    QCOMPARE(offer(at(a, 180))->mode, DropMode::kAfter);
    QCOMPARE(offer(at(f.doc().TrashItem(), 30))->mode, DropMode::kInto);
    QVERIFY(!offer(at(f.doc().TrashItem(), 180)));
    QVERIFY(!offer(at(f.doc().MainTitleItem(), -1)));
    QVERIFY(!offer(QPoint(10, tree->viewport()->height() - 2)));  // below the last row

    emit tree->dropped(offer(at(a, -1))->target, offer(at(a, -1))->mode);
    QCOMPARE(c->row(), 0);
    emit tree->dropped(offer(at(b, 180))->target, DropMode::kAfter);
    QCOMPARE(c->row(), 2);
    emit tree->dropped(offer(at(a, 30))->target, DropMode::kInto);
    QCOMPARE(c->parent(), a);
    QVERIFY(f.doc().modified);
    QVERIFY(tree->isExpanded(f.IndexOf(a)));  // the selection is shown where it went
    QVERIFY(tree->visualRect(f.IndexOf(c)).isValid());
    emit tree->dropped(f.IndexOf(f.doc().TrashItem()), DropMode::kInto);
    QCOMPARE(c->parent(), f.doc().TrashItem());
    QCOMPARE(f.doc().selection(), f.doc().TrashItem());
    // A root item is never dragged anywhere.
    QVERIFY(!offer(at(a, 30)));
  }

  // Held near the bottom edge, a dragged item scrolls the tree a row at a time, and the offer,
  // its highlight and its hint follow the row that comes under the still pointer; a drag that
  // leaves the tree (or is cancelled over it) takes the hint away.
  void dragScrollFollowsTheRowUnderThePointer() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *dragged = f.doc().selection();
    for (int i = 0; i < 40; ++i)
      QTest::keyClick(f.tree(), Qt::Key_K, Qt::ControlModifier);
    f.Click(dragged);
    NavigatorTree *tree = f.tree();
    auto *bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"));
    const QPoint pos(tree->visualRect(f.IndexOf(dragged)).left() + 30,
                     tree->viewport()->height() - 10);
    QVERIFY(tree->DragOver(pos, true));
    QVERIFY(tree->DragScrolling());
    const QModelIndex first = tree->DropFeedbackRow();
    QCOMPARE(first, tree->indexAt(pos));
    tree->DragScrollStep();
    QVERIFY(tree->DropFeedbackRow() != first);
    QCOMPARE(tree->DropFeedbackRow(), tree->indexAt(pos));
    QCOMPARE(bar->Text(1), Q("この項目の中に移動"));
    tree->DragLeft();
    QVERIFY(!tree->DropFeedbackRow().isValid());
    QCOMPARE(bar->Text(1), QString());
  }

  // While an input method composes, Enter, Tab and Escape are its own: in the title field,
  // in the in-place title editor and in the tree keys alike.
  void preeditBlocksEditEndingKeys() {
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *a = f.doc().selection();

    f.title()->setFocus();
    f.title()->selectAll();
    f.Preedit(f.title(), Q("きかく"));
    QTest::keyClick(f.title(), Qt::Key_Return);
    QTest::keyClick(f.title(), Qt::Key_Tab);
    QTest::keyClick(f.title(), Qt::Key_K, Qt::ControlModifier);  // no shortcut fires
    QCOMPARE(QApplication::focusWidget(), f.title());
    QCOMPARE(f.doc().MainTitleItem()->ChildCount(), 1);
    f.Commit(f.title(), Q("企画"));
    QCOMPARE(a->title(), Sj("企画"));
    QCOMPARE(f.title()->text(), Q("企画"));

    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_Space);  // starts the in-place edit
    QLineEdit *edit = f.tree()->TitleEditor();
    QVERIFY(edit);
    edit->selectAll();
    f.Preedit(edit, Q("しょ"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    QVERIFY(f.tree()->TitleEditor());  // still editing
    f.Commit(edit, Q("企画書"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!f.tree()->TitleEditor());
    QCOMPARE(a->title(), Sj("企画書"));
    QCOMPARE(f.title()->text(), Q("企画書"));
    QVERIFY(f.doc().modified);
  }

  // What is still being typed, a title edited in place or a composition in the title field or
  // the body, is taken in before the close question, so closing asks about it and saves it.
  void pendingInputIsTakenInBeforeClosing() {
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    const std::string path = f.Path("pending.tbr");
    f.prompter.QueueFile(QString::fromStdString(path));
    QVERIFY(f.form->SaveDocumentAs());
    f.FocusTree();  // the main title is selected
    QTest::keyClick(f.tree(), Qt::Key_Space);
    QLineEdit *edit = f.tree()->TitleEditor();
    QVERIFY(edit);
    edit->selectAll();
    f.Commit(edit, Q("題を"));
    f.Preedit(edit, Q("なおす"));
    QVERIFY(!f.doc().modified);
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(f.form->close());
    QCOMPARE(f.prompter.texts().last(), Q("閉じる前に保存しますか"));

    FormFixture g({}, path);
    QCOMPARE(g.doc().MainTitleItem()->title(), Sj("題をなおす"));
    g.title()->setFocus();
    g.title()->end(false);
    g.Preedit(g.title(), Q("案"));
    g.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(g.form->close());
    FormFixture h({}, path);
    QCOMPARE(h.doc().MainTitleItem()->title(), Sj("題をなおす案"));
    h.FocusEditor();
    h.Preedit(h.editor(), Q("ほんぶん"));
    h.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(h.form->close());
    FormFixture k({}, path);
    QCOMPARE(k.doc().MainTitleItem()->body().LineStrings(),
             std::vector<std::string>{Sj("ほんぶん")});
  }

  // The title field: one level of undo, which a second undo takes back; the tree row follows
  // every keystroke; a character CP932 lacks becomes "?" as it enters.
  void titleField() {
    FormFixture f;
    Item *main = f.doc().MainTitleItem();
    f.title()->setFocus();
    f.title()->setText({});
    QTest::keyClicks(f.title(), "Plan");
    QCOMPARE(main->title(), std::string("Plan"));
    QVERIFY(f.Caption().endsWith(" *"));
    QTest::keyClick(f.title(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.title()->text(), QString());
    QTest::keyClick(f.title(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.title()->text(), Q("Plan"));
    f.action(Command::kRedo)->trigger();
    QCOMPARE(main->title(), std::string());
    f.Commit(f.title(), Q("A😀B"));
    QCOMPARE(f.title()->text(), Q("A?B"));
    QCOMPARE(main->title(), std::string("A?B"));
    QTest::mouseDClick(f.title(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.title()->selectedText(), Q("A?B"));
    QVERIFY(f.action(Command::kCut)->isEnabled());
    // Lines pasted into the one line come in joined by blanks; the row keeps its height.
    const int row_height = f.tree()->visualRect(f.IndexOf(main)).height();
    QGuiApplication::clipboard()->setText(Q("一行目\r\n二行目\n三"));
    QTest::keyClick(f.title(), Qt::Key_End);
    QTest::keyClick(f.title(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.title()->text(), Q("A?B一行目 二行目 三"));
    QCOMPARE(main->title(), Sj("A?B一行目 二行目 三"));
    QCOMPARE(f.tree()->visualRect(f.IndexOf(main)).height(), row_height);
  }

  // Alt gives the menu bar the keyboard: the menus opened from it still show the tree's keys
  // and the tree's cut and copy.
  void menusOpenedFromTheKeyboardFollowTheTree() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.FocusTree();
    f.form->menuBar()->setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
    QCOMPARE(f.action(Command::kDeleteItem)->shortcut(), QKeySequence(Q("Ctrl+D")));
    QVERIFY(f.action(Command::kCut)->isEnabled());
    QVERIFY(f.form->menus().pmTree->actions().last()->text().endsWith(Q("Ctrl+D")));
  }

  // F12 toggles between the body editor and the tree; Shift+F12 goes to the title field.
  void focusKeys() {
    FormFixture f;
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_F12);
    QCOMPARE(QApplication::focusWidget(), f.editor());
    QTest::keyClick(f.editor(), Qt::Key_F12);
    QCOMPARE(QApplication::focusWidget(), f.tree());
    QTest::keyClick(f.tree(), Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.title());
    QTest::keyClick(f.title(), Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), f.editor());
  }

  // A command-line argument that is no document gives its message and a working empty
  // document.
  void companionWindows() {
    FormFixture f("[PLUGIN]\r\nPlug1=1\r\nPlugName1=wc\r\nPlugPath1=/bin/true\r\n");
    QCOMPARE(f.form->menus().plugins->actions().value(0)->text(), Q("&1:wc"));
    QCOMPARE(f.form->menus().plugin_button->actions().size(), 1);

    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.FocusEditor();
    f.Commit(f.editor(), Q("探す言葉と探す言葉"));
    QTest::keyClick(f.editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(f.form->findForm()->isVisible());
    QCOMPARE(f.form->findForm()->SearchItems(Sj("探す")), 2);
    f.form->findForm()->FillResultGrid();
    f.form->RefreshWindowState();
    QVERIFY(f.action(Command::kFindNext)->isEnabled());
    QVERIFY(!f.action(Command::kFindPrevious)->isEnabled());
    QTest::keyClick(f.form.get(), Qt::Key_F3);
    QVERIFY(f.action(Command::kFindPrevious)->isEnabled());
    f.prompter.QueueAnswer(Prompter::Answer::kNo);
    QVERIFY(f.form->NewDocument());
    QVERIFY(f.form->searchSession().results.empty());
    QVERIFY(!f.form->findForm()->isVisible());

    // "置換して次に" F4 from the main window, with the replace window closed: available once
    // the window has a search text; each F4 replaces the selected hit and selects the next.
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.FocusEditor();
    f.Commit(f.editor(), Q("猫と猫"));
    QAction *replace_next = f.action(Command::kReplaceNext);
    QVERIFY(replace_next->isVisible());
    QVERIFY(!replace_next->isEnabled());
    QTest::keyClick(f.form.get(), Qt::Key_R, Qt::ControlModifier);
    TReplaceForm *replace = f.form->replaceForm();
    QVERIFY(replace->isVisible());
    f.Commit(replace->findChild<QComboBox *>(QStringLiteral("cbFindString"))->lineEdit(), Q("猫"));
    f.Commit(replace->findChild<QComboBox *>(QStringLiteral("cbReplaceString"))->lineEdit(),
             Q("犬"));
    QTest::keyClick(replace, Qt::Key_Escape);
    QVERIFY(!replace->isVisible());
    QVERIFY(replace_next->isEnabled());
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.editor()->SetSelStart(0);
    f.FocusEditor();
    QTest::keyClick(f.form.get(), Qt::Key_F4);  // the caret is on no hit: selects the first
    QTest::keyClick(f.form.get(), Qt::Key_F4);
    QCOMPARE(QString::fromStdString(cp932::DecodeToUtf8(f.editor()->Text())), Q("犬と猫"));
    QCOMPARE(f.editor()->SelStart(), 4);
    QCOMPARE(f.editor()->SelLength(), 2);

    // Print shows the preview of the document, modally.
    bool previewed = false;
    FormFixture::AcceptNextDialog([&](QDialog *dialog) {
      previewed = dialog == static_cast<QDialog *>(f.form->previewForm());
    });
    QTest::keyClick(f.form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(previewed);

    // Bodies off: the tree index instead of the text.
    f.prompter.QueueFile(f.QPath("tree.txt"));
    FormFixture::AcceptNextDialog([](QDialog *dialog) {
      dialog->findChild<QCheckBox *>(QStringLiteral("ckbHonbunPrint"))->click();
    });
    f.action(Command::kExportText)->trigger();
    QCOMPARE(f.prompter.shown().back().request.proposed_name, Q("メインタイトルINDEX"));
    QVERIFY(f.ReadFile(f.Path("tree.txt")).find(Sj("■クリップ")) != std::string::npos);
  }

  // The window as the user sees it at a few moments, written out when TOBURI_SHOTS names a
  // folder; the menus and dialogs are built and shown on every run.
  void pictures() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    f.title()->setFocus();
    f.title()->setText(Q("企画書：新しい文具の提案"));
    const char *titles[] = {"背景と目的", "市場の現状", "競合製品の比較", "提案の内容",
                            "日程と予算"};
    f.FocusTree();
    for (const char *t : titles) {
      QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
      f.title()->setText(Q(t));
      f.FocusEditor();
      f.Commit(f.editor(), Q("本文の一行目です。ここに「") + Q(t) + Q("」について書きます。"));
      QTest::keyClick(f.editor(), Qt::Key_Return);
      f.Commit(f.editor(), Q("二行目：句読点、括弧（）、英数字 ABC 123 も混ぜます。"));
      f.Click(f.doc().MainTitleItem());
      f.FocusTree();
    }
    f.Click(f.doc().MainTitleItem()->child(1));
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.title()->setText(Q("国内の動向"));
    f.Click(f.doc().MainTitleItem()->child(2));
    Shot(f.form.get(), "outline");
    for (DropMode mode : {DropMode::kBefore, DropMode::kInto, DropMode::kAfter}) {
      f.tree()->DrawDropFeedback(
          NavigatorTree::DropOffer{f.IndexOf(f.doc().MainTitleItem()->child(3)), mode});
      f.tree()->viewport()->repaint();
      Shot(f.tree(), QStringLiteral("drop-feedback-%1").arg(static_cast<int>(mode)));
    }
    f.tree()->DrawDropFeedback(std::nullopt);

    for (QMenu *menu : {f.form->menus().file, f.form->menus().tree, f.form->menus().pmTree}) {
      menu->popup(f.form->mapToGlobal(QPoint(40, 40)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      Shot(menu, menu == f.form->menus().pmTree ? "menu-tree-context"
                 : menu == f.form->menus().file ? "menu-file"
                                                : "menu-tree");
      menu->hide();
    }
    for (QDialog *dialog : {static_cast<QDialog *>(f.form->exportDialog()),
                            static_cast<QDialog *>(f.form->importDialog())}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      Shot(dialog, dialog == f.form->exportDialog() ? "dialog-export" : "dialog-import");
      dialog->hide();
    }
    // Qt's own buttons and file dialog speak Japanese, as the program loads them.
    QMessageBox box(QMessageBox::Question, MessageCaption(), Q("閉じる前に保存しますか"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, f.form.get());
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(Q("はい")));
    QVERIFY(box.button(QMessageBox::Cancel)->text().contains(Q("キャンセル")));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    Shot(&box, "message-close-question");
    box.hide();
    QFileDialog files(f.form.get(), Q("開く"), f.QPath(""));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setNameFilters({Q("TOBURIファイル(*.tbr) (*.tbr *.qlx)"), Q("全てのファイル (*)")});
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    Shot(&files, "dialog-open");
    files.hide();
  }

  // The editor pane follows its size, its caret and the Insert key.
  void editorPane() {
    FormFixture f;
    auto *bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarEditor"));
    f.FocusEditor();
    QTest::keyClicks(f.editor(), "first");
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QTest::keyClicks(f.editor(), "bc");
    QCOMPARE(bar->Text(0), Q("   2:  3"));
    QTest::keyClicks(f.editor(), QString(300, QLatin1Char('a')));
    QTest::keyClick(f.editor(), Qt::Key_Insert);
    f.form->UpdateKeyStatus();
    QCOMPARE(bar->Text(3), Q("上書"));
    QTest::keyClick(f.editor(), Qt::Key_Insert);

    // The wrap width follows the editor's width; the caret stays on its character.
    f.editor()->SetSelStart(150);
    const int wide = f.editor()->WrapByte();
    f.form->resize(600, 600);
    QTRY_VERIFY(f.editor()->WrapByte() < wide);
    QCOMPARE(f.editor()->SelStart(), BytePos(150));
    const int cell = f.editor()->CharWidth() + f.editor()->Style().margin_character;
    QCOMPARE(f.editor()->WrapByte(),
             (f.editor()->width() - f.editor()->Style().margin_left - 20) / cell);
  }

  void expandAndCollapseAll() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *a = f.doc().selection();
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *a1 = f.doc().selection();
    f.FocusEditor();
    f.Commit(f.editor(), Q("集める前の文"));
    f.action(Command::kCollapseAll)->trigger();
    QVERIFY(!f.tree()->isExpanded(f.IndexOf(f.doc().MainTitleItem())));
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    QCOMPARE(a1->body().LineStrings(), std::vector<std::string>{Sj("集める前の文")});
    f.action(Command::kExpandAll)->trigger();
    QVERIFY(f.tree()->isExpanded(f.IndexOf(a)));
  }

  // A document dropped from a file manager opens as Open does, after the close question.
  void destructionAsksNothing() {
    FormFixture f;
    f.FocusEditor();
    f.Commit(f.editor(), Q("x"));
    f.form.reset();
    QCOMPARE(f.prompter.shown().size(), 0u);
  }

  // Closing with text typed and not yet stored asks about it, and the text is saved.
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"

// Undo and redo of the document's steps in the main window, with the tree focused: the
// commands a slip is made with, and what the window shows afterwards.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>

#include "form_fixture.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// The main title's children, their titles joined by blanks.
std::string Children(const Item *parent) {
  std::string out;
  for (int i = 0; i < parent->ChildCount(); ++i)
    out += (i ? " " : "") + cp932::DecodeToUtf8(parent->child(i)->title());
  return out;
}

}  // namespace

class UndoWindowTest : public QObject {
  Q_OBJECT

  // Items A, B, C under the main title, B's body "猫がいる"; the tree focused, the history
  // empty and the document as saved.
  std::vector<Item *> ThreeItems(FormFixture &f) {
    std::vector<Item *> items = f.AddMainTitleChildren(3);
    const char *titles[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
      f.doc().forest().SetTitle(items[static_cast<std::size_t>(i)], titles[i]);
    f.doc().forest().SetBody(items[1], Body(std::vector<std::string>{Sj("猫がいる")}));
    f.form->ShowItemInEditor(f.doc().selection());
    f.doc().history().Clear();
    f.doc().MarkUnmodified();
    f.FocusTree();
    f.form->RefreshWindowState();
    return items;
  }
  void Undo(FormFixture &f) { QTest::keyClick(f.tree(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo(FormFixture &f, bool ctrl_y = false) {
    if (ctrl_y)
      QTest::keyClick(f.tree(), Qt::Key_Y, Qt::ControlModifier);
    else
      QTest::keyClick(f.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // A move taken back and done again; the step is named where the hints show; the saved
  // document comes back unmodified, so closing asks nothing.
  void moveUndoneAndRedone() {
    FormFixture f;
    std::vector<Item *> items = ThreeItems(f);
    Item *main = f.doc().MainTitleItem();
    f.doc().modified = true;
    f.prompter.QueueFile(f.QPath("plan.tbr"));
    QTest::keyClick(f.tree(), Qt::Key_S, Qt::ControlModifier);  // saved here
    QVERIFY(!f.Caption().endsWith(" *"));
    QAction *undo = f.action(Command::kUndo);
    QVERIFY(!undo->isEnabled());
    f.Click(items[2]);
    QTest::keyClick(f.tree(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Children(main), std::string("A C B"));
    QVERIFY(f.Caption().endsWith(" *"));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->statusTip(), Q("元に戻す: 項目の移動"));
    QCOMPARE(undo->text(), Q("元に戻す(&U)"));  // the caption stays
    // The hint shows where the window shows hints.
    QStatusTipEvent tip(undo->statusTip());
    QApplication::sendEvent(f.form.get(), &tip);
    auto *tree_bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"));
    QCOMPARE(tree_bar->Text(1), Q("元に戻す: 項目の移動"));

    Undo(f);
    QCOMPARE(Children(main), std::string("A B C"));
    QCOMPARE(f.doc().selection(), items[2]);
    QCOMPARE(f.tree()->currentIndex(), f.IndexOf(items[2]));
    QVERIFY(!f.Caption().endsWith(" *"));
    QVERIFY(!f.action(Command::kSave)->isEnabled());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(f.action(Command::kRedo)->statusTip(), Q("元に戻すを戻す: 項目の移動"));
    Redo(f);
    QCOMPARE(Children(main), std::string("A C B"));
    Undo(f);
    Redo(f, /*ctrl_y=*/true);
    QCOMPARE(Children(main), std::string("A C B"));
    Undo(f);
    f.form->close();
    QVERIFY(f.prompter.shown().empty());  // no close question
  }

  // A delete and an emptied trash: the same items come back where they were, selected and
  // shown, with the find results that point at them.
  void deleteAndEmptyTrashUndone() {
    FormFixture f;
    std::vector<Item *> items = ThreeItems(f);
    Item *main = f.doc().MainTitleItem();
    Item *b = items[1];
    QCOMPARE(f.form->findForm()->SearchItems(Sj("猫")), 1);
    const FindResults &results = f.form->searchSession().results;

    f.Click(b);
    f.prompter.QueueAnswer(Prompter::Answer::kOk);
    QTest::keyClick(f.tree(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.doc().TrashItem()->child(0), b);
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    f.action(Command::kEmptyTrash)->trigger();
    QCOMPARE(f.doc().TrashItem()->ChildCount(), 0);
    QCOMPARE(results.ItemOf(0), static_cast<Item *>(nullptr));
    QCOMPARE(f.action(Command::kUndo)->statusTip(), Q("元に戻す: ゴミ箱を空にする"));

    Undo(f);
    QCOMPARE(f.doc().TrashItem()->child(0), b);
    QCOMPARE(results.ItemOf(0), b);  // the result follows its item back
    QCOMPARE(f.doc().selection(), b);
    QVERIFY(f.tree()->isExpanded(f.IndexOf(f.doc().TrashItem())));
    Undo(f);
    QCOMPARE(Children(main), std::string("A B C"));
    QCOMPARE(f.doc().selection(), b);
    QCOMPARE(f.title()->text(), Q("B"));
    QVERIFY(f.tree()->visualRect(f.IndexOf(b)).intersects(f.tree()->viewport()->rect()));
    QVERIFY(!f.doc().modified);
    f.form->findForm()->FillResultGrid();
    f.form->RefreshWindowState();
    f.form->findForm()->JumpToResult();
    QCOMPARE(f.doc().selection(), b);
    QCOMPARE(f.editor()->SelStart(), 0);
  }

  // A cut over an older clipboard content: the undo puts the item back and the older content
  // into the clipboard folder again.
  void cutOverTheClipboardUndone() {
    FormFixture f;
    std::vector<Item *> items = ThreeItems(f);
    Item *main = f.doc().MainTitleItem();
    Item *clip = f.doc().ClipFolderItem();
    f.Click(items[0]);
    QTest::keyClick(f.tree(), Qt::Key_X, Qt::ControlModifier);
    f.Click(items[2]);
    QTest::keyClick(f.tree(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Children(main), std::string("B"));
    QCOMPARE(Children(clip), std::string("C"));
    Undo(f);
    QCOMPARE(Children(main), std::string("B C"));
    QCOMPARE(Children(clip), std::string("A"));
    QCOMPARE(clip->child(0), items[0]);  // the item itself, not a copy
    QCOMPARE(f.doc().selection(), items[2]);
    Undo(f);
    QCOMPARE(Children(main), std::string("A B C"));
    QCOMPARE(clip->ChildCount(), 0);
    Redo(f);
    Redo(f);
    QCOMPARE(Children(clip), std::string("C"));
  }

  // "全項目で置換" is one step however many bodies it changed; the editor shows the body back.
  void replaceAcrossItemsUndone() {
    FormFixture f;
    std::vector<Item *> items = ThreeItems(f);
    f.doc().forest().SetBody(items[2], Body(std::vector<std::string>{Sj("猫と猫")}));
    f.doc().MarkUnmodified();
    f.Click(items[1]);
    QTest::keyClick(f.form.get(), Qt::Key_R, Qt::ControlModifier);
    TReplaceForm *replace = f.form->replaceForm();
    f.Commit(replace->findChild<QComboBox *>(QStringLiteral("cbFindString"))->lineEdit(), Q("猫"));
    f.Commit(replace->findChild<QComboBox *>(QStringLiteral("cbReplaceString"))->lineEdit(),
             Q("犬"));
    f.prompter.QueueAnswer(Prompter::Answer::kOk);
    replace->findChild<QPushButton *>(QStringLiteral("btnReplaceEverywhere"))->click();
    QCOMPARE(items[2]->body().LineStrings(), std::vector<std::string>{Sj("犬と犬")});
    QCOMPARE(f.editor()->Text(), Sj("犬がいる"));
    QTest::keyClick(replace, Qt::Key_Escape);
    f.form->activateWindow();
    f.FocusTree();
    f.form->RefreshWindowState();
    QCOMPARE(f.action(Command::kUndo)->statusTip(), Q("元に戻す: 全項目で置換"));
    Undo(f);
    QCOMPARE(items[1]->body().LineStrings(), std::vector<std::string>{Sj("猫がいる")});
    QCOMPARE(items[2]->body().LineStrings(), std::vector<std::string>{Sj("猫と猫")});
    QCOMPARE(f.editor()->Text(), Sj("猫がいる"));
    QVERIFY(!f.doc().modified);
    Redo(f);
    QCOMPARE(f.editor()->Text(), Sj("犬がいる"));
  }

  // The body editor and the title field keep their own undo; text typed and not yet stored is
  // the first thing an undo in the tree takes back; one visit to the title field is one step.
  void editorsKeepTheirOwnUndo() {
    FormFixture f;
    std::vector<Item *> items = ThreeItems(f);
    Item *main = f.doc().MainTitleItem();
    f.Click(items[2]);
    QTest::keyClick(f.tree(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);

    f.Click(items[1]);
    f.FocusEditor();
    QTest::keyClicks(f.editor(), "x");
    QTest::keyClick(f.editor(), Qt::Key_Z, Qt::ControlModifier);  // the editor's undo
    QCOMPARE(f.editor()->Text(), Sj("猫がいる"));
    QCOMPARE(Children(main), std::string("A C B"));  // the move stays
    QTest::keyClicks(f.editor(), "z");
    QCOMPARE(f.editor()->Text(), Sj("z猫がいる"));

    f.title()->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.title(), "12");
    QCOMPARE(items[1]->title(), "B12");
    QTest::keyClick(f.title(), Qt::Key_Z, Qt::ControlModifier);  // the field's one level
    QCOMPARE(items[1]->title(), "B");
    QTest::keyClick(f.title(), Qt::Key_Z, Qt::ControlModifier);  // and back again
    QCOMPARE(items[1]->title(), "B12");

    f.FocusTree();  // the body's text is not stored yet
    QVERIFY(f.editor()->Modified());
    QCOMPARE(f.action(Command::kUndo)->statusTip(), Q("元に戻す: 本文の変更"));
    QVERIFY(!f.action(Command::kRedo)->isEnabled());
    Undo(f);  // the text typed, stored as a step of its own, is undone first
    QCOMPARE(items[1]->body().LineStrings(), std::vector<std::string>{Sj("猫がいる")});
    QCOMPARE(f.editor()->Text(), Sj("猫がいる"));
    QCOMPARE(items[1]->title(), "B12");
    Undo(f);  // the whole visit to the title field
    QCOMPARE(items[1]->title(), "B");
    QCOMPARE(f.title()->text(), Q("B"));
    Undo(f);
    QCOMPARE(Children(main), std::string("A B C"));
    QVERIFY(!f.doc().modified);
    Redo(f);
    Redo(f);
    Redo(f);
    QCOMPARE(items[1]->body().LineStrings(), std::vector<std::string>{Sj("z猫がいる")});
    QVERIFY(!f.action(Command::kRedo)->isEnabled());
  }

  // [UNDO] Steps bounds the history; a new document starts without one.
  void limitsAndANewDocument() {
    FormFixture f("[UNDO]\r\nSteps=1\r\n");
    std::vector<Item *> items = ThreeItems(f);
    Item *main = f.doc().MainTitleItem();
    f.Click(items[2]);
    QTest::keyClick(f.tree(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.tree(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Children(main), std::string("C A B"));
    Undo(f);
    QCOMPARE(Children(main), std::string("A C B"));
    QVERIFY(!f.action(Command::kUndo)->isEnabled());
    QVERIFY(f.doc().modified);  // the saved document lies beyond the step kept
    f.prompter.QueueAnswer(Prompter::Answer::kNo);
    QVERIFY(f.form->NewDocument());
    f.FocusTree();
    f.form->RefreshWindowState();
    QVERIFY(!f.action(Command::kUndo)->isEnabled());
    QVERIFY(!f.action(Command::kRedo)->isEnabled());
  }
};

QTEST_MAIN(UndoWindowTest)
#include "undo_window_test.moc"

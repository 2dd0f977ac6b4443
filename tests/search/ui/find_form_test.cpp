// The find window driven by real keys and mouse clicks, offscreen, against a fake main window.
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include "editor/ui/ime_mode.h"
#include "fake_find_host.h"
#include "search/ui/find_form.h"
#include "search/ui/find_result_model.h"

using namespace toburi;
using test::Sj;

namespace {

QString StatusText(QWidget *form) {
  return form->findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>()->text();
}

}  // namespace

class FindFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<test::FakeFindHost>();
    a_ = host_->Add("a", {"one word", "word two"});
    b_ = host_->Add("b", {"no hit here"});
    c_ = host_->Add("c", {"Word"});
    session_ = std::make_unique<SearchSession>(host_->doc.forest());
    form_ = std::make_unique<TFindForm>(*host_, *session_);
    field_ = form_->findChild<QComboBox *>("cbFindString");
    grid_ = form_->findChild<QTableView *>("StringGrid1");
    form_->ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() {
    form_.reset();
    session_.reset();
    host_.reset();
  }

  void captionsAndSize() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("検索"));
    QCOMPARE(form_->size(), QSize(592, 298));
    QCOMPARE(form_->minimumSize(), QSize(540, 240));
    QStringList buttons;
    for (const char *name : {"btnFind", "btnFindPrev", "btnFindNext", "btnClose", "btnHelp"})
      buttons << form_->findChild<QPushButton *>(name)->text();
    QCOMPARE(buttons, (QStringList{"検索", "前を検索", "次を検索", "閉じる", "ﾍﾙﾌﾟ(&H)"}));
    QCOMPARE(form_->findChild<QCheckBox *>("ckbCheckUpperOrLower")->text(),
             QStringLiteral("大文字小文字を区別する"));
    QCOMPARE(form_->findChild<QCheckBox *>("ckbCheckUpperOrLower")->isChecked(), false);
    QCOMPARE(ImeModeOf(field_), ImeMode::Hira);  // the input method opens in the field
    QStringList headers;
    for (int c = 0; c < 4; ++c)
      headers << grid_->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"発見数", "項目名", "位置", "詳細"}));
    QCOMPARE(grid_->columnWidth(0), 44);
    QCOMPARE(grid_->columnWidth(1), 144);
    QCOMPARE(grid_->columnWidth(2), 45);
    QTest::mouseClick(form_->findChild<QPushButton *>("btnHelp"), Qt::LeftButton);
    QCOMPARE(host_->help, std::vector<int>{73});
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(field_, Qt::Key_F1);  // F1 is the help button's key
    QCOMPARE(host_->help, (std::vector<int>{73, 73}));
  }

  // Typing, Enter to the button, Enter to search: the grid lists the hits and the first is
  // highlighted in the body editor; the document's flag is left as it was.
  void enterTwiceSearchesAndJumpsToTheFirstHit() {
    host_->doc.modified = false;
    QVERIFY(field_->hasFocus());
    QTest::keyClicks(field_, "word");
    QTest::keyClick(field_, Qt::Key_Return);
    QVERIFY(form_->findChild<QPushButton *>("btnFind")->hasFocus());
    QCOMPARE(session_->find_history.entries(), std::vector<std::string>{"word"});
    QTest::keyClick(form_->findChild<QPushButton *>("btnFind"), Qt::Key_Return);

    QCOMPARE(StatusText(form_.get()), QStringLiteral("検索結果 : 3 件"));
    QAbstractItemModel *model = grid_->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("a"));
    QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("10"));
    QCOMPARE(model->data(model->index(1, 3)).toString(), QStringLiteral("WORD TWO↵"));
    QCOMPARE(form_->CurrentRow(), 0);
    QVERIFY(grid_->hasFocus());
    QCOMPARE(host_->doc.selection(), a_);
    QCOMPARE(host_->editor.SelStart(), BytePos{4});
    QCOMPARE(host_->Selected(), std::string("word"));
    QCOMPARE(host_->doc.modified, false);

    // A double click on the third row jumps there; the case-ignoring hit keeps its letters.
    QRect third = grid_->visualRect(model->index(2, 1));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(host_->doc.selection(), c_);
    QCOMPARE(host_->Selected(), std::string("Word"));
    // Enter in the grid jumps to the current row.
    QTest::keyClick(grid_, Qt::Key_Up);
    QTest::keyClick(grid_, Qt::Key_Return);
    QCOMPARE(host_->doc.selection(), a_);
    QCOMPARE(host_->editor.SelStart(), BytePos{10});
  }

  void emptyTextIsRefusedAndNothingFoundIsReported() {
    QTest::mouseClick(form_->findChild<QPushButton *>("btnFind"), Qt::LeftButton);
    QCOMPARE(host_->prompter.texts(), QStringList{"検索文字列を入力して下さい"});
    QVERIFY(field_->hasFocus());
    field_->setEditText(QStringLiteral("absent"));
    QTest::mouseClick(form_->findChild<QPushButton *>("btnFind"), Qt::LeftButton);
    QCOMPARE(StatusText(form_.get()), QStringLiteral("見つかりませんでした"));
    QCOMPARE(host_->doc.selection(), host_->doc.MainTitleItem());
    QVERIFY(!form_->CanFindNext());
    QVERIFY(!form_->CanFindPrevious());
    form_->FindNext();
    form_->FindPrevious();
    QCOMPARE(host_->prompter.texts().mid(1), (QStringList{"次はありません", "前はありません"}));
  }

  // Next and previous step through the rows and stop at both ends with their messages, from
  // the window and, with it hidden, as the main window's F3 and Shift+F3 call them.
  void nextAndPreviousAtBothEnds() {
    field_->setEditText(QStringLiteral("word"));
    form_->Find();
    QVERIFY(form_->CanFindNext());
    QVERIFY(!form_->CanFindPrevious());
    form_->FindPrevious();
    QCOMPARE(host_->prompter.texts(), QStringList{"前はありません"});
    QCOMPARE(form_->CurrentRow(), 0);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    int refreshes = host_->refreshes;
    form_->FindNext();
    form_->FindNext();
    QCOMPARE(form_->CurrentRow(), 2);
    QCOMPARE(host_->doc.selection(), c_);
    QVERIFY(host_->refreshes >= refreshes + 2);
    QVERIFY(!form_->CanFindNext());
    QVERIFY(form_->CanFindPrevious());
    form_->FindNext();
    QCOMPARE(host_->prompter.texts().last(), QStringLiteral("次はありません"));
    QCOMPARE(form_->CurrentRow(), 2);
    form_->FindPrevious();
    QCOMPARE(host_->doc.selection(), a_);
    QCOMPARE(host_->editor.SelStart(), BytePos{10});
    // Showing the window again keeps the current row.
    form_->ShowWindow();
    QCOMPARE(form_->CurrentRow(), 1);
    QCOMPARE(grid_->currentIndex().row(), 1);
  }

  // Records follow their items: an item inserted before them, a move and a delete.
  void resultsFollowTheirItems() {
    field_->setEditText(QStringLiteral("word"));
    form_->Find();
    Forest &forest = host_->doc.forest();
    forest.Insert(host_->doc.MainTitleItem(), 0, std::make_unique<Item>(Sj("new"), Body()));
    forest.Move(c_, host_->doc.MainTitleItem(), 0);
    form_->FindNext();
    form_->FindNext();
    QCOMPARE(host_->doc.selection(), c_);
    QCOMPARE(grid_->model()->data(grid_->model()->index(2, 1)).toString(), QStringLiteral("c"));

    forest.Destroy(a_);
    QAbstractItemModel *model = grid_->model();
    QCOMPARE(model->data(model->index(0, 1)).toString(), GoneItemText());
    QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    QVERIFY(!model->data(model->index(2, 1), Qt::ForegroundRole).isValid());
    host_->prompter.Clear();
    form_->FindPrevious();
    QCOMPARE(host_->prompter.texts(), QStringList{"この検索結果の項目は削除されています"});
    QCOMPARE(host_->doc.selection(), c_);  // nothing else selected
  }

  // A hit the body no longer reaches puts the caret at the end and selects nothing.
  void jumpPastTheEndOfAnEditedBody() {
    field_->setEditText(QStringLiteral("two"));
    form_->Find();
    QCOMPARE(host_->doc.selection(), a_);
    host_->SelectItem(b_);
    a_->body().SetLines(std::vector<std::string>{"one"});
    form_->JumpToResult();
    QCOMPARE(host_->doc.selection(), a_);
    QCOMPARE(host_->editor.SelLength(), BytePos{0});
    QCOMPARE(host_->editor.SelStart(), BytePos{3});
    // A hit now inside a character selects from that character's start, never from within it.
    a_->body().SetLines(std::vector<std::string>{"abcdefghijklmn" + Sj("日本")});  // 日 at 14
    host_->SelectItem(b_);
    form_->JumpToResult();  // position 15, three bytes
    QCOMPARE(host_->editor.SelStart(), BytePos{14});
    QCOMPARE(host_->Selected(), Sj("日"));
  }

  // Loading or a new document clears the results: the grid is emptied with them.
  void clearingTheResultsEmptiesTheGrid() {
    field_->setEditText(QStringLiteral("word"));
    form_->Find();
    QCOMPARE(grid_->model()->rowCount(), 3);
    session_->results.Clear();
    QCOMPARE(grid_->model()->rowCount(), 0);
    QCOMPARE(form_->CurrentRow(), -1);
    QVERIFY(!form_->CanFindNext());
    form_->hide();
    form_->ShowWindow();
    QCOMPARE(StatusText(form_.get()), QString());
  }

  void historyHoldsTenDistinctEntriesNewestFirst() {
    QPushButton *find = form_->findChild<QPushButton *>("btnFind");
    for (int i = 0; i < 12; ++i) {
      field_->setFocus();
      field_->setEditText(QStringLiteral("t%1").arg(i % 11));
      QTest::keyClick(field_, Qt::Key_Return);  // leaving the field adds to the history
      QVERIFY(find->hasFocus());
    }
    QCOMPARE(field_->count(), 10);
    QCOMPARE(field_->itemText(0), QStringLiteral("t0"));
    QCOMPARE(field_->itemText(1), QStringLiteral("t10"));
    QCOMPARE(field_->itemText(9), QStringLiteral("t2"));  // t1 was the oldest
    QCOMPARE(field_->currentText(), QStringLiteral("t0"));
  }

  // Characters CP932 cannot hold show as "?" in the field before anything is searched.
  void unholdableCharactersShowAsQuestionMarks() {
    QLineEdit *edit = field_->lineEdit();
    edit->insert(QStringLiteral("a☃b"));
    edit->insert(QString(QChar(0xD800)));  // an unpaired surrogate, as from a clipboard
    edit->insert(QStringLiteral("😀c"));
    QCOMPARE(field_->currentText(), QStringLiteral("a?b??c"));
    QCOMPARE(edit->cursorPosition(), 6);
    // A pasted megabyte is cut to what the field holds and searched without a hang.
    edit->setText(QString(1'000'000, QChar(u'日')));
    form_->Find();
    QCOMPARE(StatusText(form_.get()), QStringLiteral("見つかりませんでした"));
    // A lone trail-byte value searches like any other text.
    edit->setText(QString(QChar(0xF740)));
    form_->Find();
    QCOMPARE(StatusText(form_.get()), QStringLiteral("見つかりませんでした"));
  }

  void modelPassesTheModelTester() {
    SearchSession session(host_->doc.forest());
    FindResultModel model(session.results);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    session.results.Search(host_->doc, "word", false);
    QCOMPARE(model.rowCount(), 3);
    host_->doc.forest().SetTitle(a_, "A");
    host_->doc.forest().Destroy(b_);
    session.results.Clear();
    QCOMPARE(model.rowCount(), 0);
  }

 private:
  std::unique_ptr<test::FakeFindHost> host_;
  std::unique_ptr<SearchSession> session_;
  std::unique_ptr<TFindForm> form_;
  QComboBox *field_ = nullptr;
  QTableView *grid_ = nullptr;
  Item *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

QTEST_MAIN(FindFormTest)
#include "find_form_test.moc"

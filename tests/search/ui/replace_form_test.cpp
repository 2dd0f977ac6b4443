// The replace window against a fake main window: replace and find next across items, replace
// all in the body as one undo step, replace in every body after one question.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "editor/ui/ime_mode.h"
#include "fake_find_host.h"
#include "search/ui/replace_form.h"

using namespace toburi;
using test::Sj;

class ReplaceFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<test::FakeFindHost>();
    a_ = host_->Add("a", {"cat and cat", "Cat"});
    b_ = host_->Add("b", {"dog"});
    c_ = host_->Add("c", {"猫とcat"});
    session_ = std::make_unique<SearchSession>(host_->doc.forest());
    form_ = std::make_unique<TReplaceForm>(*host_, *session_);
    find_ = form_->findChild<QComboBox *>("cbFindString");
    with_ = form_->findChild<QComboBox *>("cbReplaceString");
    form_->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    host_->SelectItem(a_);
  }
  void cleanup() {
    form_.reset();
    session_.reset();
    host_.reset();
  }

  QString Status() {
    return form_->findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>()->text();
  }
  QPushButton *Button(const char *name) { return form_->findChild<QPushButton *>(name); }

  void captions() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("置換"));
    QVERIFY(!form_->isModal());
    QStringList captions;
    for (const char *name : {"btnFindNext", "btnReplaceNext", "btnReplaceAll",
                             "btnReplaceEverywhere", "btnClose", "btnHelp"})
      captions << Button(name)->text();
    QCOMPARE(captions, (QStringList{"次を検索", "置換して次に", "すべて置換", "全項目で置換",
                                    "閉じる", "ﾍﾙﾌﾟ(&H)"}));
    QCOMPARE(Button("btnReplaceNext")->shortcut(), QKeySequence(Qt::Key_F4));
    for (const char *name : {"cbFindString", "cbReplaceString"})
      QCOMPARE(ImeModeOf(form_->findChild<QWidget *>(name)), ImeMode::Hira);
    QTest::mouseClick(Button("btnHelp"), Qt::LeftButton);
    QCOMPARE(host_->help, std::vector<int>{76});
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(find_, Qt::Key_F1);  // F1 is the help button's key
    QCOMPARE(host_->help, (std::vector<int>{76, 76}));
    QVERIFY(!form_->CanReplaceNext());
    QTest::keyClicks(find_, "x");
    QVERIFY(form_->CanReplaceNext());
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
  }

  // F4 replaces the selected hit and selects the next, on into the following items, until
  // there is no next; each replacement is an undo step of its own.
  void replaceNextAcrossItems() {
    find_->setEditText(QStringLiteral("cat"));
    with_->setEditText(QStringLiteral("犬"));
    QTest::mouseClick(Button("btnFindNext"), Qt::LeftButton);
    QCOMPARE(host_->editor.SelStart(), BytePos{0});
    QCOMPARE(host_->Selected(), std::string("cat"));
    QTest::keyClick(form_.get(), Qt::Key_F4);  // the button's shortcut presses it visibly
    QTRY_COMPARE(host_->EditorText(), Sj("犬 and cat\r\nCat"));
    QCOMPARE(host_->editor.SelStart(), BytePos{7});
    QCOMPARE(Status(), QStringLiteral("1 箇所を置換しました"));
    form_->ReplaceNext();
    form_->ReplaceNext();                                    // "Cat": case is ignored
    QCOMPARE(host_->doc.selection(), c_);                    // b holds no hit
    QCOMPARE(a_->body().Text(), Sj("犬 and 犬\r\n犬\r\n"));  // stored as the selection left it
    QCOMPARE(host_->Selected(), std::string("cat"));
    form_->ReplaceNext();
    QCOMPARE(host_->EditorText(), Sj("猫と犬"));
    QCOMPARE(host_->prompter.texts(), QStringList{"次はありません"});
    QVERIFY(host_->editor.CanUndo());
    host_->editor.Undo();
    QCOMPARE(host_->EditorText(), Sj("猫とcat"));
    QCOMPARE(session_->find_history.entries(), std::vector<std::string>{"cat"});
    QCOMPARE(session_->replace_history.entries(), std::vector<std::string>{Sj("犬")});
  }

  // F4 on a selection that is not a hit replaces nothing: it selects the next hit.
  void replaceNextOnASelectionThatIsNoHit_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("next_hit");
    QTest::newRow("another_word") << 4 << 3 << 8;   // "and"
    QTest::newRow("part_of_a_hit") << 0 << 2 << 8;  // "ca", from the caret after it
    QTest::newRow("a_hit_and_more") << 0 << 4 << 8;
    QTest::newRow("nothing_selected") << 4 << 0 << 8;
  }
  void replaceNextOnASelectionThatIsNoHit() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, next_hit);
    find_->setEditText(QStringLiteral("cat"));
    with_->setEditText(QStringLiteral("犬"));
    host_->editor.SetSelStart(start);
    host_->editor.SetSelLength(length);
    QTest::keyClick(form_.get(), Qt::Key_F4);
    QTRY_COMPARE(host_->editor.SelStart(), static_cast<BytePos>(next_hit));
    QCOMPARE(host_->EditorText(), std::string("cat and cat\r\nCat"));
    QCOMPARE(host_->Selected(), std::string("cat"));
    QVERIFY(!host_->editor.CanUndo());
  }

  void replaceAllInTheBodyIsOneUndoStep() {
    host_->doc.modified = false;
    find_->setEditText(QStringLiteral("cat"));
    with_->setEditText(QStringLiteral("lion"));
    form_->findChild<QCheckBox *>("ckbCheckUpperOrLower")->setChecked(true);
    QTest::mouseClick(Button("btnReplaceAll"), Qt::LeftButton);
    QCOMPARE(host_->EditorText(), std::string("lion and lion\r\nCat"));
    QCOMPARE(Status(), QStringLiteral("2 箇所を置換しました"));
    QVERIFY(host_->doc.modified);
    QCOMPARE(b_->body().Text(), std::string("dog\r\n"));  // only the selected body
    host_->editor.Undo();
    QCOMPARE(host_->EditorText(), std::string("cat and cat\r\nCat"));
    QVERIFY(!host_->editor.CanUndo());
    // A hit that ends the body, line break included, and a replacement of another length.
    find_->setEditText(QStringLiteral("Cat\n"));
    find_->lineEdit()->setText(QStringLiteral("at\r\nCat\r\n"));
    with_->setEditText(QStringLiteral("!"));
    form_->ReplaceAllInBody();
    QCOMPARE(host_->EditorText(), std::string("cat and c!"));
    // Nothing to replace.
    find_->setEditText(QStringLiteral("zebra"));
    form_->ReplaceAllInBody();
    QCOMPARE(Status(), QStringLiteral("見つかりませんでした"));
  }

  // "全項目で置換" stores the editor, asks once with the counts; Cancel changes nothing, OK
  // replaces everywhere, shows the item again, clears the find results and reports.
  void replaceEverywhereAfterOneQuestion() {
    QTest::keyClicks(&host_->editor, "cat ");  // typed, not yet stored
    host_->doc.modified = false;
    find_->setEditText(QStringLiteral("CAT"));
    with_->setEditText(QStringLiteral("ネコ"));
    session_->results.Search(host_->doc, "dog", false);
    host_->prompter.QueueAnswer(Prompter::Answer::kCancel);
    QTest::mouseClick(Button("btnReplaceEverywhere"), Qt::LeftButton);
    QCOMPARE(host_->prompter.texts(), QStringList{"2 項目の 5 箇所を置換します。よろしいですか？"});
    QCOMPARE(host_->prompter.shown().back().buttons, Prompter::Buttons::kOkCancel);
    QCOMPARE(host_->doc.modified, false);
    QCOMPARE(c_->body().Text(), Sj("猫とcat\r\n"));

    host_->prompter.QueueAnswer(Prompter::Answer::kOk);
    form_->ReplaceEverywhere();
    QCOMPARE(a_->body().Text(), Sj("ネコ ネコ and ネコ\r\nネコ\r\n"));
    QCOMPARE(c_->body().Text(), Sj("猫とネコ\r\n"));
    QCOMPARE(host_->EditorText(), Sj("ネコ ネコ and ネコ\r\nネコ"));
    QVERIFY(host_->doc.modified);
    QVERIFY(session_->results.empty());
    QCOMPARE(Status(), QStringLiteral("5 箇所を置換しました"));
    QVERIFY(!host_->editor.Modified());
  }

  // A replacement holding a character CP932 cannot hold shows its "?" form before anything is
  // replaced; an item whose body cannot be edited is refused.
  void unholdableReplacementAndSpecialFolders() {
    find_->setEditText(QStringLiteral("dog"));
    with_->lineEdit()->insert(QStringLiteral("☃"));
    QCOMPARE(with_->currentText(), QStringLiteral("?"));
    host_->SelectItem(b_);
    form_->ReplaceAllInBody();
    QCOMPARE(host_->EditorText(), std::string("?"));
    host_->SelectItem(host_->doc.TrashItem());
    form_->ReplaceAllInBody();
    QCOMPARE(host_->prompter.texts(), QStringList{"この項目の本文は置換できません"});
    find_->setEditText(QString());
    form_->FindNextHit();
    QCOMPARE(host_->prompter.texts().last(), QStringLiteral("検索文字列を入力して下さい"));
  }

 private:
  std::unique_ptr<test::FakeFindHost> host_;
  std::unique_ptr<SearchSession> session_;
  std::unique_ptr<TReplaceForm> form_;
  QComboBox *find_ = nullptr, *with_ = nullptr;
  Item *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

QTEST_MAIN(ReplaceFormTest)
#include "replace_form_test.moc"

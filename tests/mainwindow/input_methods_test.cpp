// The main window's tree and one-line fields with an input method: the tree takes none, and
// every one-line field (the title field, the in-place title editor, the find and replace
// fields) commits a composition in place on a click and holds one line.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include "form_fixture.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"

using namespace toburi;
using namespace toburi::test;

namespace {

bool FocusTakesInputMethod() {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(QGuiApplication::focusObject(), &query);
  return query.value(Qt::ImEnabled).toBool();
}

// Opens one of the window's one-line fields, focused, holding `text`.
QLineEdit *OpenField(FormFixture &f, const QString &field, const QString &text) {
  QLineEdit *edit = nullptr;
  if (field == "title") {
    edit = f.title();
  } else if (field == "in-place editor") {
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_Space);
    edit = f.tree()->TitleEditor();
  } else {
    QWidget *window = field == "find" ? static_cast<QWidget *>(f.form->findForm())
                                      : static_cast<QWidget *>(f.form->replaceForm());
    field == "find" ? f.form->findForm()->ShowWindow() : f.form->replaceForm()->ShowWindow();
    if (!QTest::qWaitForWindowActive(window)) return nullptr;
    edit = window->findChild<QComboBox *>(field == "find" ? "cbFindString" : "cbReplaceString")
               ->lineEdit();
  }
  if (!edit) return nullptr;
  edit->setFocus();
  edit->setText(text);
  QApplication::processEvents();
  return edit;
}

void AddFieldRows() {
  QTest::addColumn<QString>("field");
  for (const char *field : {"title", "in-place editor", "find", "replace"})
    QTest::newRow(field) << field;
}

}  // namespace

class InputMethodsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // The tree's keys are commands, with an input method switched on as much as without: the
  // tree is no field for an input method, while the in-place editor it opens is one.
  void treeKeysNeverReachAnInputMethod() {
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    const std::vector<Item *> made = f.AddMainTitleChildren(2);
    f.FocusEditor();
    QVERIFY(FocusTakesInputMethod());
    f.Click(made[0]);
    QCOMPARE(QApplication::focusWidget(), f.tree());
    QVERIFY(!FocusTakesInputMethod());
    QTest::keyClick(f.tree(), Qt::Key_K);
    QCOMPARE(f.doc().selection(), made[1]);
    QTest::keyClick(f.tree(), Qt::Key_Space);
    QVERIFY(f.tree()->TitleEditor());
    QTRY_COMPARE(QApplication::focusWidget(), f.tree()->TitleEditor());
    QVERIFY(FocusTakesInputMethod());
  }

  // A click mid-composition commits what the composition shows where it stands, then puts
  // the cursor where the click landed; the in-place editor then closes on Enter.
  void clickMidCompositionCommitsInPlace_data() { AddFieldRows(); }

  void clickMidCompositionCommitsInPlace() {
    QFETCH(QString, field);
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    Item *item = f.AddMainTitleChildren(1)[0];
    QLineEdit *edit = OpenField(f, field, Q("abcd"));
    QVERIFY(edit);
    f.Preedit(edit, Q("鳥"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    QCOMPARE(edit->text(), Q("abcd鳥"));
    QCOMPARE(edit->cursorPosition(), 0);
    if (field == "in-place editor") {
      QTest::keyClick(edit, Qt::Key_Return);
      QTRY_VERIFY(!f.tree()->TitleEditor());
      QCOMPARE(item->title(), Sj("abcd鳥"));
    }
  }

  // A line break pasted into one line becomes a blank, so what the field shows is what is
  // searched, replaced, stored and kept in the histories.
  void pastedLineBreaksBecomeBlanks_data() { AddFieldRows(); }

  void pastedLineBreaksBecomeBlanks() {
    QFETCH(QString, field);
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    f.AddMainTitleChildren(1);
    QLineEdit *edit = OpenField(f, field, Q("<"));
    QVERIFY(edit);
    QGuiApplication::clipboard()->setText(Q("X\r\nY\nZ\rW"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), Q("<X Y Z W"));
    QCOMPARE(edit->cursorPosition(), edit->text().size());
  }
};

QTEST_MAIN(InputMethodsTest)
#include "input_methods_test.moc"

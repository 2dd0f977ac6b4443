// The numeric field driven by real key and focus events, offscreen.
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "platform/ui/spin_field.h"

using toburi::SpinField;

namespace {

// Key events carrying each character's text; QTest's own key clicks take Latin-1 only.
void Type(QWidget *widget, const QString &text) {
  // The character travels as the event's text, with no key code, so full-width digits can be typed
  // too. sendEvent() delivers at once, which lets the events live on the stack.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace

class SpinFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row, so a row starts from a new field that shows
  // 72 and has the focus.
  void init() {
    window_ = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window_.get());
    // The range is 10 to 120 and the step 5; the expected values of the tests that use this field
    // follow from these.
    field_ = new SpinField(10, 120, 5, window_.get());
    field_->setValue(72);
    // Gives the focus somewhere to go when a test leaves the field.
    other_ = new QLineEdit(window_.get());
    layout->addWidget(field_);
    layout->addWidget(other_);
    window_->show();
    window_->activateWindow();
    // A widget gets the keyboard focus only in an active window, so this wait has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    field_->setFocus();
    QTRY_VERIFY(field_->hasFocus());
  }
  void cleanup() { window_.reset(); }

  // value is expected both before and after the field is left, shown only afterwards. With "500"
  // typed, the field still reads 500 while value() is already 120; leaving it turns the text into
  // 120 as well.
  void typedTextIsBoundWhenTheFieldIsLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in_range") << "50" << 50 << "50";
    QTest::newRow("at_the_bounds") << "120" << 120 << "120";
    QTest::newRow("above_goes_to_the_maximum") << "500" << 120 << "120";
    QTest::newRow("below_goes_to_the_minimum") << "5" << 10 << "10";
    QTest::newRow("negative_goes_to_the_minimum") << "-30" << 10 << "10";
    // Too large for an int, yet it has to count as a number above the range and not as text
    // without a number.
    QTest::newRow("huge_stays_at_the_maximum") << "99999999999999" << 120 << "120";
    QTest::newRow("emptied_reads_as_the_minimum") << "" << 10 << "10";
    QTest::newRow("sign_alone_reads_as_the_minimum") << "-" << 10 << "10";
    QTest::newRow("full_width_digits") << "１００" << 100 << "100";
    // The a is dropped as it is typed, and the 4 and 2 that remain make 42.
    QTest::newRow("letters_are_refused") << "4a2" << 42 << "42";
  }
  void typedTextIsBoundWhenTheFieldIsLeft() {
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    // Removes the 72 from init(), so that the typed text stands alone; the row for the emptied
    // field ends with this.
    field_->selectAll();
    QTest::keyClick(field_, Qt::Key_Delete);
    Type(field_, typed);
    // Nothing typed is refused or rewritten while the field has the focus.
    if (!typed.contains(u'a')) QCOMPARE(field_->text(), typed);
    // The value already stands bound, for a dialog closed by Enter from inside the field.
    QCOMPARE(field_->value(), value);
    other_->setFocus();
    QTRY_VERIFY(!field_->hasFocus());
    QCOMPARE(field_->value(), value);
    QCOMPARE(field_->text(), shown);
  }

  void arrowsMoveByTheStepAndStopAtTheBounds() {
    QSignalSpy changed(field_, &QSpinBox::valueChanged);
    QTest::keyClick(field_, Qt::Key_Up);
    QCOMPARE(field_->value(), 77);
    field_->setValue(118);
    QTest::keyClick(field_, Qt::Key_Up);
    QCOMPARE(field_->value(), 120);
    QTest::keyClick(field_, Qt::Key_Down);
    QCOMPARE(field_->value(), 115);
    // The four changes are 72 to 77, 77 to 118 by setValue(), 118 to 120 and 120 to 115. The
    // second step up would reach 123 and is held at 120, which still counts as a change.
    QCOMPARE(changed.count(), 4);
  }

  void valueOfTextReadsNonNumbersAsTheMinimum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "15" << 15;
    QTest::newRow("blanks_around") << " 15 " << 15;
    QTest::newRow("word") << "abc" << 1;
    // The whole text has to be a number, so the leading 12 is not taken.
    QTest::newRow("digits_then_word") << "12abc" << 1;
    QTest::newRow("two_signs") << "--3" << 1;
    QTest::newRow("full_width_minus") << "－５" << 1;
    // The sign is accepted, and 25 is then held at the upper bound of 20.
    QTest::newRow("plus") << "+25" << 20;
  }
  void valueOfTextReadsNonNumbersAsTheMinimum() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // The range here is 1 to 20, apart from the field's own, so text that is no number gives 1.
    QCOMPARE(SpinField::ValueOfText(text, 1, 20), value);
  }

 private:
  std::unique_ptr<QWidget> window_;
  SpinField *field_ = nullptr;  // owned by window_
  QLineEdit *other_ = nullptr;  // owned by window_
};

QTEST_MAIN(SpinFieldTest)
#include "spin_field_test.moc"

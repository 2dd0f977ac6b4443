// Compositions the program ends itself, in the body editor and the one-line fields, under the
// input methods as they behave: each answers the program's calls and the focus moving with the
// events recorded from it under X11 with Mozc.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "editor/ui/body_editor.h"
#include "editor/ui/composing_line_edit.h"
#include "editor/ui/composition_commits.h"
#include "platform/cp932_codec.h"

using toburi::BodyEditor;
using toburi::ComposingLineEdit;

namespace {

// What each input method sends (events go to the focused object, as Qt's input contexts send
// them; "later" is through the bus, after the event loop has run):
//
//                 commit()                     reset()                      focus moves away
//   fcitx5 5.0    nothing                      commit; later: empty event   commit to the field
//   left IBus 1.5.27   commit; later: empty event,  later: empty event, commit   commit to the
//   field left;
//                 the same commit again                                     later: empty event, the
//                                                                           same commit to the new
//                                                                           one
//
// fcitx5 keeps a composition it was not made to commit and commits it on the next key. A
// composition taken back (Esc) ends in an empty event under both; IBus's input context in Qt
// still holds its text then, commits it at the next focus change and forgets it on reset().
// When another program's window takes the focus, fcitx5 commits the composition to the field;
// IBus (Mozc) throws it away with an empty event, its context in Qt holding the text as above.
class ScriptedInputMethod {
 public:
  enum Kind { kFcitx5, kIbus };
  explicit ScriptedInputMethod(Kind kind) : kind_(kind) {
    toburi::SetInputMethodCalls(
        {[this] { Commit(); }, [this] { Reset(); }, [this] { return elsewhere_; }});
  }
  ~ScriptedInputMethod() { toburi::SetInputMethodCalls({}); }

  void Compose(const QString &text) {
    held_ = text;
    taken_back_ = false;
    QInputMethodEvent preedit(text, {});
    Send(preedit);
  }
  // The user takes the composition back.
  void TakeBack() {
    if (kind_ == kFcitx5) held_.clear();
    taken_back_ = kind_ == kIbus;
    QInputMethodEvent nothing;
    Send(nothing);
  }
  // Another program's window takes the keyboard focus, then gives it back.
  void OtherProgramTakesFocus() {
    elsewhere_ = true;
    if (kind_ == kFcitx5) {
      CommitNow();
    } else {
      taken_back_ = true;
      QInputMethodEvent nothing;
      Send(nothing);
    }
    elsewhere_ = false;
  }
  // The focus goes to `other` (while composing, or after a composition was taken back).
  void FocusMovesTo(QWidget *other) {
    const bool engine_holds = !taken_back_;
    CommitNow();
    other->setFocus();
    if (kind_ == kIbus && engine_holds) RepeatLater(last_);
  }
  // Lets what comes later arrive; then the next key commits what fcitx5 still holds.
  void Settle() {
    QTRY_COMPARE(later_, 0);
    if (!held_.isEmpty()) CommitNow();
  }

 private:
  void Commit() {
    if (kind_ != kIbus || held_.isEmpty()) return;
    CommitNow();
    RepeatLater(last_);
  }
  void Reset() {
    if (std::exchange(taken_back_, false)) held_.clear();
    if (held_.isEmpty()) return;
    if (kind_ == kFcitx5) {
      CommitNow();
      Later({});
    } else {
      RepeatLater(std::exchange(held_, {}));
    }
  }
  void CommitNow() {
    last_ = std::exchange(held_, {});
    QInputMethodEvent commit;
    commit.setCommitString(last_);
    Send(commit);
  }
  void RepeatLater(const QString &text) {
    Later({});
    Later(text);
  }
  // An event with nothing but `commit` (nothing at all when it is empty).
  void Later(const QString &commit) {
    ++later_;
    QTimer::singleShot(0, &context_, [this, commit] {
      QInputMethodEvent e;
      e.setCommitString(commit);
      Send(e);
      --later_;
    });
  }
  static void Send(QInputMethodEvent &e) {
    if (QObject *focus = QApplication::focusObject()) QApplication::sendEvent(focus, &e);
  }

  Kind kind_;
  QString held_;             // the composition the input method holds
  QString last_;             // what it committed last
  bool taken_back_ = false;  // held_ is only what IBus's context in Qt still remembers
  bool elsewhere_ = false;   // another program's window has the keyboard focus
  int later_ = 0;
  QObject context_;  // what comes later no longer comes once the input method is gone
};

QString Utf8(const std::string &cp932_bytes) {
  return QString::fromStdString(toburi::cp932::DecodeToUtf8(cp932_bytes));
}

}  // namespace

class CompositionCommitsTest : public QObject {
  Q_OBJECT

 private slots:
  void endedCompositionGoesInOnce_data() {
    QTest::addColumn<int>("im");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("how");
    const std::pair<const char *, int> ims[] = {{"fcitx5", ScriptedInputMethod::kFcitx5},
                                                {"IBus", ScriptedInputMethod::kIbus}};
    for (auto [im_name, im] : ims)
      for (const char *field : {"body editor", "one-line field"})
        for (const char *how :
             {"click", "middle click", "command", "focus moves", "other program's window"})
          QTest::addRow("%s, %s, %s", im_name, field, how) << im << field << how;
  }

  // However the composition ends, what it showed goes in once, where it stood; a click then
  // places the cursor where it landed, and nothing arrives in the field the focus went to.
  void endedCompositionGoesInOnce() {
    QFETCH(int, im);
    QFETCH(QString, field);
    QFETCH(QString, how);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    BodyEditor *editor = nullptr;
    ComposingLineEdit *line = nullptr;
    QWidget *w = nullptr;
    if (field == "body editor") {
      w = editor = new BodyEditor;
      editor->SetText("abcd");
      editor->SetSelStart(1);
    } else {
      w = line = new ComposingLineEdit;
      line->setText(QStringLiteral("abcd"));
      line->setCursorPosition(1);
    }
    auto *other = new ComposingLineEdit;
    layout->addWidget(w);
    layout->addWidget(other);
    window.show();
    w->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto text = [&] { return editor ? Utf8(editor->Text()) : line->text(); };

    ScriptedInputMethod input(static_cast<ScriptedInputMethod::Kind>(im));
    input.Compose(QStringLiteral("鳥"));
    QWidget *surface = editor ? editor->viewport() : w;
    const QPoint start(editor ? editor->Style().margin_left : 1, 4);
    if (how == "click")
      QTest::mouseClick(surface, Qt::LeftButton, {}, start);
    else if (how == "middle click")
      QTest::mouseClick(surface, Qt::MiddleButton, {}, start);
    else if (how == "command")
      editor ? editor->CommitComposition() : line->CommitComposition();
    else if (how == "focus moves")
      input.FocusMovesTo(other);
    if (how == "other program's window") {
      // ... and once back, the user moves on to the other field.
      input.OtherProgramTakesFocus();
      QTimer::singleShot(0, other, [&] { input.FocusMovesTo(other); });
      QTRY_VERIFY(other->hasFocus());
    }
    input.Settle();

    QCOMPARE(text(), QStringLiteral("a鳥bcd"));
    QCOMPARE(other->text(), QString());
    if (how == "click") QCOMPARE(editor ? editor->CaretColumn() : line->cursorPosition(), 0);
  }

  // A composition the user took back stays out of the text when the focus moves on, as the
  // user's next step does, once the event loop has run.
  void takenBackCompositionStaysOut_data() {
    QTest::addColumn<int>("im");
    QTest::addColumn<bool>("body");
    QTest::addRow("fcitx5, body editor") << int(ScriptedInputMethod::kFcitx5) << true;
    QTest::addRow("fcitx5, one-line field") << int(ScriptedInputMethod::kFcitx5) << false;
    QTest::addRow("IBus, body editor") << int(ScriptedInputMethod::kIbus) << true;
    QTest::addRow("IBus, one-line field") << int(ScriptedInputMethod::kIbus) << false;
  }

  void takenBackCompositionStaysOut() {
    QFETCH(int, im);
    QFETCH(bool, body);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *editor = new BodyEditor;
    auto *line = new ComposingLineEdit;
    auto *other = new ComposingLineEdit;
    editor->SetText("abcd");
    line->setText(QStringLiteral("abcd"));
    layout->addWidget(editor);
    layout->addWidget(line);
    layout->addWidget(other);
    window.show();
    QWidget *w = body ? static_cast<QWidget *>(editor) : line;
    w->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ScriptedInputMethod input(static_cast<ScriptedInputMethod::Kind>(im));
    input.Compose(QStringLiteral("鳥"));
    input.TakeBack();
    QTimer::singleShot(0, other, [&] { input.FocusMovesTo(other); });
    QTRY_VERIFY(other->hasFocus());
    input.Settle();

    QCOMPARE(body ? Utf8(editor->Text()) : line->text(), QStringLiteral("abcd"));
    QCOMPARE(other->text(), QString());
  }

  // Only a repeat is dropped: once a composition came in between, or the moment has passed,
  // the same text committed again goes in.
  void onlyTheRepeatIsDropped_data() {
    QTest::addColumn<bool>("composition_between");
    QTest::addRow("a composition in between") << true;
    QTest::addRow("the moment has passed") << false;
  }

  void onlyTheRepeatIsDropped() {
    QFETCH(bool, composition_between);
    ComposingLineEdit line;
    line.show();
    line.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&line));
    ScriptedInputMethod input(ScriptedInputMethod::kFcitx5);
    input.Compose(QStringLiteral("鳥"));
    line.CommitComposition();
    QVERIFY(toburi::RepeatedCommitAwaited());
    if (composition_between) {
      QInputMethodEvent preedit(QStringLiteral("と"), {});
      QApplication::sendEvent(&line, &preedit);
    } else {
      QTRY_VERIFY(!toburi::RepeatedCommitAwaited());
    }
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("鳥"));
    QApplication::sendEvent(&line, &commit);
    QCOMPARE(line.text(), QStringLiteral("鳥鳥"));
  }
};

QTEST_MAIN(CompositionCommitsTest)
#include "composition_commits_test.moc"

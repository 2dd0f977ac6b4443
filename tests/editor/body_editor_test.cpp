// The body editor driven by real key, mouse and input-method events, offscreen.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"

using toburi::BodyEditor;
namespace cp932 = toburi::cp932;

namespace {

std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}
QString Utf8(const std::string &cp932_bytes) {
  return QString::fromStdString(cp932::DecodeToUtf8(cp932_bytes));
}

}  // namespace

class BodyEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    editor_ = std::make_unique<BodyEditor>();
    editor_->resize(400, 200);
    editor_->show();
    editor_->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  void cleanup() { editor_.reset(); }

  void typingEnterAndBackspaceAcrossLines() {
    QSignalSpy changes(editor_.get(), &BodyEditor::changed);
    QTest::keyClicks(editor_.get(), "ab");
    QTest::keyClick(editor_.get(), Qt::Key_Return);
    QTest::keyClicks(editor_.get(), "c");
    QCOMPARE(editor_->Text(), std::string("ab\r\nc"));
    QTest::keyClick(editor_.get(), Qt::Key_Home);
    QTest::keyClick(editor_.get(), Qt::Key_Backspace);
    QCOMPARE(editor_->Text(), std::string("abc"));
    QTest::keyClick(editor_.get(), Qt::Key_Left);
    QTest::keyClick(editor_.get(), Qt::Key_Delete);
    QCOMPARE(editor_->Text(), std::string("ac"));
    // A window action on Delete does not take the key from the editor.
    QAction remove_item(editor_.get());
    remove_item.setShortcut(Qt::Key_Delete);
    editor_->addAction(&remove_item);
    QSignalSpy triggered(&remove_item, &QAction::triggered);
    QTest::keyClick(editor_.get(), Qt::Key_Delete);
    QCOMPARE(editor_->Text(), std::string("a"));
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(changes.count(), 7);
    QVERIFY(editor_->Modified());
  }

  void selectionOffsetsCountBreaksAsTwo() {
    editor_->SetText(Sj("ab\r\nあいう\r\nxyz"));
    QTest::keyClick(editor_.get(), Qt::Key_Right);
    QTest::keyClick(editor_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor_.get(), Qt::Key_Right, Qt::ShiftModifier);
    // From byte 1 of "ab" to after "あい" (column 1 lands on あ's start, then one character).
    QCOMPARE(editor_->SelStart(), toburi::BytePos(1));
    QCOMPARE(editor_->SelLength(), toburi::BytePos(5));
    QCOMPARE(editor_->SelectedText(), "b\r\n" + Sj("あ"));
    editor_->SetSelStart(4 + 2);
    editor_->SetSelLength(7);
    QCOMPARE(editor_->SelectedText(), Sj("いう") + "\r\nx");
    QCOMPARE(editor_->CaretRow(), 2);
    QCOMPARE(editor_->CaretColumn(), 1);
  }

  void mouseDragSelectsAndDoubleClickSelectsToken() {
    editor_->SetText("1234567890 ABCDE abcde");
    connect(editor_.get(), &BodyEditor::doubleClicked, editor_.get(),
            [this] { editor_->SelectTokenAtCaret(); });
    auto point = [this](int column) {
      return QPoint(editor_->Style().margin_left + column * editor_->CharWidth() + 1,
                    editor_->RowHeight() / 2);
    };
    QWidget *view = editor_->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, point(2));
    QTest::mouseMove(view, point(5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, point(5));
    QCOMPARE(editor_->SelectedText(), std::string("345"));
    QTest::mouseDClick(view, Qt::LeftButton, {}, point(13));
    QCOMPARE(editor_->SelectedText(), std::string("ABCDE"));
  }

  void undoKeepsSixtyFourSteps() {
    QString typed;
    for (int i = 0; i < 70; ++i)
      typed += QChar('a' + i % 26);
    QTest::keyClicks(editor_.get(), typed);
    for (int i = 0; i < 80; ++i)
      QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), std::string("abcdef"));
    QVERIFY(!editor_->CanUndo());
    QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor_->Text(), std::string("abcdefg"));
  }

  // Other programs trade text with LF line ends; inside, lines keep CR LF. Marks as Linux
  // writes them (〜 U+301C, − U+2212) are stored as CP932's marks.
  void clipboardGoesThroughTheCodec() {
    QApplication::clipboard()->setText(QStringLiteral("日本\U0001F600語\n次\r\n〜\r−"));
    QTest::keyClick(editor_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor_->Lines(),
             (std::vector<std::string>{Sj("日本?語"), Sj("次"), "\x81\x60", "\x81\x7c"}));
    QCOMPARE(editor_->Text(), Sj("日本?語\r\n次\r\n") + "\x81\x60\r\n\x81\x7c");
    editor_->SelectAll();
    QTest::keyClick(editor_.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), std::string());
    QVERIFY(editor_->Lines().empty());  // an empty editor holds no lines, not one empty line
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("日本?語\n次\n～\n－"));
  }

  void dropInsertsAtThePointAndUndoes() {
    editor_->SetText("abcd");
    QSignalSpy changes(editor_.get(), &BodyEditor::changed);
    QMimeData data;
    data.setText(QStringLiteral("日本"));
    QPointF at(editor_->Style().margin_left + 2 * editor_->CharWidth() + 1, 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor_->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor_->viewport(), &drop);
    QCOMPARE(editor_->Text(), "ab" + Sj("日本") + "cd");
    QCOMPARE(changes.count(), 1);
    editor_->Undo();
    QCOMPARE(editor_->Text(), std::string("abcd"));
  }

  void preeditShowsWithoutChangingAndCommitInserts() {
    editor_->SetText("ab");
    editor_->SetSelStart(1);
    QSignalSpy changes(editor_.get(), &BodyEditor::changed);
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QApplication::sendEvent(editor_.get(), &preedit);
    QCOMPARE(editor_->Text(), std::string("ab"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!editor_->Modified());
    QRect caret = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(caret.x() > editor_->Style().margin_left);  // candidate window follows the preedit
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(editor_.get(), &commit);
    QCOMPARE(editor_->Text(), "a" + Sj("日本") + "b");
    QCOMPARE(changes.count(), 1);
    QVERIFY(editor_->Modified());
    QCOMPARE(editor_->CaretColumn(), 5);
  }

  // Nothing typed may vanish or move: however the composition ends, what it showed goes into
  // the text where it stood.
  void compositionIsCommittedWhereItStands_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a click elsewhere") << "click";
    QTest::newRow("the focus moves away") << "focus";
    QTest::newRow("the program moves the caret") << "program";
    QTest::newRow("the owner stores the text") << "store";
  }

  void compositionIsCommittedWhereItStands() {
    QFETCH(QString, how);
    editor_->SetText("abcd");
    editor_->SetSelStart(1);
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QApplication::sendEvent(editor_.get(), &preedit);
    QVERIFY(editor_->Composing());
    QLineEdit other;
    if (how == "click") {
      QTest::mouseClick(editor_->viewport(), Qt::LeftButton, {},
                        QPoint(editor_->Style().margin_left + 9 * editor_->CharWidth(), 2));
      QCOMPARE(editor_->CaretColumn(), 9);  // the click lands on the text as it now stands
    } else if (how == "focus") {
      other.show();
      other.activateWindow();
      other.setFocus();
      QTRY_VERIFY(!editor_->Composing());
    } else if (how == "program") {
      editor_->SetSelStart(0);
    } else {
      editor_->CommitComposition();
    }
    QVERIFY(!editor_->Composing());
    QCOMPARE(editor_->Text(), "a" + Sj("にほん") + "bcd");
    QVERIFY(editor_->Modified());
    // The input method's own late commit of the same text is not taken a second time.
    QInputMethodEvent late;
    late.setCommitString(QStringLiteral("にほん"));
    QApplication::sendEvent(editor_.get(), &late);
    QCOMPARE(editor_->Text(), "a" + Sj("にほん") + "bcd");
    editor_->Undo();
    QCOMPARE(editor_->Text(), std::string("abcd"));
  }

  // A composition over a selection replaces it as typing would: the deletion and the commit
  // are one undo step, however the composition ends.
  void compositionOverASelectionIsOneUndoStep_data() {
    QTest::addColumn<bool>("by_the_editor");
    QTest::newRow("the input method commits") << false;
    QTest::newRow("the editor commits it") << true;
  }

  void compositionOverASelectionIsOneUndoStep() {
    QFETCH(bool, by_the_editor);
    editor_->SetText("abcd");
    QTest::keyClicks(editor_.get(), "x");
    editor_->SetSelStart(1);
    editor_->SetSelLength(2);
    for (const char *preedit : {"に", "にほ"}) {
      QInputMethodEvent e(QString::fromUtf8(preedit), {});
      QApplication::sendEvent(editor_.get(), &e);
    }
    QCOMPARE(editor_->Text(), std::string("xcd"));
    if (by_the_editor) {
      editor_->CommitComposition();
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QStringLiteral("日本"));
      QApplication::sendEvent(editor_.get(), &commit);
    }
    QCOMPARE(editor_->Text(), "x" + Sj(by_the_editor ? "にほ" : "日本") + "cd");
    editor_->Undo();
    QCOMPARE(editor_->Text(), std::string("xabcd"));
    editor_->Redo();
    QCOMPARE(editor_->Text(), "x" + Sj(by_the_editor ? "にほ" : "日本") + "cd");
  }

  // The composition is laid out inside the row: the text after it moves aside and wraps as
  // it will after the commit, and the commit shows exactly what was composed.
  void compositionIsLaidOutInlineAndWraps() {
    editor_->SetWrapByte(10);
    editor_->SetText("abcd");
    QCOMPARE(editor_->RowCount(), 1);
    auto shown = [this] {
      QStringList rows;
      for (int r = 0; r < editor_->RowCount(); ++r)
        rows << Utf8(editor_->RowText(r));
      return rows;
    };
    QInputMethodEvent short_one(QStringLiteral("にほん"), {});
    QApplication::sendEvent(editor_.get(), &short_one);
    QCOMPARE(shown(), QStringList({"にほんabcd"}));
    QInputMethodEvent long_one(QStringLiteral("にほんごのぶんしょう"), {});
    QApplication::sendEvent(editor_.get(), &long_one);
    const QStringList composing = shown();
    QCOMPARE(composing, QStringList({"にほんごの", "ぶんしょう", "abcd"}));
    QCOMPARE(editor_->Text(), std::string("abcd"));
    // The candidate window goes where the input method's cursor is: after the composition,
    // where the caret will stand after the commit (the start of row 3).
    const QRect cursor = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int frame = editor_->viewport()->y();
    QCOMPARE(cursor.top() - frame, 2 * editor_->RowHeight());
    // Narrowed mid-composition: the composition wraps anew and the rectangle follows.
    editor_->SetWrapByte(6);
    QCOMPARE(shown(), QStringList({"にほん", "ごのぶ", "んしょ", "うabcd"}));
    QCOMPARE(editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect().top() - frame,
             3 * editor_->RowHeight());
    editor_->SetWrapByte(10);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("にほんごのぶんしょう"));
    QApplication::sendEvent(editor_.get(), &commit);
    QCOMPARE(shown(), composing);
    QCOMPARE(editor_->Text(), Sj("にほんごのぶんしょう") + "abcd");
  }

  // A composition that begins where a full row ends is laid out from the next row's start;
  // the candidate window goes to that row, wherever the input method puts its cursor, and
  // however the caret came to the row's end (typed there, or placed past the line's end).
  void compositionAtAWrapBoundaryTakesTheCandidateWindowAlong_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("cursor");
    for (const char *how : {"typed", "end of the line", "free caret"})
      for (int cursor : {0, 2})
        QTest::addRow("%s, cursor %d", how, cursor) << how << cursor;
  }

  void compositionAtAWrapBoundaryTakesTheCandidateWindowAlong() {
    QFETCH(QString, how);
    QFETCH(int, cursor);
    editor_->SetWrapByte(10);
    if (how == "typed") {
      editor_->SetText("abcdefgh");
      editor_->SetSelStart(8);
      QTest::keyClicks(editor_.get(), "ij");  // the caret stays at the end of the full row
    } else if (how == "end of the line") {
      editor_->SetText("abcdefghij");
      editor_->SetSelStart(10);
    } else {
      editor_->SetText("abc");
      QTest::mouseClick(editor_->viewport(), Qt::LeftButton, {},
                        QPoint(editor_->Style().margin_left + 10 * editor_->CharWidth() + 1, 2));
    }
    QCOMPARE(editor_->CaretRow(), 0);
    QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, cursor, 1, {}}};
    QInputMethodEvent preedit(QStringLiteral("とり"), attributes);
    QApplication::sendEvent(editor_.get(), &preedit);
    QCOMPARE(Utf8(editor_->RowText(1)).left(2), QStringLiteral("とり"));
    const QRect rect = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint origin = editor_->viewport()->pos();
    QCOMPARE(rect.top() - origin.y(), editor_->RowHeight());
    QCOMPARE(rect.left() - origin.x(),
             editor_->Style().margin_left + 2 * cursor * editor_->CharWidth());
  }

  // What fcitx5 with Mozc sends while converting: clauses with formats (the active one in the
  // palette's highlight, the others dash-underlined), a cursor moving between clauses, then
  // the commit.
  void convertingShowsClausesAndTheCursor() {
    editor_->SetText("xy");
    const QPalette palette = QGuiApplication::palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    auto clauses = [&](int active, int cursor) {
      QList<QInputMethodEvent::Attribute> attributes;
      const int starts[] = {0, 3, 4};  // 日本語 | を | 書く
      for (int i = 0; i < 3; ++i) {
        QTextCharFormat f;
        if (i == active) {
          f.setBackground(highlight);
          f.setForeground(palette.color(QPalette::Active, QPalette::HighlightedText));
        } else {
          f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        }
        const int end = i + 1 < 3 ? starts[i + 1] : 6;
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, starts[i],
                                                   end - starts[i], f);
      }
      attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1, {});
      QInputMethodEvent e(QStringLiteral("日本語を書く"), attributes);
      QApplication::sendEvent(editor_.get(), &e);
    };
    auto highlighted_cells = [&] {
      QImage shot = editor_->viewport()->grab().toImage();
      QString cells;
      const int y = 0;  // above the glyphs
      for (int col = 0; col < 14; col += 2) {
        const int x = editor_->Style().margin_left + col * editor_->CharWidth() + 1;
        cells += shot.pixelColor(x, y) == highlight ? '#' : '.';
      }
      return cells;
    };
    clauses(0, 3);
    QCOMPARE(highlighted_cells(), QStringLiteral("###...."));
    const QRect first = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    clauses(2, 6);  // the user moved to the last clause
    QCOMPARE(highlighted_cells(), QStringLiteral("....##."));
    const QRect last = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(last.x() - first.x(), 6 * editor_->CharWidth());
    QCOMPARE(editor_->Text(), std::string("xy"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本語を書く"));
    QApplication::sendEvent(editor_.get(), &commit);
    QCOMPARE(editor_->Text(), Sj("日本語を書く") + "xy");
    QCOMPARE(highlighted_cells(), QStringLiteral("......."));
  }

  // A commit may replace text around the caret (reconversion, a correction): the range is in
  // characters relative to the caret, within the caret's line.
  void commitReplacesTheRangeItGives() {
    editor_->SetText(Sj("きょうは晴れ"));
    editor_->SetSelStart(6);  // after きょう
    QCOMPARE(editor_->inputMethodQuery(Qt::ImSurroundingText).toString(),
             QStringLiteral("きょうは晴れ"));
    QCOMPARE(editor_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    QInputMethodEvent reconvert;
    reconvert.setCommitString(QStringLiteral("今日"), -3, 3);
    QApplication::sendEvent(editor_.get(), &reconvert);
    QCOMPARE(editor_->Text(), Sj("今日は晴れ"));
    QCOMPARE(editor_->CaretColumn(), 4);
    QInputMethodEvent ahead;
    ahead.setCommitString(QStringLiteral("、"), 1, 0);  // after は
    QApplication::sendEvent(editor_.get(), &ahead);
    QCOMPARE(editor_->Text(), Sj("今日は、晴れ"));
    QInputMethodEvent after;  // deleting after the caret, with nothing to commit
    after.setCommitString(QString(), 1, 1);
    QApplication::sendEvent(editor_.get(), &after);
    QCOMPARE(editor_->Text(), Sj("今日は、晴"));  // れ, one past the caret
    QCOMPARE(editor_->CaretColumn(), 8);
    QInputMethodEvent too_far;  // clamped to the line
    too_far.setCommitString(QString(), -10, 100);
    QApplication::sendEvent(editor_.get(), &too_far);
    QCOMPARE(editor_->Text(), std::string());
  }

  // While a composition is pending, Enter, Tab and Escape belong to it: the editor inserts
  // nothing and no window command sees them.
  void keysDuringACompositionDoNothing() {
    editor_->SetText("ab");
    QAction enter_command(editor_.get());
    enter_command.setShortcut(Qt::Key_Return);
    editor_->addAction(&enter_command);
    QSignalSpy triggered(&enter_command, &QAction::triggered);
    QInputMethodEvent preedit(QStringLiteral("か"), {});
    QApplication::sendEvent(editor_.get(), &preedit);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Backspace})
      QTest::keyClick(editor_.get(), key);
    QCOMPARE(editor_->Text(), std::string("ab"));
    QCOMPARE(triggered.count(), 0);
    QVERIFY(editor_->Composing());
  }

  // Linux editors' keys: Home and End set the column Up and Down aim for; Ctrl+Left/Right
  // move by the token splitter's words (Shift selects); Ctrl+Backspace/Delete delete by
  // word; Ctrl+Y redoes.
  void wordKeysAndTheRememberedColumn() {
    editor_->SetText("abcdefgh\r\nxy\r\n12345678");
    QTest::keyClick(editor_.get(), Qt::Key_End);
    QTest::keyClick(editor_.get(), Qt::Key_Down);
    QTest::keyClick(editor_.get(), Qt::Key_Home);
    QTest::keyClick(editor_.get(), Qt::Key_Down);
    QCOMPARE(editor_->CaretColumn(), 0);  // not column 8 from before Home

    editor_->SetText(Sj("foo bar  日本語です。 baz"));
    auto column_after = [this](Qt::Key key, Qt::KeyboardModifiers mods) {
      QTest::keyClick(editor_.get(), key, mods);
      return editor_->CaretColumn();
    };
    QList<int> stops;
    for (int i = 0; i < 6; ++i)
      stops << column_after(Qt::Key_Right, Qt::ControlModifier);
    // foo|bar|日本語|です|。|baz, blanks skipped, then the line's end.
    QCOMPARE(stops, QList<int>({4, 9, 15, 19, 22, 25}));
    QTest::keyClick(editor_.get(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor_->SelectedText(), std::string("baz"));
    QTest::keyClick(editor_.get(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("foo bar  日本語です。 "));
    QTest::keyClick(editor_.get(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("foo bar  日本語です"));
    QTest::keyClick(editor_.get(), Qt::Key_Home);
    QTest::keyClick(editor_.get(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("bar  日本語です"));
    QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("foo bar  日本語です"));
    QTest::keyClick(editor_.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("bar  日本語です"));
  }

  // Mouse conventions: a click past the wrap column lands where the keyboard could (at most
  // the wrap width); a double click on the right half of a word's last character selects
  // that word; dragging past the bottom edge keeps scrolling while the button is held.
  void mouseClicksLandWhereTheKeyboardCould() {
    connect(editor_.get(), &BodyEditor::doubleClicked, editor_.get(),
            [this] { editor_->SelectTokenAtCaret(); });
    editor_->SetFreeCaret(true);
    editor_->SetWrapByte(10);
    editor_->SetText("ab\r\nABCDE abc");
    const int cell = editor_->CharWidth();
    auto at = [&](int column, int row, int x_in_cell = 1) {
      return QPoint(editor_->Style().margin_left + column * cell + x_in_cell,
                    row * editor_->RowHeight() + editor_->RowHeight() / 2);
    };
    QWidget *view = editor_->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, at(30, 0));
    QCOMPARE(editor_->CaretColumn(), 10);
    QTest::mouseDClick(view, Qt::LeftButton, {}, at(4, 1, cell - 1));  // right half of E
    QCOMPARE(editor_->SelectedText(), std::string("ABCDE"));

    std::string text;
    for (int i = 0; i < 100; ++i)
      text += "line\r\n";
    editor_->SetText(text);
    QTest::mousePress(view, Qt::LeftButton, {}, at(1, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(at(1, 0).x(), view->height() + 30),
                     view->mapToGlobal(QPointF(at(1, 0).x(), view->height() + 30)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    const int first = editor_->TopRow();
    QTRY_VERIFY(editor_->TopRow() >= first + 5);  // with no further mouse move
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(1, 0));
    const int stopped = editor_->TopRow();
    QTest::qWait(200);
    QCOMPARE(editor_->TopRow(), stopped);
    QVERIFY(editor_->SelectedText().size() > 10);
  }

  // Scrolled sideways, nothing of the text reaches into the margin or the line-number bar;
  // the overwrite caret covers a double-byte character whole.
  void marginStaysClearAndTheOverwriteCaretCoversTheCharacter() {
    QApplication::setCursorFlashTime(0);
    toburi::EditorStyle style = editor_->Style();
    style.leftbar.visible = true;
    style.leftbar.bk_color = QColor(0, 200, 0);
    style.Class(toburi::ColorClass::Select).bk_color = QColor(200, 0, 0);
    editor_->SetStyle(style);
    editor_->SetWordWrap(false);
    editor_->SetText(Sj("ああああああああああああああああああああああああああああああ"));
    editor_->SelectAll();
    editor_->SetLeftColumn(3);  // the view starts in the middle of a double-byte character
    QImage shot = editor_->viewport()->grab().toImage();
    const int left = editor_->LineNumberBarWidth() + style.margin_left;
    for (int x = 0; x < left; ++x)
      QVERIFY2(shot.pixelColor(x, 2) != QColor(200, 0, 0), qPrintable(QString::number(x)));
    QCOMPARE(shot.pixelColor(left, 2), QColor(200, 0, 0));

    editor_->SetText(Sj("aあb"));
    editor_->SetOverwrite(true);
    editor_->SetSelStart(1);
    shot = editor_->viewport()->grab().toImage();
    const int cell = editor_->CharWidth();
    const int y = editor_->RowHeight() - 2;  // in the lower half, where the caret is
    auto inverted = [&](int x) { return shot.pixelColor(x, y) != style.bk_color; };
    QVERIFY(inverted(left + cell + 1) && inverted(left + 3 * cell - 2));
    QVERIFY(!inverted(left + 3 * cell + 1));
  }

  // With a font that has no kana or kanji, double-byte characters come from an installed
  // Japanese face, and the cells are sized from that face: a kanji fills two cells exactly.
  void doubleByteCharactersKeepTheGrid() {
    toburi::EditorStyle style = editor_->Style();
    style.font_name = QStringLiteral("DejaVu Sans Mono");
    editor_->SetStyle(style);
    QVERIFY(QRawFont::fromFont(editor_->CellFont()).supportsCharacter(QChar('M')));
    QVERIFY(!QRawFont::fromFont(editor_->CellFont()).supportsCharacter(QChar(0x6F22)));
    const QRawFont dbcs = QRawFont::fromFont(editor_->DoubleByteFont());
    QVERIFY(dbcs.supportsCharacter(QChar(0x6F22)));
    const int kanji = QFontMetrics(editor_->DoubleByteFont()).horizontalAdvance(QChar(0x6F22));
    QVERIFY2(2 * editor_->CharWidth() - kanji <= 1,
             qPrintable(QStringLiteral("cell %1, kanji %2").arg(editor_->CharWidth()).arg(kanji)));
    QVERIFY(editor_->RowHeight() >= QFontMetrics(editor_->DoubleByteFont()).height());
    editor_->SetText(Sj("漢字とABC"));
    editor_->viewport()->grab();  // draws through both faces
  }

  // A screen reader reads the body and follows the caret: the text interface counts
  // characters, a line break as one, and keeps counting right through edits. (The events it
  // is sent need a running accessibility bridge, which the offscreen platform has not.)
  void screenReadersReadTheTextAndFollowTheCaret() {
    editor_->SetText(Sj("一行目\r\nsecond"));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(editor_.get());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::EditableText);
    QAccessibleTextInterface *t = a->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), 10);
    QCOMPARE(t->text(0, 10), QStringLiteral("一行目\nsecond"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("一行目\nsecond"));
    int start = 0, end = 0;
    QCOMPARE(t->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("second"));
    QCOMPARE(std::pair(start, end), std::pair(4, 10));
    QCOMPARE(t->textBeforeOffset(5, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("一行目\n"));

    QTest::keyClick(editor_.get(), Qt::Key_Down);
    QCOMPARE(t->cursorPosition(), 4);
    QTest::keyClicks(editor_.get(), "x");
    QCOMPARE(t->characterCount(), 11);
    QCOMPARE(t->text(4, 11), QStringLiteral("xsecond"));
    QCOMPARE(t->cursorPosition(), 5);

    t->setSelection(0, 1, 3);
    QCOMPARE(editor_->SelectedText(), Sj("行目"));
    QCOMPARE(t->selectionCount(), 1);
    const QRect cell = t->characterRect(1);
    QCOMPARE(cell.width(), 2 * editor_->CharWidth());
    QCOMPARE(t->offsetAtPoint(cell.center()), 1);
  }

  void freeCaretPadsWithBlanks() {
    editor_->SetText("ab\r\ncd");
    editor_->SetFreeCaret(true);
    QTest::keyClick(editor_.get(), Qt::Key_End);
    QTest::keyClick(editor_.get(), Qt::Key_Right);
    QTest::keyClick(editor_.get(), Qt::Key_Right);
    QCOMPARE(editor_->CaretColumn(), 4);
    QCOMPARE(editor_->Text(), std::string("ab\r\ncd"));  // moving alone changes nothing
    QTest::keyClicks(editor_.get(), "x");
    QCOMPARE(editor_->Line(0), std::string("ab  x"));

    editor_->SetFreeCaret(false);
    QTest::keyClick(editor_.get(), Qt::Key_End);
    QTest::keyClick(editor_.get(), Qt::Key_Right);
    QCOMPARE(editor_->CaretRow(), 1);
    QCOMPARE(editor_->CaretColumn(), 0);
  }

  void overwriteReplacesCharacters() {
    editor_->SetText(Sj("aあc"));
    editor_->SetOverwrite(true);
    QTest::keyClicks(editor_.get(), "XY");
    QCOMPARE(editor_->Text(), std::string("XYc"));
    QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor_->Text(), Sj("X") + Sj("あc"));
  }

  void rewrapKeepsTheCaretOnItsCharacter() {
    std::string line;
    for (int i = 0; i < 30; ++i)
      line += Sj("あ");
    editor_->SetText(line);
    editor_->SetWrapByte(40);
    editor_->SetSelStart(50);  // the 26th character
    QCOMPARE(editor_->CaretRow(), 1);
    QCOMPARE(editor_->CaretColumn(), 10);
    editor_->SetWrapByte(20);
    QCOMPARE(editor_->SelStart(), toburi::BytePos(50));
    QCOMPARE(editor_->CaretRow(), 2);
    QCOMPARE(editor_->CaretColumn(), 10);
    QCOMPARE(editor_->RowCount(), 3);
    // End stops at the end of the wrapped row; Right then goes to the next row's start.
    QTest::keyClick(editor_.get(), Qt::Key_Up);
    QTest::keyClick(editor_.get(), Qt::Key_End);
    QCOMPARE(editor_->CaretRow(), 1);
    QCOMPARE(editor_->CaretColumn(), 20);
    QTest::keyClick(editor_.get(), Qt::Key_Right);
    QCOMPARE(editor_->CaretRow(), 2);
    QCOMPARE(editor_->CaretColumn(), 0);
    QCOMPARE(editor_->SelStart(), toburi::BytePos(40));
    editor_->SetSelStart(50);
    editor_->SetWordWrap(false);
    QCOMPARE(editor_->RowCount(), 1);
    QCOMPARE(editor_->CaretColumn(), 50);
    // A narrower tab takes away the row the view started at.
    editor_->SetWordWrap(true);
    editor_->SetText("\t\t\t\t\t\tx");
    QCOMPARE(editor_->RowCount(), 3);  // two tabs to a row of 20 columns
    editor_->SetTopRow(2);
    editor_->SetTabWidth(2);
    QCOMPARE(editor_->RowCount(), 1);
    QCOMPARE(editor_->TopRow(), 0);
    editor_->viewport()->grab();
  }

  void paintsMarksRulerLineNumbersAndSelection() {
    toburi::EditorStyle style = editor_->Style();
    style.ruler.visible = true;
    style.leftbar.visible = true;
    style.leftbar.mode = toburi::LineNumberMode::Row;
    style.leftbar.bk_color = QColor(0, 200, 0);
    style.underline.visible = true;
    style.caret_style = toburi::CaretStyle::Brief;
    editor_->SetStyle(style);
    editor_->SetWrapByte(10);
    editor_->SetText(Sj("吾輩は猫である。名前はまだ無い。\r\n\tabc user@example.com\r\n"));
    editor_->SetSelStart(4);
    editor_->SetSelLength(12);
    QImage shot = editor_->viewport()->grab().toImage();
    int selected = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        selected += shot.pixelColor(x, y) == style.Class(toburi::ColorClass::Select).bk_color;
    QVERIFY(selected > 0);
    QCOMPARE(shot.pixelColor(1, editor_->RowHeight() * 3), style.leftbar.bk_color);
    QVERIFY(editor_->LineNumberBarWidth() > 0);
    QCOMPARE(editor_->RowCount(), 6);  // 3 rows of prose, the last 。 hanging; 3 of the tab line
  }

  // The editor repaints only what an edit or a move touched, and blits on small scrolls;
  // what is on screen must still be what a full repaint draws.
  void partialRepaintsMatchAFullRepaint() {
    QApplication::setCursorFlashTime(0);  // no blinking between the two pictures
    toburi::EditorStyle style = editor_->Style();
    style.underline.visible = true;
    style.ruler.visible = true;
    style.leftbar.visible = true;
    editor_->SetStyle(style);
    editor_->SetWrapByte(20);
    std::string text;
    for (int i = 0; i < 30; ++i)
      text += Sj("吾輩は猫である。名前\r\n");
    editor_->SetText(text);
    editor_->SetSelStart(text.size());
    auto same = [this](const char *step) {
      QApplication::processEvents();
      QImage shown = editor_->screen()->grabWindow(editor_->winId()).toImage();
      QImage fresh = editor_->grab().toImage();
      if (shown.convertToFormat(QImage::Format_RGB32) !=
          fresh.convertToFormat(QImage::Format_RGB32))
        QFAIL(step);
    };
    auto keys = [this](Qt::Key key, int n, Qt::KeyboardModifiers mods = {}) {
      for (int i = 0; i < n; ++i) {
        QTest::keyClick(editor_.get(), key, mods);
        QApplication::processEvents();
      }
    };
    keys(Qt::Key_A, 45);  // rows added at the bottom, the view follows
    same("typing at the end");
    keys(Qt::Key_Up, 9);
    keys(Qt::Key_B, 25);  // a line in the middle gains rows
    same("typing in the middle");
    keys(Qt::Key_Backspace, 40);  // and loses them, then joins lines
    same("deleting back over a line break");
    keys(Qt::Key_Left, 3, Qt::ShiftModifier);
    keys(Qt::Key_Down, 2, Qt::ShiftModifier);
    same("selecting");
    keys(Qt::Key_Right, 1);
    keys(Qt::Key_PageUp, 1);
    same("paging");
    QWheelEvent wheel(QPointF(50, 50), editor_->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor_->viewport(), &wheel);
    same("wheel");
    editor_->SetWrapByte(14);
    same("re-wrapping");
    keys(Qt::Key_Return, 3);
    keys(Qt::Key_Z, 5, Qt::ControlModifier);
    keys(Qt::Key_Z, 2, Qt::ControlModifier | Qt::ShiftModifier);
    same("breaking lines, undo and redo");
    editor_->SetSelStart(editor_->Store().OffsetOf({5, 16}));  // on the second row of line 5
    editor_->SetTopRow(editor_->CaretRow());                   // the view starts inside it
    keys(Qt::Key_C, 12);
    same("rows added to a line the view starts inside");
    keys(Qt::Key_Backspace, 12);
    same("and taken away again");
    style.leftbar.mode = toburi::LineNumberMode::Row;
    editor_->SetStyle(style);
    keys(Qt::Key_End, 1, Qt::ControlModifier);
    keys(Qt::Key_A, 20);
    keys(Qt::Key_Up, 12);
    same("row numbers while rows come and the view moves");
  }

  // The status bar's row:column follows caretMoved: every change of the caret's place raises
  // it exactly once, whatever made it.
  void caretMovedOnceForEveryChange() {
    editor_->SetText("ab\r\ncd");
    QTest::keyClick(editor_.get(), Qt::Key_End, Qt::ControlModifier);
    QSignalSpy moved(editor_.get(), &BodyEditor::caretMoved);
    auto once = [&](const char *what, const std::function<void()> &step, int expected = 1) {
      moved.clear();
      step();
      if (moved.count() != expected)
        QFAIL(qPrintable(QStringLiteral("%1: %2 signals").arg(what).arg(moved.count())));
    };
    once("Backspace at a line's end", [&] { QTest::keyClick(editor_.get(), Qt::Key_Backspace); });
    once("typing", [&] { QTest::keyClicks(editor_.get(), "x"); });
    once("an input-method commit", [&] {
      QInputMethodEvent commit;
      commit.setCommitString(QStringLiteral("日本"));
      QApplication::sendEvent(editor_.get(), &commit);
    });
    once("a paste", [&] {
      QApplication::clipboard()->setText(QStringLiteral("yz"));
      QTest::keyClick(editor_.get(), Qt::Key_V, Qt::ControlModifier);
    });
    once("undo", [&] { QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier); });
    once("a line break", [&] { QTest::keyClick(editor_.get(), Qt::Key_Return); });
    once("re-wrapping that moves the caret to another row", [&] {
      editor_->SetText(std::string(30, 'a'));
      editor_->SetSelStart(25);
      moved.clear();
      editor_->SetWrapByte(20);
      QTRY_COMPARE(moved.count(), 1);  // told once the new rows are shown
    });
    once(
        "a key that leaves the caret where it is",
        [&] {
          QTest::keyClick(editor_.get(), Qt::Key_Home, Qt::ControlModifier);
          moved.clear();
          QTest::keyClick(editor_.get(), Qt::Key_Home);
        },
        0);
  }

  void keyDownHandlerCanTakeKeysAndTabFollowsWantTabs() {
    connect(editor_.get(), &BodyEditor::keyDown, editor_.get(), [](QKeyEvent *e) {
      if (e->key() == Qt::Key_Q) e->accept();
    });
    QTest::keyClicks(editor_.get(), "qwq");
    QCOMPARE(editor_->Text(), std::string("w"));
    editor_->SetWantTabs(true);
    QTest::keyClick(editor_.get(), Qt::Key_Tab);
    QCOMPARE(editor_->Text(), std::string("w\t"));
    QCOMPARE(editor_->CaretColumn(), 8);
    QCOMPARE(Utf8(editor_->RowText(0)), QStringLiteral("w       "));
  }

 private:
  std::unique_ptr<BodyEditor> editor_;
};

QTEST_MAIN(BodyEditorTest)
#include "body_editor_test.moc"

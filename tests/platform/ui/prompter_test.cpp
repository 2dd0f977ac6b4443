// The real prompter's boxes under busy work: the user answers them with the normal cursor.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"

namespace toburi {

// Opens QtPrompter's real message boxes and watches the application's override cursor while they
// are up. A box blocks its caller, so the answer is queued beforehand on a zero timer, which fires
// in the box's own event loop. Under a WaitCursor the boxes must show the arrow and give the wait
// cursor back when they close; without one they must leave the cursor alone.
class PrompterTest : public QObject {
  Q_OBJECT

 private slots:
  void boxesShownDuringBusyWorkHaveTheNormalCursor() {
    QtPrompter prompter;
    std::vector<Qt::CursorShape> seen;
    auto answer_next = [&](QMessageBox::StandardButton button) {
      // button is captured by copy, because answer_next has returned by the time the timer fires.
      QTimer::singleShot(0, [&, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.push_back(QGuiApplication::overrideCursor()->shape());
        box->button(button)->click();
      });
    };
    {
      // Its block ends before the check that no override cursor is left.
      const WaitCursor wait;
      answer_next(QMessageBox::Ok);
      prompter.Error(nullptr, QStringLiteral("ストリームへの書き込みエラー"));
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);  // busy again
      answer_next(QMessageBox::Yes);
      QCOMPARE(prompter.Ask(nullptr, QStringLiteral("続けますか？"), Prompter::Buttons::kYesNo),
               Prompter::Answer::kYes);
    }
    QCOMPARE(seen, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
    QVERIFY(!QGuiApplication::overrideCursor());
    // With no busy work, a box sets no cursor of its own.
    bool overridden = true;
    QTimer::singleShot(0, [&] {
      overridden = QGuiApplication::overrideCursor() != nullptr;
      qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->accept();
    });
    prompter.Inform(nullptr, QStringLiteral("次はありません"));
    QVERIFY(!overridden);
  }
};

}  // namespace toburi

QTEST_MAIN(toburi::PrompterTest)
#include "prompter_test.moc"

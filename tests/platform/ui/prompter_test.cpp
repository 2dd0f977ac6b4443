// The real prompter's boxes under busy work: the user answers them with the normal cursor.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"

namespace toburi {

class PrompterTest : public QObject {
  Q_OBJECT

 private slots:
  void boxesShownDuringBusyWorkHaveTheNormalCursor() {
    QtPrompter prompter;
    std::vector<Qt::CursorShape> seen;
    auto answer_next = [&](QMessageBox::StandardButton button) {
      QTimer::singleShot(0, [&, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.push_back(QGuiApplication::overrideCursor()->shape());
        box->button(button)->click();
      });
    };
    {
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

  void choicesStandInTheOrderGivenAndEscapeIsTheirCancel() {
    QtPrompter prompter;
    const QStringList buttons = {QStringLiteral("読み取り専用で開く"), QStringLiteral("開く"),
                                 QStringLiteral("キャンセル")};
    QStringList shown;
    auto act = [&](std::function<void(QMessageBox *)> what) {
      QTimer::singleShot(0, [&, what] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QList<QAbstractButton *> list = box->buttons();
        std::sort(list.begin(), list.end(), [](QAbstractButton *a, QAbstractButton *b) {
          return a->geometry().x() < b->geometry().x();
        });
        shown.clear();
        for (QAbstractButton *b : list)
          shown << b->text();
        what(box);
      });
    };
    act([](QMessageBox *box) { box->buttons().at(1)->click(); });
    QCOMPARE(prompter.Choose(nullptr, QStringLiteral("この文書は別のウィンドウで開かれています"),
                             {buttons, 0, 2}),
             1);
    QCOMPARE(shown, buttons);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(prompter.Choose(nullptr, QStringLiteral("?"), {buttons, 0, 2}), 2);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(prompter.Choose(nullptr, QStringLiteral("?"), {buttons, 1, 2}), 1);
  }
};

}  // namespace toburi

QTEST_MAIN(toburi::PrompterTest)
#include "prompter_test.moc"

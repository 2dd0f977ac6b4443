// The real prompter's boxes under busy work: the user answers them with the normal cursor.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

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

  // Once a box shown from a tool window closes, its window is active again and the control
  // that had the focus has it again: the next keys go where they went before the box.
  void theFocusComesBackAfterABox() {
    QWidget main;
    auto *main_field = new QLineEdit(&main);
    main.show();
    auto *tool = new QWidget(&main, Qt::Tool);
    auto *layout = new QVBoxLayout(tool);
    auto *first = new QLineEdit(tool);
    auto *field = new QLineEdit(tool);
    layout->addWidget(first);
    layout->addWidget(field);
    tool->show();
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QtPrompter prompter;
    for (int kind = 0; kind < 3; ++kind) {
      QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // What the window manager does as the box goes: the main window comes to the front.
        main.activateWindow();
        main_field->setFocus();
        box->button(box->escapeButton() ? QMessageBox::StandardButton(
                                              box->standardButton(box->escapeButton()))
                                        : QMessageBox::Ok)
            ->click();
      });
      if (kind == 0) prompter.Inform(tool, QStringLiteral("次はありません"));
      if (kind == 1) prompter.Error(tool, QStringLiteral("エラー"));
      if (kind == 2) prompter.Ask(tool, QStringLiteral("続けますか？"), Prompter::Buttons::kYesNo);
      QTRY_COMPARE(QApplication::activeWindow(), tool);
      QCOMPARE(QApplication::focusWidget(), field);
    }
  }
};

}  // namespace toburi

QTEST_MAIN(toburi::PrompterTest)
#include "prompter_test.moc"

// The real prompter: its boxes under busy work are answered with the normal cursor, and its file
// dialogs carry the rows of choices asked for.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "../../support/shots.h"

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
    for (int kind = 0; kind < 4; ++kind) {
      QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // What the window manager does as the box goes: the main window comes to the front.
        main.activateWindow();
        main_field->setFocus();
        QAbstractButton *close = box->escapeButton();
        (close ? close : box->button(QMessageBox::Ok))->click();
      });
      if (kind == 0) prompter.Inform(tool, QStringLiteral("次はありません"));
      if (kind == 1) prompter.Error(tool, QStringLiteral("エラー"));
      if (kind == 2) prompter.Ask(tool, QStringLiteral("続けますか？"), Prompter::Buttons::kYesNo);
      if (kind == 3)
        prompter.Choose(tool, QStringLiteral("開きますか？"),
                        {{QStringLiteral("開く"), QStringLiteral("キャンセル")}, 0, 1});
      QTRY_COMPARE(QApplication::activeWindow(), tool);
      QCOMPARE(QApplication::focusWidget(), field);
    }
  }

  // The file dialog's rows of choices: labelled lists under the file type, nothing clipped; the
  // pick reaches the caller only when the dialog is accepted.
  void fileDialogOffersChoicesInOneRow() {
    QTranslator japanese;
    if (japanese.load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&japanese);
    QTemporaryDir folder;
    QtPrompter prompter;
    int encoding = 0, line_end = 1;
    Prompter::FileRequest request;
    request.title = QStringLiteral("HTML形式で出力（indexのファイル名を指定して下さい）");
    request.directory = folder.path();
    request.proposed_name = QStringLiteral("plan.html");
    request.help_context = 49;
    request.choices = {
        {QStringLiteral("文字コード:"),
         {QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8")},
         &encoding},
        {QStringLiteral("改行:"), {QStringLiteral("CR+LF"), QStringLiteral("LF")}, &line_end}};
    auto drive = [&](bool accept) {
      QTimer::singleShot(0, [&, accept] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed check returns early: the dialog still goes, so the test fails instead of
        // waiting on it.
        struct CloseAtEnd {
          QDialog *dialog;
          ~CloseAtEnd() {
            if (dialog->isVisible()) dialog->reject();
          }
        } close_at_end{dialog};
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QList<QComboBox *> lists;
        for (QLabel *label : dialog->findChildren<QLabel *>())
          if (label->text() == QStringLiteral("文字コード:") ||
              label->text() == QStringLiteral("改行:"))
            lists << qobject_cast<QComboBox *>(label->buddy());
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists[0]->currentText(), QStringLiteral("Shift_JIS"));
        QCOMPARE(lists[1]->currentText(), QStringLiteral("LF"));
        // Our rows and the file type row whose columns they share; Qt's own "look in" list
        // wants the width of the longest folder it has seen, which no dialog size promises.
        QList<QWidget *> row_widgets{dialog->findChild<QWidget *>(QStringLiteral("fileTypeCombo")),
                                     dialog->findChild<QWidget *>(QStringLiteral("fileTypeLabel"))};
        for (QLabel *label : dialog->findChildren<QLabel *>())
          if (lists.contains(qobject_cast<QComboBox *>(label->buddy())))
            row_widgets << label << label->buddy();
        for (QWidget *w : row_widgets)
          if (w && w->isVisible())
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
        lists[0]->setFocus();
        QTest::keyClick(lists[0], Qt::Key_Down);
        test::Shot(dialog, "html_export_save_dialog");
        if (accept)
          static_cast<QDialog *>(dialog)->accept();  // as the accept button does
        else
          dialog->reject();
      });
    };
    drive(false);
    QVERIFY(!prompter.SaveFileName(nullptr, request));
    QCOMPARE(encoding, 0);  // cancelled: nothing picked
    drive(true);
    QCOMPARE(prompter.SaveFileName(nullptr, request),
             std::optional<QString>(folder.filePath(QStringLiteral("plan.html"))));
    QCOMPARE(encoding, 1);
    QCOMPARE(line_end, 1);
    QCoreApplication::removeTranslator(&japanese);
  }
};

}  // namespace toburi

QTEST_MAIN(toburi::PrompterTest)
#include "prompter_test.moc"

// The main window and its files, driven as a user drives it: save, open, recent files, the
// settings at start and exit, exports and imports.
#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include "exchange/text_export.h"
#include "exchange/text_form.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "form_fixture.h"
#include "printing/ui/preview_form.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"

using namespace toburi;
using namespace toburi::test;

class MainFormFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  void saveWithBackupAndTheCloseQuestion() {
    FormFixture f;
    const std::string path = f.WriteFile("doc.tbr", "not yet a document");
    f.Click(f.doc().MainTitleItem());
    f.FocusEditor();
    f.Commit(f.editor(), Q("一"));
    f.prompter.QueueFile(QString::fromStdString(path));
    QVERIFY(f.form->SaveDocument());
    QCOMPARE(f.ReadFile(f.Path("doc.bak")), std::string("not yet a document"));
    QCOMPARE(f.prompter.shown().back().request.default_suffix, Q("tbr"));
    QCOMPARE(f.prompter.shown().back().request.proposed_name, Q("メインタイトル"));
    const std::string first = f.ReadFile(path);

    f.Commit(f.editor(), Q("二"));
    QVERIFY(f.form->SaveDocument());  // no dialog: the document has its name
    QCOMPARE(f.ReadFile(f.Path("doc.bak")), first);
    QCOMPARE(f.prompter.shown().size(), 1u);

    // The close question: Cancel keeps the window, No closes without saving, Yes saves.
    f.Commit(f.editor(), Q("三"));
    f.prompter.QueueAnswer(Prompter::Answer::kCancel);
    QVERIFY(!f.form->close());
    QCOMPARE(f.prompter.texts().last(), Q("閉じる前に保存しますか"));
    QCOMPARE(f.prompter.shown().back().buttons, Prompter::Buttons::kYesNoCancel);
    QVERIFY(f.form->isVisible());
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(f.form->close());
    QCOMPARE(f.ReadFile(path).find(Sj("一二三")) != std::string::npos, true);
    QCOMPARE(f.form->recentFiles().entries(), std::vector<std::string>{path});
  }

  // A save that fails keeps the document open and modified, and nothing goes on after it.
  void failedSaveKeepsTheDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder_missing") << "gone/doc.tbr"
                                    << "ファイルが見つかりません";
    QTest::newRow("replaced_by_a_folder") << "doc.tbr"
                                          << "不正なファイル名です";
  }
  void failedSaveKeepsTheDocument() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    FormFixture f;
    QDir().mkdir(f.QPath("doc.tbr"));  // a folder where the file would go
    f.Click(f.doc().MainTitleItem());
    f.FocusEditor();
    f.Commit(f.editor(), Q("大事な文章"));
    const QString path = f.QPath(name.toUtf8().constData());
    f.prompter.QueueFile(path);
    QVERIFY(!f.form->SaveDocument());
    QCOMPARE(f.prompter.texts().last(), Q("ファイル ") + path + Q(" を作成できません: ") + reason);
    QCOMPARE(f.prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kError);
    QVERIFY(f.prompter.shown().back().busy);  // the write ran under the wait cursor
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(f.doc().modified);
    QVERIFY(f.Caption().endsWith(" *"));

    // New, a recent file, then closing: each asks, the save fails again, the document stays.
    f.prompter.QueueAnswer(Prompter::Answer::kYes);  // save before closing
    QVERIFY(!f.form->NewDocument());
    QCOMPARE(f.doc().MainTitleItem()->body().LineStrings(),
             std::vector<std::string>{Sj("大事な文章")});
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    f.form->OpenRecentFile(f.settings_path());
    QCOMPARE(QString::fromStdString(f.doc().file_name), path);
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(!f.form->close());
    QVERIFY(f.form->isVisible());
    QVERIFY(!f.prompter.script_exhausted());
  }

  // A write-protected document opens and edits, but Save leaves it as it was (root too): the
  // document stays modified, and Save As puts it elsewhere.
  void writeProtectedDocumentIsKept() {
    FormFixture f;
    f.prompter.QueueFile(f.QPath("ro.tbr"));
    QVERIFY(f.form->SaveDocumentAs());
    const std::string path = f.Path("ro.tbr");
    const std::string saved = f.ReadFile(path);
    QVERIFY(::chmod(path.c_str(), 0444) == 0);
    f.Click(f.doc().MainTitleItem());
    f.FocusEditor();
    f.Commit(f.editor(), Q("追記"));
    QVERIFY(!f.form->SaveDocument());
    QCOMPARE(f.prompter.texts().last(), QString::fromStdString(path) + Q(" は書き込み禁止です"));
    QCOMPARE(f.prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(f.ReadFile(path), saved);
    QVERIFY(f.doc().modified);
    QVERIFY(f.Caption().endsWith(" *"));

    f.prompter.QueueFile(f.QPath("copy.tbr"));
    QVERIFY(f.form->SaveDocumentAs());
    QVERIFY(!f.doc().modified);
    QCOMPARE(f.ReadFile(path), saved);
    QVERIFY(f.ReadFile(f.Path("copy.tbr")).find(Sj("追記")) != std::string::npos);
  }

  void recentFilesAfterOpeningFive() {
    FormFixture f;
    std::vector<std::string> paths;
    for (int i = 1; i <= 5; ++i) {
      std::string name = "d" + std::to_string(i) + ".tbr";
      f.prompter.QueueFile(f.QPath(name.c_str()));
      f.form->SaveDocumentAs();
      paths.push_back(f.Path(name.c_str()));
    }
    for (const std::string &p : paths) {
      f.prompter.QueueFile(QString::fromStdString(p));
      f.form->OpenDocument();
    }
    QCOMPARE(f.form->recentFiles().entries(),
             (std::vector<std::string>{paths[3], paths[2], paths[1], paths[0]}));
    // A recent entry leaves the list while its document is open; closing puts it on top.
    QList<QAction *> entries = f.form->menus().file->actions();
    QCOMPARE(entries.last()->text(), QString::fromStdString(paths[0]));
    entries.last()->trigger();
    QCOMPARE(f.doc().file_name, paths[0]);
    QCOMPARE(f.form->recentFiles().entries(),
             (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    QFile::remove(QString::fromStdString(paths[1]));
    f.form->OpenRecentFile(paths[1]);
    QCOMPARE(f.prompter.texts().last(), Q("ファイルが見つかりません"));
    QCOMPARE(f.doc().file_name, paths[0]);
  }

  void commandLineArgumentThatIsNoDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: nothing is written
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.tbr" << QByteArray() << "ファイル %1 は開けません";
    QTest::newRow("folder") << "." << QByteArray() << "ファイル %1 は開けません";
    QTest::newRow("empty_file") << "empty.tbr" << QByteArray("")
                                << "ストリームからの読み込みエラー";
    QTest::newRow("text_file") << "notes.txt" << QByteArray("plain text\r\nlines\r\n")
                               << "このバージョンではこのファイルは開けません。";
  }
  void commandLineArgumentThatIsNoDocument() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(name);
    if (name == QStringLiteral("empty.tbr") || !bytes.isEmpty()) {
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
    }
    FormFixture f({}, path.toStdString());
    QCOMPARE(f.prompter.shown().size(), 1u);
    QCOMPARE(f.prompter.shown()[0].kind, ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(f.prompter.texts()[0],
             message.contains(QStringLiteral("%1")) ? message.arg(path) : message);
    QCOMPARE(f.doc().forest().ItemCount(), 4);
    QCOMPARE(f.doc().file_name, std::string(kNonTitled));
    QCOMPARE(f.Caption(), Q("とぶり - NonTitled"));
    QVERIFY(!f.doc().modified);
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(f.doc().forest().ItemCount(), 5);
  }

  // A damaged file leaves the open document exactly as it was, its unsaved changes, its
  // selection and its editor included; the tree still follows the selection.
  void damagedFileKeepsTheDocument() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *a = f.doc().selection();
    f.FocusEditor();
    f.Commit(f.editor(), Q("残る"));
    const int serial = f.doc().item_serial;
    const std::string damaged =
        f.WriteFile("bad.tbr", std::string("\x10\x27\0\0\0\0\0\0\x50\0\0\0abc", 15));
    f.prompter.QueueAnswer(Prompter::Answer::kNo);  // do not save before opening
    f.prompter.QueueFile(QString::fromStdString(damaged));
    f.form->OpenDocument();
    QCOMPARE(f.prompter.texts().last(), Q("ストリームからの読み込みエラー"));
    // The read ran under the wait cursor; the file dialog before it did not.
    QVERIFY(f.prompter.shown().back().busy);
    QVERIFY(!f.prompter.shown().end()[-2].busy);
    QCOMPARE(f.doc().forest().ItemCount(), 5);
    QCOMPARE(a->body().LineStrings(), std::vector<std::string>{Sj("残る")});
    QCOMPARE(f.doc().selection(), a);
    QCOMPARE(f.editor()->Lines(), std::vector<std::string>{Sj("残る")});
    QVERIFY(f.doc().modified);
    QVERIFY(f.Caption().endsWith(" *"));
    QCOMPARE(f.doc().item_serial, serial);
    f.Click(f.doc().MainTitleItem());
    f.Click(a);
    QCOMPARE(f.doc().selection(), a);
    QCOMPARE(f.editor()->Lines(), std::vector<std::string>{Sj("残る")});
  }

  // Damaged or extreme settings still open a usable window on the screen.
  void damagedSettings() {
    FormFixture f(
        "[Form]\r\nRestore=1\r\nLeft=-5000\r\nTop=-300\r\nWidth=90000\r\nHeight=abc\r\n"
        "[Path]\r\nLastOpened=/no/such/folder/\r\n"
        "[FileRireki]\r\n1=/gone/away.tbr\r\n2=\r\n3=/gone/away.tbr\r\n"
        "[TREE]\r\nFontSize=-4\r\nEnableIJKL=zz\r\n"
        "[EDITOR]\r\nWrapByte=999999999\r\nFontSize=100000\r\n",
        {}, /*keep_geometry=*/true);
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(f.form->geometry().topLeft()));
    QVERIFY(f.form->width() <= screen.width());
    QVERIFY(f.form->height() >= 240);
    QCOMPARE(f.form->recentFiles().entries(), std::vector<std::string>{"/gone/away.tbr"});
    f.form->OpenRecentFile("/gone/away.tbr");
    QCOMPARE(f.prompter.texts().last(), Q("ファイルが見つかりません"));
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.FocusEditor();
    QTest::keyClicks(f.editor(), "works");
    QCOMPARE(f.editor()->Text(), std::string("works"));
  }

  // What the window writes at exit comes back at the next start.
  void exitSettingsComeBack() {
    std::string settings;
    std::string doc_path;
    QPoint pos;
    {
      FormFixture f({}, {}, /*keep_geometry=*/true);
      f.form->setGeometry(60, 70, 700, 500);
      pos = f.form->pos();
      doc_path = f.Path("a.tbr");
      f.prompter.QueueFile(QString::fromStdString(doc_path));
      f.form->SaveDocumentAs();
      f.action(Command::kToolbarTree)->trigger();  // hides the tree toolbar
      f.form->searchSession().find_history.Assign({"one", Sj("二")});
      QVERIFY(f.form->close());
      settings = f.ReadFile(f.settings_path());
      QVERIFY(settings.find("[FileRireki]\r\n1=" + doc_path + "\r\n") != std::string::npos);
      QVERIFY(settings.find("Tree_Visible=0\r\n") != std::string::npos);
      QVERIFY(settings.find("[FindRireki]\r\n0=one\r\n1=" + Sj("二") + "\r\n") !=
              std::string::npos);
      QVERIFY(settings.find("LastOpened=" + f.Path("")) != std::string::npos);
    }
    FormFixture g(settings, {}, /*keep_geometry=*/true);
    QCOMPARE(g.form->pos(), pos);
    QCOMPARE(g.form->size(), QSize(700, 500));
    QCOMPARE(g.form->recentFiles().entries(), std::vector<std::string>{doc_path});
    QVERIFY(!g.action(Command::kToolbarTree)->isChecked());
    QVERIFY(!g.form->toolbars()[Toolbar::kTree]->isVisible());
    QCOMPARE(g.form->searchSession().find_history.entries(),
             (std::vector<std::string>{"one", Sj("二")}));
  }

  void exportCommands() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    f.title()->setFocus();
    f.title()->setText(Q("企画書"));
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    f.FocusEditor();
    f.Commit(f.editor(), Q("本文です"));

    // Text: the pending text goes in first; the dialog proposes the main title's title.
    f.prompter.QueueFile(f.QPath("out.txt"));
    FormFixture::AcceptNextDialog();
    f.action(Command::kExportText)->trigger();
    const ScriptedPrompter::Shown &text_dialog = f.prompter.shown().back();
    QCOMPARE(text_dialog.text, Q("テキストファイルに出力"));
    QCOMPARE(text_dialog.request.proposed_name, Q("企画書"));
    QCOMPARE(text_dialog.request.default_suffix, Q("txt"));
    QCOMPARE(f.ReadFile(f.Path("out.txt")), ExportTextBytes(f.doc(), TextExportOptions()));
    QVERIFY(f.ReadFile(f.Path("out.txt")).find(Sj("本文です")) != std::string::npos);

    // The tree index proposes the text export's name with "INDEX", and puts it back after.
    f.prompter.QueueFile(std::nullopt);
    f.form->WriteTreeIndex();
    QCOMPARE(f.prompter.shown().back().request.proposed_name, f.QPath("out.txt") + "INDEX");
    f.prompter.QueueFile(f.QPath("index.txt"));
    f.form->WriteTreeIndex();
    QCOMPARE(f.prompter.shown().back().request.proposed_name, f.QPath("out.txt") + "INDEX");
    QVERIFY(f.ReadFile(f.Path("index.txt")).find(Sj("企画書")) != std::string::npos);

    // HTML: the index gets the extension of the settings, the next proposal is the index.
    f.prompter.QueueFile(f.QPath("site.htm"));
    f.action(Command::kExportHtml)->trigger();
    QCOMPARE(f.prompter.shown().back().text,
             Q("HTML形式で出力（indexのファイル名を指定して下さい）"));
    QVERIFY(QFile::exists(f.QPath("site.html")));
    QVERIFY(QFile::exists(f.QPath("site0.html")));
    f.prompter.QueueFile(std::nullopt);
    f.action(Command::kExportHtml)->trigger();
    QCOMPARE(f.prompter.shown().back().request.proposed_name, f.QPath("site.html"));

    // A failed export says why and leaves the document as it was.
    const std::string before = f.Dump();
    f.prompter.QueueFile(f.QPath("gone/out.txt"));
    FormFixture::AcceptNextDialog();
    f.action(Command::kExportText)->trigger();
    QCOMPARE(f.prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(f.Dump(), before);
  }

  // The save dialogs offer the form each export wrote last, kept in the settings; the import
  // offers its encoding, kept for the run.
  void exportFormsAreKeptAndImportTakesUtf8() {
    FormFixture f("[TextExport]\r\nEncoding=utf-8\r\n");
    f.prompter.QueueFile(f.QPath("out.txt"), {1, 1});
    FormFixture::AcceptNextDialog();
    f.action(Command::kExportText)->trigger();
    QCOMPARE(f.prompter.shown().back().offered, (std::vector<int>{1, 0}));
    const TextForm utf8_lf{TextEncoding::kUtf8, LineEnd::kLf};
    QCOMPARE(f.ReadFile(f.Path("out.txt")), ExportTextBytes(f.doc(), TextExportOptions(), utf8_lf));
    const settings::SettingsFile file(f.settings_path());
    QCOMPARE(settings::ReadText(file, settings::Key::kTextExportEncoding), std::string("utf-8"));
    QCOMPARE(settings::ReadText(file, settings::Key::kTextExportLineEnd), std::string("lf"));
    f.prompter.QueueFile(std::nullopt, {0, 0});  // cancelled: the choice stays
    f.form->WriteTreeIndex();
    QCOMPARE(f.prompter.shown().back().offered, (std::vector<int>{1, 1}));
    // HTML keeps a form of its own.
    f.prompter.QueueFile(f.QPath("site.html"), {1, 0});
    f.action(Command::kExportHtml)->trigger();
    QCOMPARE(f.prompter.shown().back().offered, (std::vector<int>{0, 0}));
    QVERIFY(f.ReadFile(f.Path("site.html")).find("charset=UTF-8\">\r\n") != std::string::npos);
    f.prompter.QueueFile(std::nullopt);
    f.form->WriteTreeIndex();
    QCOMPARE(f.prompter.shown().back().offered, (std::vector<int>{1, 1}));
    f.prompter.QueueFile(std::nullopt);
    f.action(Command::kExportHtml)->trigger();
    QCOMPARE(f.prompter.shown().back().offered, (std::vector<int>{1, 0}));

    // A Linux text file, UTF-8 with LF, imports as such; "?" are told.
    f.prompter.Clear();
    const std::string text = f.WriteFile("in.txt", ".見出し\n本文😀\n");
    f.prompter.QueueFile(QString::fromStdString(text));
    FormFixture::AcceptNextDialog();
    f.action(Command::kImport)->trigger();
    QCOMPARE(f.prompter.shown().at(0).offered, std::vector<int>{0});
    QCOMPARE(f.prompter.shown().at(0).request.choices.at(0).options,
             QStringList({Q("自動判別"), Q("Shift_JIS"), Q("UTF-8")}));
    QCOMPARE(f.prompter.texts().at(1), Q("1 文字は Shift_JIS で表せないため「?」にしました"));
    QCOMPARE(f.doc().MainTitleItem()->title(), Sj("見出し"));
    QCOMPARE(f.editor()->Lines(), std::vector<std::string>{Sj("本文?")});
    // The tree menu's import offers the choice last made.
    f.prompter.QueueFile(QString::fromStdString(text), {2});
    f.form->ImportTo(ImportTarget::kUnderItem);
    f.prompter.QueueFile(std::nullopt);
    f.form->ImportTo(ImportTarget::kUnderItem);
    QCOMPARE(f.prompter.shown().back().offered, std::vector<int>{2});
  }

  void importCommands() {
    FormFixture f;
    const std::string text = f.WriteFile(
        "in.txt", Sj("まえがき\r\n.企画書\r\n概要です。\r\n..背景\r\n...現状\r\n..目標\r\n"));
    f.prompter.QueueFile(QString::fromStdString(text));
    FormFixture::AcceptNextDialog();
    f.action(Command::kImport)->trigger();  // a new document, the dialog's first choice
    const ScriptedPrompter::Shown &dialog = f.prompter.shown()[0];
    QCOMPARE(dialog.text, Q("インポート"));
    QVERIFY(dialog.request.accept_any_name);
    QCOMPARE(f.prompter.texts()[1],
             Q("階層なしデータがありましたので、作業フォルダに追加しました"));
    QCOMPARE(f.doc().MainTitleItem()->title(), Sj("企画書"));
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    QCOMPARE(f.title()->text(), Q("企画書"));
    QCOMPARE(f.editor()->Lines(), std::vector<std::string>{Sj("概要です。")});
    QVERIFY(f.Caption().endsWith(" *"));
    QVERIFY(f.tree()->isExpanded(f.IndexOf(f.doc().MainTitleItem()->child(0))));

    // Under the selected item; a name that is not there fails with the import's message.
    Item *background = f.doc().MainTitleItem()->child(0);
    f.Click(background);
    f.prompter.QueueFile(QString::fromStdString(text));
    f.action(Command::kImportUnder)->trigger();
    QCOMPARE(background->LastChild()->title(), Sj("企画書"));
    f.prompter.QueueFile(f.QPath("missing.txt"));
    f.action(Command::kImportAfter)->trigger();
    QCOMPARE(f.prompter.texts().last(), Q("インポートに失敗しました。ファイル ") +
                                            f.QPath("missing.txt") +
                                            Q(" を読み込めません: ファイルが見つかりません"));
    // After a root item nothing is imported, and no dialog opens.
    f.Click(f.doc().MainTitleItem());
    const std::size_t shown = f.prompter.shown().size();
    f.action(Command::kImportAfter)->trigger();
    QCOMPARE(f.prompter.shown().size(), shown);
  }

  // The windows the main window makes once: find with F3, the plug-in menus from the
  // settings, the export dialog's choices.
  void droppedDocumentOpens() {
    FormFixture f;
    FormFixture other;
    const std::string path = f.Path("dropped.tbr");
    other.prompter.QueueFile(QString::fromStdString(path));
    QVERIFY(other.form->SaveDocumentAs());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QPoint at = f.form->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(f.form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(f.form.get(), &drop);
    QTRY_COMPARE(f.doc().file_name, path);
  }

  void unsavedEditorTextIsAskedAbout() {
    FormFixture f;
    const std::string path = f.Path("kept.tbr");
    f.prompter.QueueFile(QString::fromStdString(path));
    QVERIFY(f.form->SaveDocumentAs());
    f.FocusEditor();
    f.Commit(f.editor(), Q("まだ保存していない"));
    QVERIFY(!f.doc().modified || f.Caption().endsWith(" *"));
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    QVERIFY(f.form->close());
    QCOMPARE(f.prompter.texts().last(), Q("閉じる前に保存しますか"));
    FormFixture g({}, path);
    QCOMPARE(g.doc().MainTitleItem()->body().LineStrings(),
             std::vector<std::string>{Sj("まだ保存していない")});
  }
};

QTEST_MAIN(MainFormFilesTest)
#include "main_form_files_test.moc"

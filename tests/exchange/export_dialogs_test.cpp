// The export and import dialogs and the export commands, driven by real clicks and keys
// offscreen, with a scripted prompter for the file dialogs.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "../support/file_bytes.h"
#include "../support/scripted_prompter.h"
#include "../support/shots.h"
#include "exchange/html_export.h"
#include "exchange/text_form.h"
#include "exchange/tree_index.h"
#include "exchange/ui/export_commands.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "platform/cp932_codec.h"
#include "platform/ui/spin_field.h"

using namespace toburi;
using toburi::test::FileBytes;
using toburi::test::ScriptedPrompter;

namespace {

// Runs f once the dialog's event loop is running, so a modal exec can be driven.
void WhenShown(QDialog *dialog, std::function<void()> f) {
  // A zero timer fires only when an event loop runs, so this is called before Run and the steps
  // happen inside it. With the dialog as context, the timer is dropped if the dialog is destroyed
  // first. f is copied, but what it captures by reference must outlive the run.
  QTimer::singleShot(0, dialog, [dialog, f] {
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    f();
  });
}

// Clicks a check box or radio button on its indicator, where the button takes clicks.
void Click(QAbstractButton *button) {
  // The default point of mouseClick is the widget's centre, which can lie beyond the caption,
  // where these buttons ignore clicks. Six pixels from the left edge falls on the indicator.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace

// Exercises the dialogs as a user would and the commands behind them with scripted answers. A
// modal dialog is driven by steps queued before it runs, while file dialogs take the answers
// queued in the prompter, which records each request and message for later checks. Qt Test runs
// the private slots one after another on the same object, with a slot ending in _data supplying
// the rows of its namesake. The temporary folder is shared by the tests, so the file names used in
// it matter.
class ExportDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // One fixed font with Japanese glyphs keeps captions, sizes and screenshots comparable.
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));
    QVERIFY(folder_.isValid());
  }

  void textExportDialogStartsAsDescribed() {
    TdlgExportToText dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    test::Shot(&dialog, "text_export_dialog");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("テキスト出力"));
    // The captions are compared character by character, so the half-width kana of the cancel and
    // help buttons count as well.
    const std::pair<QAbstractButton *, const char16_t *> captions[] = {
        {dialog.ckbTitlePrint, u"項目タイトルを出力"},
        {dialog.ckbNumberPrint, u"項目番号を出力"},
        {dialog.ckbHonbunPrint, u"本文を出力"},
        {dialog.rbPlain, u"ベタテキスト"},
        {dialog.rbFormat, u"整形テキスト"},
        {dialog.ckbisIndent, u"インデント"},
        {dialog.rbWZ, u"階層付き"},
        {dialog.OKBtn, u"OK"},
        {dialog.CancelBtn, u"ｷｬﾝｾﾙ"},
        {dialog.HeppButton, u"ﾍﾙﾌﾟ(&H)"}};
    for (auto [button, caption] : captions)
      QCOMPARE(button->text(), QString::fromUtf16(caption));
    // The labels are looked up by type and matched by text, in whatever order they are found.
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
      labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("１行文字数")));
    QVERIFY(labels.contains(QStringLiteral("WZエディタの階層付きテキスト形式で保存します。")));
    QVERIFY(dialog.ckbTitlePrint->isChecked() && dialog.ckbNumberPrint->isChecked() &&
            dialog.ckbHonbunPrint->isChecked() && dialog.rbPlain->isChecked());
    // Indent starts ticked but disabled, because it has no effect on plain text. The width field
    // below is disabled for the same reason, though it already holds its value.
    QVERIFY(dialog.ckbisIndent->isChecked() && !dialog.ckbisIndent->isEnabled());
    QCOMPARE(dialog.seMojisu->value(), 72);
    QCOMPARE(dialog.seMojisu->minimum(), 10);
    QCOMPARE(dialog.seMojisu->maximum(), 120);
    QVERIFY(!dialog.seMojisu->isEnabled());
    QVERIFY(dialog.OKBtn->isDefault());
    // Nothing is clipped: every control gets at least the room it asks for.
    for (QWidget *w : dialog.findChildren<QWidget *>())
      if (w->isVisible() && !qobject_cast<QLabel *>(w) && !w->objectName().startsWith("qt_"))
        QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
  }

  void clicksAndCodeFollowTheRules() {
    TdlgExportToText dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The hierarchical form forces titles on and numbers off, and locks both boxes so that they
    // cannot be changed while it is chosen.
    Click(dialog.rbWZ);
    QVERIFY(dialog.rbWZ->isChecked());
    QVERIFY(dialog.ckbTitlePrint->isChecked() && !dialog.ckbTitlePrint->isEnabled());
    QVERIFY(!dialog.ckbNumberPrint->isChecked() && !dialog.ckbNumberPrint->isEnabled());
    // Choosing the formatted form unlocks the boxes and enables width and indent. The number box
    // keeps the cleared state the hierarchical form gave it.
    Click(dialog.rbFormat);
    QVERIFY(dialog.seMojisu->isEnabled() && dialog.ckbisIndent->isEnabled());
    QVERIFY(dialog.ckbTitlePrint->isEnabled() && dialog.ckbNumberPrint->isEnabled());
    // A box changed from code counts as a click: clearing titles ticks bodies, clears numbers.
    dialog.ckbHonbunPrint->setChecked(false);
    // Without bodies the other two forms cannot be picked, while titles remain ticked so that
    // something is left to write.
    QVERIFY(!dialog.rbPlain->isEnabled() && !dialog.rbWZ->isEnabled());
    QVERIFY(dialog.ckbTitlePrint->isChecked());
    // Titles are now the only part left, so clearing them brings the bodies back, and with them
    // the other forms.
    Click(dialog.ckbTitlePrint);
    QVERIFY(!dialog.ckbTitlePrint->isChecked());
    QVERIFY(dialog.ckbHonbunPrint->isChecked() && dialog.rbPlain->isEnabled());
    test::Shot(&dialog, "text_export_dialog_formatted");
    // The chosen form outlasted the changes to the boxes: it is still the formatted one picked
    // above.
    QCOMPARE(dialog.Choice().options.mode, TextExportMode::FormattedMode);
    QVERIFY(!dialog.Choice().options.titles);
  }

  // Rows cover a value inside 10 to 120, one on each side that is moved to the nearer limit, and
  // an empty field.
  void widthIsBoundWhenLeftAndANonNumberIsTen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("width");
    QTest::newRow("in_range") << "40" << 40;
    QTest::newRow("above") << "500" << 120;
    QTest::newRow("below") << "3" << 10;
    QTest::newRow("emptied") << "" << 10;
  }
  void widthIsBoundWhenLeftAndANonNumberIsTen() {
    QFETCH(QString, typed);
    QFETCH(int, width);
    TdlgExportToText dialog;
    dialog.show();
    // Keyboard focus exists only in an active window, and the width is settled when the field
    // loses focus.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The width field is disabled in the starting form and could not take the focus otherwise.
    Click(dialog.rbFormat);
    dialog.seMojisu->setFocus();
    // The old value 72 is removed first, or the typed digits would join it. In the emptied row
    // nothing is typed afterwards, so the field is left blank.
    dialog.seMojisu->selectAll();
    QTest::keyClick(dialog.seMojisu, Qt::Key_Delete);
    QTest::keyClicks(dialog.seMojisu, typed);
    QTest::keyClick(dialog.seMojisu, Qt::Key_Tab);
    // Leaving the field is what applies the limits, so the checks wait for the focus to move.
    // Typing 500 then shows 120, and the choice gives the same number as the text.
    QTRY_VERIFY(!dialog.seMojisu->hasFocus());
    QCOMPARE(dialog.seMojisu->text(), QString::number(width));
    QCOMPARE(dialog.Choice().options.width, width);
  }

  void runGivesTheChoiceOrNothing() {
    int help = 0;
    TdlgExportToText dialog(nullptr, [&](int context) { help = context; });
    // The click has to be queued first, because Run does not return until the dialog is closed.
    WhenShown(&dialog, [&] { QTest::mouseClick(dialog.OKBtn, Qt::LeftButton); });
    QVERIFY(dialog.Run().has_value());
    WhenShown(&dialog, [&] {
      Click(dialog.rbWZ);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(!dialog.Run().has_value());
    QVERIFY(dialog.rbWZ->isChecked());  // the dialog keeps its state for the next export
    // Enter takes the default button.
    WhenShown(&dialog, [&] { QTest::keyClick(dialog.ckbHonbunPrint, Qt::Key_Return); });
    // The hierarchical form was picked in the run ended by Escape. Only that run's result was
    // dropped, not the state of the buttons, so Enter now returns it.
    std::optional<TextExportChoice> entered = dialog.Run();
    QVERIFY(entered && entered->options.mode == TextExportMode::HierarchicalMode);
    // In this dialog the help button also ends the run without a choice, after passing its context
    // number on.
    WhenShown(&dialog, [&] { QTest::mouseClick(dialog.HeppButton, Qt::LeftButton); });
    QVERIFY(!dialog.Run().has_value());
    QCOMPARE(help, 48);
    // Clearing the value makes sure that the next 48 comes from F1 and not from the click before.
    help = 0;
    WhenShown(&dialog, [&] {
      dialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(dialog.ckbTitlePrint, Qt::Key_F1);  // F1 is the help button's key
      // Without this the modal run would never return if the key had no effect, and the test would
      // hang instead of failing.
      if (dialog.isVisible()) dialog.reject();            // F1 did nothing
    });
    QVERIFY(!dialog.Run().has_value());
    QCOMPARE(help, 48);
  }

  void textExportProposesTheMainTitleThenTheNameChosen() {
    Document doc;
    ExportProposals proposals;
    ScriptedPrompter prompter;
    ExportSession session{doc, prompter, proposals};
    const QString first = folder_.filePath(QStringLiteral("plan.txt"));
    // Answers are used in the order queued, one for each file dialog, and an empty one stands for
    // cancel.
    prompter.QueueFile(first);
    prompter.QueueFile(std::nullopt);
    TextExportOptions options;
    QCOMPARE(ExportTextFile(session, options), std::optional<std::string>(first.toStdString()));
    // The file must hold what the export core returns for the same options, so the command adds
    // and changes nothing.
    QCOMPARE(FileBytes(first), QByteArray::fromStdString(ExportTextBytes(doc, options)));
    QVERIFY(!ExportTextFile(session, options).has_value());  // cancelled: nothing written
    const auto &shown = prompter.shown();
    QCOMPARE(shown.size(), std::size_t(2));
    QCOMPARE(shown[0].request.title, QStringLiteral("テキストファイルに出力"));
    // With no earlier export the proposal is the title of the main item, here the one a new
    // document starts with.
    QCOMPARE(shown[0].request.proposed_name, QStringLiteral("メインタイトル"));
    QCOMPARE(shown[0].request.default_suffix, QStringLiteral("txt"));
    QCOMPARE(shown[0].request.filters.first(), QStringLiteral("テキストファイル(*.txt)"));
    QCOMPARE(shown[0].request.help_context, 48);
    QVERIFY(shown[0].request.confirm_overwrite);
    // After a successful export the whole path is proposed, not just the name.
    QCOMPARE(shown[1].request.proposed_name, first);
  }

  void treeIndexProposesIndexAndPutsTheNameBack() {
    Document doc;
    ExportProposals proposals;
    // An earlier text export is imitated by setting its path, from which the proposal for the
    // index is built.
    proposals.text = folder_.filePath(QStringLiteral("plan.txt")).toStdString();
    ScriptedPrompter prompter;
    QString last_folder;
    ExportSession session{doc, prompter, proposals, nullptr, &last_folder};
    TdlgExportToText dialog;
    const QString index = folder_.filePath(QStringLiteral("index.txt"));
    prompter.QueueFile(std::nullopt);  // cancelled
    prompter.QueueFile(index);
    // The first round is cancelled and the second writes the file. In both, the remembered path of
    // the text export must come out unchanged.
    for (int run = 0; run < 2; ++run) {
      WhenShown(&dialog, [&] {
        // The dialog keeps its state between rounds. Bodies are already cleared in the second,
        // where another click would tick them again, hence the test.
        if (dialog.ckbHonbunPrint->isChecked()) Click(dialog.ckbHonbunPrint);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
      });
      // With bodies cleared, the export command writes the tree index in place of a text file.
      RunTextExport(session, dialog);
      QCOMPARE(QString::fromStdString(proposals.text), folder_.filePath("plan.txt"));
    }
    QCOMPARE(prompter.shown().size(), std::size_t(2));
    for (const auto &shown : prompter.shown())
      QCOMPARE(shown.request.proposed_name, folder_.filePath(QStringLiteral("plan.txtINDEX")));
    // The expected file is built from the lines of the same forest, each ended by CR LF, the form
    // used when none is chosen.
    std::string expected;
    ForEachTreeIndexLine(doc.forest(),
                         [&](std::string_view line) { expected.append(line).append("\r\n"); });
    QCOMPARE(FileBytes(index), QByteArray::fromStdString(expected));
    // The folder of the chosen file is handed back through the pointer given to the session.
    QCOMPARE(last_folder, folder_.path());
  }

  void htmlExportProposesTheIndexPathItWrote() {
    Document doc;
    // A body gives the export something to put on a page, checked below as report0.html.
    doc.MainTitleItem()->body().SetLines(std::vector<std::string>{"text"});
    ExportProposals proposals;
    ScriptedPrompter prompter;
    int stored = 0;
    // The callback only counts its calls. One export must call it exactly once, even though it
    // writes several files.
    ExportSession session{doc, prompter, proposals, nullptr, nullptr, [&] { ++stored; }};
    doc.modified = true;
    // The name is chosen with .htm while the command is asked for .html. The extension is
    // replaced, and the path remembered is that of the index written, not the one picked.
    prompter.QueueFile(folder_.filePath(QStringLiteral("report.htm")));
    const std::string index = folder_.filePath(QStringLiteral("report.html")).toStdString();
    QCOMPARE(ExportHtmlFiles(session, ".html"), std::optional<std::string>(index));
    QCOMPARE(proposals.html, index);
    QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("report0.html"))));
    QCOMPARE(stored, 1);
    const auto &request = prompter.shown().at(0).request;
    QCOMPARE(request.title, QStringLiteral("HTML形式で出力（indexのファイル名を指定して下さい）"));
    QCOMPARE(request.proposed_name, QStringLiteral("メインタイトル"));
    QCOMPARE(request.default_suffix, QStringLiteral("html"));
    QCOMPARE(request.help_context, 49);
  }

  // The exports' save dialogs offer the form when the command keeps one; the plug-ins' work
  // file gets no choice and stays Shift_JIS with CR LF.
  void saveDialogsOfferTheFormWhenAsked() {
    Document doc;
    doc.MainTitleItem()->body() = Body({std::string("x\x81")});
    ExportProposals proposals;
    ScriptedPrompter prompter;
    ExportSession session{doc, prompter, proposals};
    TextForm form;
    const QString path = folder_.filePath(QStringLiteral("form.txt"));
    // The numbers pick an option by position in each choice: 1 and 1 mean UTF-8 and LF.
    prompter.QueueFile(path, {1, 1});
    QVERIFY(ExportTextFile(session, TextExportOptions{}, std::nullopt, &form));
    // The form passed in supplies the options offered first, 0 and 0 here, and receives the ones
    // picked, so the next dialog can start from them.
    QVERIFY((form == TextForm{TextEncoding::kUtf8, LineEnd::kLf}));
    // The lone byte 0x81 has no Unicode counterpart and becomes U+FFFD. The text is otherwise the
    // usual title, blank line, body and blank line.
    QCOMPARE(FileBytes(path), QByteArray("【メインタイトル】\n\nx\uFFFD\n\n"));
    const auto &choices = prompter.shown().at(0).request.choices;
    QCOMPARE(choices.size(), std::size_t(2));
    QCOMPARE(choices[0].label, QStringLiteral("文字コード:"));
    QCOMPARE(choices[0].options,
             QStringList({QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8")}));
    QCOMPARE(choices[1].label, QStringLiteral("改行:"));
    QCOMPARE(choices[1].options, QStringList({QStringLiteral("CR+LF"), QStringLiteral("LF")}));
    QCOMPARE(prompter.shown().at(0).offered, (std::vector<int>{0, 0}));
    // The notice about the replaced byte comes after the save dialog, as the second entry
    // recorded.
    QCOMPARE(prompter.shown().at(1).kind, ScriptedPrompter::Shown::Kind::kInform);
    QCOMPARE(prompter.shown().at(1).text,
             QStringLiteral("1 バイトは Shift_JIS の文字でないため「\uFFFD」にしました"));

    // Clearing the record makes entry 0 belong to the next export. That call passes no form, so
    // the UTF-8 choice made before must not carry over to it.
    prompter.Clear();
    prompter.QueueFile(path);
    QVERIFY(ExportTextFile(session, TextExportOptions{}));
    QVERIFY(prompter.shown().at(0).request.choices.empty());
    QCOMPARE(prompter.shown().size(), std::size_t(1));  // nothing to tell
    QCOMPARE(FileBytes(path), QByteArray::fromStdString(ExportTextBytes(doc, TextExportOptions{})));
  }

  // A browser reads the pages in the encoding their head names, and follows their links.
  void browserReadsThePagesInTheirCharset_data() {
    // The encoding travels through the table as a number and is turned back into the enum where
    // the form is built.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("name");
    QTest::newRow("shift_jis") << static_cast<int>(TextEncoding::kShiftJis) << "計画";
    // A browser may read CP932's ～ back as U+FF5E or U+301C: a UTF-8 page names 〜 exactly.
    QTest::newRow("utf8") << static_cast<int>(TextEncoding::kUtf8) << "計画〜";
  }
  void browserReadsThePagesInTheirCharset() {
    QFETCH(int, encoding);
    QFETCH(QString, name);
    Document doc;
    doc.forest().SetTitle(doc.MainTitleItem(), cp932::EncodeFromUtf8("企画書"));
    doc.forest().Append(
        doc.MainTitleItem(),
        std::make_unique<Item>(cp932::EncodeFromUtf8("背景〜"),
                               Body({cp932::EncodeFromUtf8("市場が伸びている。")})));
    // Each row gets a folder of its own, so a page found there cannot come from the other
    // encoding.
    const QString folder = folder_.filePath(QString::number(encoding));
    QVERIFY(QDir().mkpath(folder));
    const TextForm form{static_cast<TextEncoding>(encoding), LineEnd::kLf};
    const std::string index = (folder + u'/' + name + QStringLiteral(".html")).toStdString();
    QVERIFY(ExportHtml(doc, index, ".html", form).outcome.ok());
    // The browser is given only the file's address. It has to work out the encoding from the page
    // itself, so a wrong charset in the head would garble the title and text compared below.
    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(index)));
    QCOMPARE(browser.documentTitle(), QStringLiteral("企画書"));
    // 〜 went in as U+301C, but the document stores CP932, from which it comes back as ～, U+FF5E.
    // The check therefore looks for a different character from the one written above.
    QVERIFY2(browser.toPlainText().contains(QStringLiteral("背景～")),
             qPrintable(browser.toPlainText()));
    QString href;
    // The link is found by walking the text fragments of each block and taking the address from
    // the one that begins with the item's title. Only the first two characters are compared, which
    // avoids the wave dash.
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
      for (auto f = b.begin(); !f.atEnd(); ++f)
        if (f.fragment().text().startsWith(QStringLiteral("背景")))
          href = f.fragment().charFormat().anchorHref();
    // The link is relative, so it is resolved against the index's address. Converting the result
    // to a local path also undoes any percent escapes in the Japanese name.
    const QUrl page = browser.source().resolved(QUrl(href));
    QVERIFY2(QFileInfo::exists(page.toLocalFile()), qPrintable(href));
    browser.setSource(page);
    // The body text proves that the link led to the item's page and that this page too was read in
    // the right encoding.
    QVERIFY(browser.toPlainText().contains(QStringLiteral("市場が伸びている。")));
  }

  void aFailedWriteIsShownAndReportsNothingWritten() {
    Document doc;
    ExportProposals proposals;
    ScriptedPrompter prompter;
    ExportSession session{doc, prompter, proposals};
    const std::string missing =
        folder_.filePath(QStringLiteral("no/such/folder.txt")).toStdString();
    // A path given as an argument skips the file dialog, so the error is the only entry the
    // prompter records.
    QVERIFY(!ExportTextFile(session, TextExportOptions{}, missing).has_value());
    QCOMPARE(prompter.shown().size(), std::size_t(1));
    QCOMPARE(prompter.shown()[0].kind, ScriptedPrompter::Shown::Kind::kError);
    // The expected text comes from running the core export again. It fails the same way because
    // the folder still does not exist.
    QCOMPARE(prompter.shown()[0].text,
             QString::fromStdString(ExportText(doc, TextExportOptions{}, missing).message));
  }

  void theOpenDocumentIsNeverReplaced() {
    Document doc;
    // The document is known to the commands by this path. The file itself holds plain filler,
    // since only its survival is checked.
    doc.file_name = folder_.filePath(QStringLiteral("notes.txt")).toStdString();
    QFile file(QString::fromStdString(doc.file_name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("document");
    file.close();
    const QString link = folder_.filePath(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(QString::fromStdString(doc.file_name), link));
    ExportProposals proposals;
    ScriptedPrompter prompter;
    ExportSession session{doc, prompter, proposals};
    // The link has another name but leads to the document, so comparing the path texts would not
    // be enough.
    prompter.QueueFile(link);
    QVERIFY(!ExportTextFile(session, TextExportOptions{}).has_value());
    // This call brings its own path and uses no queued answer. The refusal must hold without a
    // file dialog as well.
    QVERIFY(!ExportTextFile(session, TextExportOptions{}, doc.file_name).has_value());
    prompter.QueueFile(link);
    QVERIFY(!WriteTreeIndexFile(session).has_value());
    prompter.QueueFile(QString::fromStdString(doc.file_name));
    // The extension .txt makes the index path exactly notes.txt. With .html the export would go to
    // another file and nothing would clash.
    QVERIFY(!ExportHtmlFiles(session, ".txt").has_value());
    QStringList errors;
    for (const auto &shown : prompter.shown())
      if (shown.kind == ScriptedPrompter::Shown::Kind::kError) errors << shown.text;
    // Each of the four attempts gives the same message once; the save dialogs recorded between
    // them were filtered out above.
    QCOMPARE(errors, QStringList(4, QStringLiteral("出力先が文書ファイルと同じです")));
    QCOMPARE(FileBytes(QString::fromStdString(doc.file_name)), QByteArray("document"));
  }

  void importDialogKeepsItsChoiceAndDisablesAfterOnRoots() {
    int help = 0;
    TdlgImport dialog(nullptr, [&](int context) { help = context; });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("インポート"));
    QCOMPARE(dialog.RadioButton1->text(), QStringLiteral("新規文書としてインポート"));
    QCOMPARE(dialog.RadioButton2->text(), QStringLiteral("選択している項目の下にインポート"));
    QCOMPARE(dialog.RadioButton3->text(), QStringLiteral("選択している項目の後ろにインポート"));
    QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("キャンセル"));
    // These steps run inside the first Run below, whose false argument disables the third choice,
    // as for a selected root item.
    WhenShown(&dialog, [&] {
      test::Shot(&dialog, "import_dialog");
      QVERIFY(!dialog.RadioButton3->isEnabled());
      QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
      QVERIFY(dialog.isVisible());  // help leaves the dialog open
      // The click on help already set the value. Resetting it lets the check after F1 prove that
      // the key works on its own.
      help = 0;
      dialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(dialog.RadioButton1, Qt::Key_F1);  // F1 is the help button's key
      QCOMPARE(help, 1);
      QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    // The first choice is the one taken when the user picks nothing.
    QCOMPARE(dialog.Run(false), std::optional<ImportTarget>(ImportTarget::kNewDocument));
    QCOMPARE(help, 1);  // the contents
    WhenShown(&dialog, [&] {
      QVERIFY(dialog.RadioButton3->isEnabled());
      Click(dialog.RadioButton3);
      QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    QCOMPARE(dialog.Run(true), std::optional<ImportTarget>(ImportTarget::kAfterItem));
    WhenShown(&dialog, [&] {
      // The choice made in the run before is still there, and cancelling returns nothing without
      // clearing it.
      QVERIFY(dialog.RadioButton3->isChecked());
      QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(dialog.Run(true), std::nullopt);
    // From the keyboard: the choice has the focus, Down moves it, Enter presses OK.
    Click(dialog.RadioButton1);
    WhenShown(&dialog, [&] {
      // The focused widget is asked for again before each key, because Down moves both the focus
      // and the choice from the first button to the second.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(dialog.Run(true), std::optional<ImportTarget>(ImportTarget::kUnderItem));
  }

  void importFileDialogTakesAnyName() {
    ScriptedPrompter prompter;
    QString last_folder = folder_.path();
    // Neither the file nor its folder exists. The dialog still returns the path, which leaves
    // reporting a missing file to the import itself.
    const QString missing = folder_.filePath(QStringLiteral("sub/none.txt"));
    prompter.QueueFile(missing);
    QCOMPARE(AskImportPath(prompter, nullptr, &last_folder), std::optional<QString>(missing));
    const auto &shown = prompter.shown().at(0);
    QCOMPARE(shown.kind, ScriptedPrompter::Shown::Kind::kOpen);
    QCOMPARE(shown.request.title, QStringLiteral("インポート"));
    QVERIFY(shown.request.accept_any_name);
    // last_folder works in both directions: its old value is where the dialog opens, and
    // afterwards it holds the folder of the path chosen, even one that does not exist.
    QCOMPARE(shown.request.directory, folder_.path());
    QCOMPARE(shown.request.help_context, 45);
    QCOMPARE(last_folder, folder_.filePath(QStringLiteral("sub")));
  }

 private:
  // Created with the test object and removed with it, so files from one test are still present in
  // later ones.
  QTemporaryDir folder_;
};

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ExportDialogsTest)
#include "export_dialogs_test.moc"

// The plug-in menus, the settings dialog and the runner, offscreen; the child-process test
// starts a probe program and reads back the arguments it received.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../support/file_bytes.h"
#include "../support/scripted_prompter.h"
#include "../support/shots.h"
#include "exchange/text_export.h"
#include "platform/cp932_codec.h"
#include "plugins/ui/plugin_form.h"
#include "plugins/ui/plugin_menus.h"
#include "plugins/ui/plugin_runner.h"
#include "settings/settings_file.h"

using namespace toburi;
using toburi::test::FileBytes;
using toburi::test::ScriptedPrompter;

namespace {

// Opening write-only truncates, so a second call on the same path replaces the old content. The
// QFile destructor flushes and closes, so the bytes are on disk once this returns. A failed
// QVERIFY here leaves only this helper: the test is marked failed but its next statement still
// runs.
void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Gives the CP932 bytes of a UTF-8 literal, for building settings files and for comparing with
// exported text, both of which are checked here as raw bytes.
QByteArray Sj(const char *utf8) {
  return QByteArray::fromStdString(cp932::EncodeFromUtf8(utf8));
}

// Records a launch instead of starting anything. Paths accumulate in opened over several runs,
// while args keeps only the last run's list, so a test with two runs has to check args after each.
struct RecordingLauncher : PluginLauncher {
  void Open(const QString &path, const QStringList &arguments) override {
    opened << path;
    args = arguments;
  }
  QStringList opened;
  QStringList args;
};

// The document, proposals and prompter a run needs from the main window.
struct Window {
  // The order of these members matters: session is initialised from the ones above it. Its
  // callback captures this, so a Window must stay where it was built; a copy would count in the
  // original's stored.
  Document doc;
  ExportProposals proposals;
  ScriptedPrompter prompter;
  int stored = 0;
  ExportSession session{doc, prompter, proposals, nullptr, nullptr, [this] { ++stored; }};
};

}  // namespace

// The tests share one temporary folder and one settings path. QtTest calls init() before each test
// function and each data row, so every case starts without a settings file and writes its own.
// Other files left in the folder stay for the tests after it, and tests run in declaration order:
// the check that plan.txt is absent has to come before the test that creates plan.txt.
class PluginsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));
    QVERIFY(folder_.isValid());
    ini_ = folder_.filePath(QStringLiteral("toburi.ini"));
  }
  void init() { QFile::remove(ini_); }

  void menusListRegisteredSlotsOrNone() {
    QMenu menu;
    QList<int> ran;
    auto run = [&](int slot) { ran << slot; };
    // No settings file exists at this point, since init() removed it, so no slot is registered and
    // the menu gets its single placeholder. Triggering that entry must not reach run.
    RebuildPluginMenus(&menu, settings::SettingsFile(ini_.toStdString()), run);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions()[0]->text(), QStringLiteral("(なし)"));
    menu.actions()[0]->trigger();
    QVERIFY(ran.isEmpty());
    // The slot number in the keys counts from 1. Plug3=1 registers the slot, PlugName3 is its
    // label in CP932, and the same 3 becomes the menu mnemonic and the argument passed to run.
    WriteFile(ini_, "[PLUGIN]\r\nPlug3=1\r\nPlugName3=" + Sj("エディタ") + "\r\n");
    for (int again = 0; again < 2; ++again)  // rebuilding replaces, never adds
      RebuildPluginMenus(&menu, settings::SettingsFile(ini_.toStdString()), run);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions()[0]->text(), QStringLiteral("&3:エディタ"));
    menu.actions()[0]->trigger();
    QCOMPARE(ran, QList<int>{3});
  }

  void settingsDialogShowsTheSlotsAndBrowses() {
    ScriptedPrompter prompter;
    TPlugForm form(prompter);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    test::Shot(&form, "plugin_form");
    QCOMPARE(form.windowTitle(), QStringLiteral("プラグイン設定"));
    // slot_controls counts from 0 while the captions count from 1, so index 3 is the fourth slot.
    QCOMPARE(form.slot_controls[3].ckbPlug->text(), QStringLiteral("プラグイン４"));
    QCOMPARE(form.slot_controls[0].btnPlugPath->text(), QStringLiteral("参照..."));
    QStringList labels;
    // Labels are gathered over the whole form, so each of the three captions must turn up four
    // times, once per slot.
    for (QLabel *label : form.findChildren<QLabel *>())
      labels << label->text();
    for (const char16_t *text : {u"パス", u"表示名", u"オプション"})
      QCOMPARE(labels.count(QString::fromUtf16(text)), 4);
    QCOMPARE(form.findChildren<QGroupBox *>().last()->title(), QStringLiteral("作業ファイル"));
    // No settings were loaded into this form, so this is the state the controls are built with.
    QVERIFY(form.slot_controls[1].rbAuto->isChecked());
    QCOMPARE(form.slot_controls[1].rbPath->text(), QStringLiteral("パス指定"));
    QCOMPARE(form.slot_controls[1].rbNone->text(), QStringLiteral("なし"));
    QCOMPARE(form.CancelBtn->text(), QStringLiteral("キャンセル"));

    auto &slot = form.slot_controls[1];
    // Both fields are filled first, so the test can tell that browsing replaces a name already
    // typed and that the old path is what the dialog proposes.
    slot.ePlugPath->setText(QStringLiteral("/opt/old"));
    slot.ePlugName->setText(QStringLiteral("typed"));
    // Replies are used in the order queued: the first click gets the path, the second gets
    // nullopt, which stands for a cancelled dialog.
    prompter.QueueFile(QStringLiteral("/usr/local/bin/check.exe"));
    prompter.QueueFile(std::nullopt);
    QTest::mouseClick(slot.btnPlugPath, Qt::LeftButton);
    QCOMPARE(slot.ePlugPath->text(), QStringLiteral("/usr/local/bin/check.exe"));
    // The display name is the chosen file's name without folder and extension:
    // /usr/local/bin/check.exe gives check.
    QCOMPARE(slot.ePlugName->text(), QStringLiteral("check"));
    QTest::mouseClick(slot.btnPlugPath, Qt::LeftButton);  // cancelled: nothing changes
    QCOMPARE(slot.ePlugName->text(), QStringLiteral("check"));
    const auto &request = prompter.shown().at(0).request;
    QCOMPARE(prompter.shown().at(0).kind, ScriptedPrompter::Shown::Kind::kOpen);
    QCOMPARE(request.proposed_name, QStringLiteral("/opt/old"));
    QVERIFY(request.title.isEmpty() && request.filters.isEmpty());
  }

  void okWritesTheSlotsAndCancelNothing() {
    WriteFile(ini_, "[PLUGIN]\r\nPlug2=1\r\nPlugPath2=/bin/x\r\n");  // no ParamType2
    ScriptedPrompter prompter;
    // Must be called before ShowPluginSettings, which does not return until the dialog is closed;
    // the zero timer then fires inside the dialog's own event loop. The inner lambda holds a copy
    // of f because drive has returned by that time.
    auto drive = [](std::function<void(TPlugForm *)> f) {
      QTimer::singleShot(0, [f] {
        for (QWidget *w : QApplication::topLevelWidgets())
          if (auto *form = qobject_cast<TPlugForm *>(w); form && form->isVisible()) f(form);
      });
    };
    drive([](TPlugForm *form) {
      QVERIFY(form->slot_controls[1].ckbPlug->isChecked());
      QVERIFY(form->slot_controls[1].rbAuto->isChecked());
      form->slot_controls[1].ePlugName->clear();
      // Clicks near the left edge, on the button's indicator. The default point is the widget's
      // centre, which can lie beyond the label, where a radio button does not react.
      QTest::mouseClick(form->slot_controls[1].rbNone, Qt::LeftButton, {}, QPoint(6, 8));
      QTest::keyClicks(form->slot_controls[1].eParam, "-v");
      QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    });
    QVERIFY(!ShowPluginSettings(nullptr, prompter, ini_.toStdString()));
    // The comparison is of the whole file, so cancelling may neither store the three edits nor
    // rewrite or complete the keys that were there.
    QCOMPARE(FileBytes(ini_), QByteArray("[PLUGIN]\r\nPlug2=1\r\nPlugPath2=/bin/x\r\n"));
    // The second dialog reads the file afresh, so the name cleared and the mode clicked in the
    // cancelled one are gone; only the options are typed again.
    drive([](TPlugForm *form) {
      QTest::keyClicks(form->slot_controls[1].eParam, "-v");
      QTest::mouseClick(form->OKBtn, Qt::LeftButton);
    });
    QVERIFY(ShowPluginSettings(nullptr, prompter, ini_.toStdString()));
    settings::SettingsFile file(ini_.toStdString());
    // The file had no PlugName2 and none was typed, so the name is made from the slot number.
    QCOMPARE(file.Value("PLUGIN", "PlugName2"), std::optional<std::string_view>("Plugin2"));
    QCOMPARE(file.Value("PLUGIN", "Param2"), std::optional<std::string_view>("-v"));
    // The missing ParamType2 was shown as automatic and OK writes it out. This differs from a run,
    // where a missing type means no work file.
    QCOMPARE(file.Value("PLUGIN", "ParamType2"), std::optional<std::string_view>("ptAuto"));
    // Slots that are not registered are written too, with an explicit 0.
    QCOMPARE(file.Value("PLUGIN", "Plug4"), std::optional<std::string_view>("0"));
  }

  void autoWritesTheWorkFileBesideANeverSavedDocument() {
    // Plug1 is left out: a run looks up the slot's path and mode and does not need the registered
    // flag.
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=/opt/check\r\nParamType1=ptAuto\r\n");
    Window w;
    // A value from an earlier export, set so the end of the test can show that an automatic run
    // leaves it alone.
    w.proposals.text = "/earlier/name.txt";
    w.doc.modified = true;
    w.doc.Select(w.doc.MainTitleItem());
    RecordingLauncher launcher;
    const QString before = QDir::currentPath();
    // A document without a file name gets the relative work path NonTitled.txt, so the current
    // folder decides where it is written.
    QDir::setCurrent(folder_.path());
    const bool started = RunPlugin(w.session, 1, launcher, ini_.toStdString());
    // The folder is put back before the result is checked, because a failing QVERIFY returns at
    // once and would leave the later tests in the wrong folder.
    QDir::setCurrent(before);
    QVERIFY(started);
    QCOMPARE(launcher.opened, QStringList{QStringLiteral("/opt/check")});
    QCOMPARE(launcher.args, QStringList{QStringLiteral("NonTitled.txt")});  // relative, whole
    // The work file must match, byte for byte, a hierarchical export without numbers.
    TextExportOptions hierarchical;
    hierarchical.mode = TextExportMode::HierarchicalMode;
    hierarchical.numbers = false;
    QCOMPARE(FileBytes(folder_.filePath(QStringLiteral("NonTitled.txt"))),
             QByteArray::fromStdString(ExportTextBytes(w.doc, hierarchical)));
    QCOMPARE(w.proposals.text, std::string("/earlier/name.txt"));
    QCOMPARE(w.stored, 1);  // the editor's text went into the item first
    QVERIFY(w.prompter.shown().empty());
  }

  void modesWithoutAWorkFileStartWithTheOptionsAlone() {
    // Slot 1 turns the work file off explicitly; slot 2 has no ParamType at all and must act the
    // same. Quotes group words and are then dropped: -v "x y" gives the two arguments -v and x y.
    WriteFile(ini_,
              "[PLUGIN]\r\nPlugPath1=/opt/a\r\nParam1=-v \"x y\"\r\nParamType1=ptNone\r\n"
              "PlugPath2=/opt/b\r\nParam2=-q\r\n");
    Window w;
    w.doc.file_name = folder_.filePath(QStringLiteral("plan.tbr")).toStdString();
    RecordingLauncher launcher;
    QVERIFY(RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QCOMPARE(launcher.args, (QStringList{QStringLiteral("-v"), QStringLiteral("x y")}));
    QVERIFY(RunPlugin(w.session, 2, launcher, ini_.toStdString()));  // no ParamType
    QCOMPARE(launcher.args, QStringList{QStringLiteral("-q")});
    // plan.txt is the path the automatic mode would have used for plan.tbr.
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("plan.txt"))));
  }

  void pathModeGivesTheNameChosenAndCancelStartsNothing() {
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=/opt/a\r\nParamType1=ptPath\r\n");
    Window w;
    w.doc.file_name = folder_.filePath(QStringLiteral("plan.tbr")).toStdString();
    RecordingLauncher launcher;
    const QString chosen = folder_.filePath(QStringLiteral("other.txt"));
    // The first run meets the cancelled dialog and the second the chosen name, so the order of
    // these two calls decides which run starts.
    w.prompter.QueueFile(std::nullopt);
    w.prompter.QueueFile(chosen);
    QVERIFY(!RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QVERIFY(launcher.opened.isEmpty());
    QVERIFY(RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QCOMPARE(launcher.args, QStringList{chosen});
    QVERIFY(QFile::exists(chosen));
    for (const auto &shown : w.prompter.shown()) {
      QCOMPARE(shown.request.title, QStringLiteral("テキストファイルに出力"));
      // Both runs propose the document's own path with its extension changed, plan.tbr to
      // plan.txt, and the cancelled run does not alter the second proposal.
      QCOMPARE(shown.request.proposed_name, folder_.filePath(QStringLiteral("plan.txt")));
    }
    QVERIFY(w.proposals.text.empty());  // put back as it was
  }

  void aWorkFileThatCannotBeWrittenStartsNothing() {
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=/opt/a\r\nParamType1=ptAuto\r\n");
    Window w;
    RecordingLauncher launcher;
    // The document saved as plan.txt: its work path is the document itself.
    const QString doc = folder_.filePath(QStringLiteral("plan.txt"));
    WriteFile(doc, "document");
    w.doc.file_name = doc.toStdString();
    QVERIFY(!RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    // The refusal has to come before the file is opened for writing, since opening it would
    // already have emptied the document.
    QCOMPARE(FileBytes(doc), QByteArray("document"));
    // A folder that does not exist.
    w.doc.file_name = folder_.filePath(QStringLiteral("gone/plan.tbr")).toStdString();
    QVERIFY(!RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QVERIFY(launcher.opened.isEmpty());
    // One message per refused run, in order: the clash with the document first, then the folder
    // that is missing.
    QCOMPARE(w.prompter.shown().size(), std::size_t(2));
    QCOMPARE(w.prompter.shown()[0].text, QStringLiteral("出力先が文書ファイルと同じです"));
    QCOMPARE(w.prompter.shown()[1].kind, ScriptedPrompter::Shown::Kind::kError);
  }

  void targetsAreProgramsDocumentsOrNothing() {
    const QString program = folder_.filePath(QStringLiteral("tool"));
    WriteFile(program, "#!/bin/sh\n");
    // The owner's execute bit is what separates this file from notes.odt, which is also a regular
    // file but counts as a document. A folder carries that bit too, yet must resolve to nothing.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString document = folder_.filePath(QStringLiteral("notes.odt"));
    WriteFile(document, "x");
    QCOMPARE(ResolvePluginTarget(program).kind, PluginTarget::kProgram);
    QCOMPARE(ResolvePluginTarget(document).kind, PluginTarget::kDocument);
    QCOMPARE(ResolvePluginTarget(folder_.path()).kind, PluginTarget::kNothing);
    QCOMPARE(ResolvePluginTarget(folder_.filePath("missing")).kind, PluginTarget::kNothing);
    QCOMPARE(ResolvePluginTarget(QString()).kind, PluginTarget::kNothing);
    const ResolvedTarget sh = ResolvePluginTarget(QStringLiteral("sh"));  // found on PATH
    QCOMPARE(sh.kind, PluginTarget::kProgram);
    QVERIFY(sh.path.endsWith(QStringLiteral("/sh")));
  }

  // The current folder follows the file dialogs (a downloads folder): a file planted there
  // under a program's name is never what a bare name starts or opens, and a relative path
  // with a "/" names nothing.
  void aPlantedFileInTheCurrentFolderIsNeverTaken_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("found");  // "" for nothing
    // The expected path comes from the same kind of PATH search, so the row does not depend on
    // where the system keeps true.
    QTest::newRow("program_on_path") << "true" << true << int(PluginTarget::kProgram)
                                     << QStandardPaths::findExecutable(QStringLiteral("true"));
    QTest::newRow("document_not_on_path")
        << "toburi-planted-notes" << false << int(PluginTarget::kNothing) << "";
    QTest::newRow("program_not_on_path")
        << "toburi-planted-tool" << true << int(PluginTarget::kNothing) << "";
    QTest::newRow("relative_with_slash") << "./true" << true << int(PluginTarget::kNothing) << "";
  }
  void aPlantedFileInTheCurrentFolderIsNeverTaken() {
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(int, kind);
    QFETCH(QString, found);
    QTemporaryDir downloads;
    // Only the last part of the name is used for the planted file, so ./true is planted as true,
    // exactly where the relative path would point.
    const QString planted = downloads.filePath(QFileInfo(name).fileName());
    // If started, the script creates a file named after itself with .ran added, and the last check
    // looks for that mark.
    WriteFile(planted, "#!/bin/sh\ntouch \"$0.ran\"\n");
    if (executable) QFile::setPermissions(planted, QFile::ReadOwner | QFile::ExeOwner);
    const QString before = QDir::currentPath();
    QDir::setCurrent(downloads.path());
    const ResolvedTarget target = ResolvePluginTarget(name);
    // This is the real launcher, so in the first row the system's own true is started; the current
    // folder is still the one holding the planted file.
    DesktopLauncher().Open(name, {});
    QDir::setCurrent(before);
    QCOMPARE(int(target.kind), kind);
    QCOMPARE(target.path, found);
    QVERIFY(target.path != planted);
    QVERIFY(!QFile::exists(planted + QStringLiteral(".ran")));
  }

  // "自動" writes no work file through a symbolic link, nor over what is no file: a message,
  // nothing written, nothing started.
  void aWorkPathThatIsNoPlainFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link") << "link"
                          << "シンボリックリンクには作業ファイルを書き込みません";
    QTest::newRow("fifo") << "fifo"
                          << "通常のファイルではありません";
    QTest::newRow("folder") << "folder"
                            << "通常のファイルではありません";
  }
  void aWorkPathThatIsNoPlainFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=/opt/a\r\nParamType1=ptAuto\r\n");
    QTemporaryDir docs;
    const QString work = docs.filePath(QStringLiteral("NonTitled.txt"));
    const QString other = docs.filePath(QStringLiteral("other.txt"));
    // This file is the link's target in the first row. Its content is checked in every row, so a
    // write that followed the link would show.
    WriteFile(other, "someone else's");
    if (kind == "link") QVERIFY(QFile::link(other, work));
    // Opening a FIFO for writing normally waits until a reader appears, so the kind of file must
    // be found out before such an open, or the run would hang.
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(work).constData(), 0644), 0);
    if (kind == "folder") QVERIFY(QDir().mkdir(work));
    Window w;
    RecordingLauncher launcher;
    const QString before = QDir::currentPath();
    QDir::setCurrent(docs.path());
    const bool started = RunPlugin(w.session, 1, launcher, ini_.toStdString());
    QDir::setCurrent(before);
    QVERIFY(!started);
    QVERIFY(launcher.opened.isEmpty());
    // The message names the full path, although the document has no name and its work path is
    // relative to the current folder.
    QCOMPARE(w.prompter.texts(), QStringList{QStringLiteral("ファイル ") + work +
                                             QStringLiteral(" を作成できません: ") + reason});
    QCOMPARE(w.prompter.shown()[0].kind, ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(FileBytes(other), QByteArray("someone else's"));
    // The link itself must survive as well: replacing it with a plain file would leave the target
    // intact but still count as writing there.
    QCOMPARE(QFileInfo(work).isSymLink(), kind == "link");
  }

  // Import plan.txt, save as plan.tbr, run "自動": plan.txt is the user's text, not a work
  // file, so the run asks first (No starts nothing and keeps it). The work file written then
  // is the program's own: the next run replaces it silently, until someone else changes it.
  void aFileThatIsNoWorkFileIsAskedAbout() {
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=/opt/a\r\nParamType1=ptAuto\r\n");
    QTemporaryDir docs;
    const QString text = docs.filePath(QStringLiteral("plan.txt"));
    WriteFile(text, ".imported\r\nthe only copy\r\n");
    Window w;
    w.doc.file_name = docs.filePath(QStringLiteral("plan.tbr")).toStdString();
    RecordingLauncher launcher;
    const QString question =
        text + QStringLiteral(" は作業ファイルではありません。上書きしますか？");

    // The number is an index into the choices, 0 for はい and 1 for いいえ.
    w.prompter.QueueChoice(1);
    QVERIFY(!RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QCOMPARE(w.prompter.texts(), QStringList{question});
    QCOMPARE(w.prompter.shown()[0].choices, (QStringList{"はい", "いいえ"}));
    QCOMPARE(w.prompter.shown()[0].preferred, 1);  // Enter keeps the file
    QCOMPARE(FileBytes(text), QByteArray(".imported\r\nthe only copy\r\n"));
    QVERIFY(launcher.opened.isEmpty());

    w.prompter.QueueChoice(0);
    QVERIFY(RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QCOMPARE(launcher.args, QStringList{text});
    const QByteArray work = FileBytes(text);
    // The user's text began with ".imported", so this opening shows that the export has replaced
    // it.
    QVERIFY(work.startsWith(Sj(".【")));

    // Its own work file: no question, however often.
    for (int again = 0; again < 2; ++again)
      QVERIFY(RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    // Still the two questions from the runs before; the repeated runs added none.
    QCOMPARE(w.prompter.shown().size(), std::size_t(2));

    // Changed by someone else since: asked again.
    WriteFile(text, "edited by hand");
    w.prompter.QueueChoice(1);
    QVERIFY(!RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QCOMPARE(w.prompter.texts().last(), question);
    QCOMPARE(FileBytes(text), QByteArray("edited by hand"));
    QVERIFY(!w.prompter.script_exhausted());
  }

  // Each row gives the option string, the document's name and the full argument list: the split
  // options first, then the work file's path as one argument, whatever characters it holds.
  void theProgramReceivesEachArgumentWhole_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << "-v"
                           << "plan.tbr" << QStringList{"-v", "plan.txt"};
    QTest::newRow("blanks_and_quotes")
        << "-o \"two words\""
        << "my \"quoted\" plan.tbr" << QStringList{"-o", "two words", "my \"quoted\" plan.txt"};
    // Had a shell read the command, one of the touch commands would leave a pwned file in the run
    // folder. Blanks split the options, so the semicolon is an argument of its own, while the file
    // name stays whole.
    QTest::newRow("shell_marks") << "; touch pwned-options"
                                 << "a;touch pwned-name;$(touch pwned-sub)`touch pwned-bq`.tbr"
                                 << QStringList{";", "touch", "pwned-options",
                                                "a;touch pwned-name;$(touch pwned-sub)`touch "
                                                "pwned-bq`.txt"};
    // Empty options add no argument, not even an empty one, so only the file name arrives.
    QTest::newRow("newline_and_japanese")
        << "" << QStringLiteral("企画\n書.tbr") << QStringList{QStringLiteral("企画\n書.txt")};
  }
  void theProgramReceivesEachArgumentWhole() {
    QFETCH(QString, options);
    QFETCH(QString, document);
    QFETCH(QStringList, expected);
    QTemporaryDir run_folder;
    // TOBURI_ARGS_PROBE is a string literal defined by the build and is joined to its neighbours
    // at compile time. The options are encoded in CP932 like the other values in the file.
    WriteFile(ini_, "[PLUGIN]\r\nPlugPath1=" TOBURI_ARGS_PROBE "\r\nParam1=" +
                        QByteArray::fromStdString(cp932::EncodeFromUtf8(options.toStdString())) +
                        "\r\nParamType1=ptAuto\r\n");
    const QString out = run_folder.filePath(QStringLiteral("args"));
    // Has to be set before the run, because the child takes over the environment when it is
    // started.
    qputenv("TOBURI_PROBE_OUT", QFile::encodeName(out));
    Window w;
    const QString before = QDir::currentPath();
    QDir::setCurrent(run_folder.path());
    w.doc.file_name = document.toStdString();  // relative: the work file lies in the run folder
    DesktopLauncher launcher;
    QVERIFY(RunPlugin(w.session, 1, launcher, ini_.toStdString()));
    QDir::setCurrent(before);
    // The program runs on its own after RunPlugin returns, so its output is awaited for up to 10
    // seconds. It writes under another name and renames at the end, so once this file exists it is
    // complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    // Every argument ends in a NUL, so "-v", NUL, "plan.txt", NUL splits into three parts, the
    // last of them empty.
    QStringList received = QString::fromUtf8(FileBytes(out)).split(QChar(u'\0'));
    received.removeLast();  // after the last NUL
    QCOMPARE(received, expected);
    QVERIFY(QFile::exists(run_folder.filePath(expected.last())));
    const QStringList stray = QDir(run_folder.path()).entryList({QStringLiteral("pwned*")});
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(u' ')));
    // The options split as Qt's own splitter splits them.
    QStringList split = QProcess::splitCommand(options);
    // The last argument is the work file, so it is left out of the comparison; with empty options
    // both lists are empty.
    QCOMPARE(received.mid(0, received.size() - 1), split);
  }

 private:
  // Lives as long as the test object and is deleted with its contents at the end.
  QTemporaryDir folder_;
  QString ini_;
};

QTEST_MAIN(PluginsUiTest)
#include "plugins_ui_test.moc"

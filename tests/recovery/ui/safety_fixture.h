// What the window tests of recovery copies, locks and changed files share: a scratch folder
// with a recovery folder inside, windows started on it with a scripted prompter, documents and
// recovery copies left behind by programs that are gone.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../support/scripted_prompter.h"
#include "document/document_file.h"
#include "document/forest_dump.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "platform/cp932_codec.h"
#include "platform/file_reader.h"
#include "recovery/recovery_files.h"
#include "recovery/ui/recovery_keeper.h"

namespace toburi::test {

inline QString Q(const char *utf8) {
  return QString::fromUtf8(utf8);
}

inline std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

inline std::string FileBytes(const std::string &path) {
  std::string out;
  ReadWholeFile(path, out);
  return out;
}

inline std::string DumpBytes(const std::string &bytes) {
  ReadDocumentResult read = ReadDocument(bytes);
  if (!read.outcome.ok()) return "unreadable: " + read.outcome.message;
  Forest forest;
  forest.ReplaceRoots(std::move(read.roots), std::move(read.order));
  return DumpForest(forest);
}

// The file of a document with the main title "Doc" and one child "A" whose body is body.
inline std::string SmallDocument(const char *body = "first") {
  Document doc;
  doc.forest().SetTitle(doc.MainTitleItem(), "Doc");
  doc.forest().Append(doc.MainTitleItem(),
                      std::make_unique<Item>("A", Body(std::vector<std::string>{Sj(body)})));
  return DocumentBytes(doc);
}

class Scratch {
 public:
  std::string Path(const char *name) const { return dir_.filePath(Q(name)).toStdString(); }
  std::string state() const { return dir_.path().toStdString() + "/state/toburi/recovery/"; }
  std::string Write(const char *name, const std::string &bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  std::string settings() const { return Path("toburi.ini"); }
  // The keys of the copies in the recovery folder.
  std::vector<std::string> CopyKeys() const {
    std::vector<std::string> keys;
    for (const recovery::FoundRecovery &f : recovery::ListRecoveries(state()))
      if (f.has_copy) keys.push_back(f.key);
    return keys;
  }
  // A copy of doc left by a program that is gone, as if it had been open under document.
  void LeaveCopy(const std::string &key, const std::string &bytes, const std::string &document,
                 int selection = 0) const {
    recovery::MakeRecoveryFolder(state());
    recovery::RecoveryInfo info;
    info.owner = GoneProgram();
    info.document = document;
    info.selection = selection;
    const recovery::RecoveryPaths paths{state(), key};
    std::ofstream(paths.info(), std::ios::binary) << recovery::InfoText(info);
    std::ofstream(paths.copy(), std::ios::binary) << bytes;
  }
  // This host and boot, the id of a process that has ended.
  static recovery::ProcessOwner GoneProgram() {
    recovery::ProcessOwner owner = recovery::CurrentProcess();
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    owner.pid = static_cast<int>(child);
    return owner;
  }

 private:
  QTemporaryDir dir_;
};

// A window on the scratch folder's settings and recovery folder, with copies taken after
// 30 ms without change (300 ms at most).
class Window {
 public:
  Window(const Scratch &scratch, ScriptedPrompter &prompter, std::string argument = {},
         std::string restore_key = {}) {
    TMainForm::Options options;
    options.prompter = &prompter;
    options.settings_path = [path = scratch.settings()] { return path; };
    options.document_argument = std::move(argument);
    options.default_last_folder = scratch.Path("");
    options.safety.folder = scratch.state();
    options.safety.timing = {30, 300, 100};
    options.safety.restore_key = std::move(restore_key);
    options.safety.open_elsewhere = [this](const std::string &key) { elsewhere.push_back(key); };
    form = std::make_unique<TMainForm>(std::move(options));
    form->resize(800, 500);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    QApplication::processEvents();  // the copies left behind are offered
  }

  Document &doc() const { return form->document(); }
  BodyEditor *editor() const { return form->bodyEditor(); }
  RecoveryKeeper *keeper() const { return form->safety().keeper(); }
  std::string Dump() const { return DumpForest(doc().forest()); }
  QString Caption() const { return form->windowTitle(); }
  QString StatusText() const {
    return form->findChild<PanelBar *>(QStringLiteral("stbarTree"))->Text(1);
  }
  // Selects the item, puts the caret at the end of its body and types text there: keys for
  // ASCII, the input method's commits for the rest.
  void TypeInto(Item *item, const QString &text) const {
    form->SelectItem(item);
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(editor(), c.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(editor(), &commit);
      }
    }
  }
  // Types as TypeInto does and waits until the copy taken at the pause after it is on disk.
  bool TypeAndWait(Item *item, const QString &text) const {
    QSignalSpy written(keeper(), &RecoveryKeeper::copyWritten);
    TypeInto(item, text);
    return written.count() > 0 || written.wait(5000);
  }
  // The bytes a save would write now (the editor's text stored into its item).
  std::string SavedBytes() const {
    Document &d = doc();
    const bool modified = d.modified;
    form->StoreEditorIntoItem(d.selection());
    d.modified = modified;
    return DocumentBytes(d);
  }

  std::unique_ptr<TMainForm> form;
  std::vector<std::string> elsewhere;  // keys handed to another window
};

}  // namespace toburi::test

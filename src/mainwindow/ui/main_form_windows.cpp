// The windows around the main window: find and replace, the version window, the export and
// import dialogs, the options and plug-in dialogs, help, and documents dropped on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>

#include "editor/ui/body_editor.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "mainwindow/ui/main_form.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/help_topics.h"
#include "platform/ui/document_drop.h"
#include "platform/ui/help_window.h"
#include "platform/ui/version_window.h"
#include "plugins/ui/plugin_form.h"
#include "plugins/ui/plugin_menus.h"
#include "plugins/ui/plugin_runner.h"
#include "printing/ui/preview_form.h"
#include "printing/ui/preview_host.h"
#include "search/search_histories.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"
#include "settings/settings_file.h"
#include "settings/ui/navigator_fonts.h"
#include "settings/ui/options_dialog.h"

namespace toburi {
namespace {

using C = Command;

// What the find and replace windows reach of the main window.
class MainFindHost : public FindHost {
 public:
  explicit MainFindHost(TMainForm &form) : form_(form) {}

  Document &HostDocument() override { return form_.document(); }
  BodyEditor &HostBodyEditor() override { return *form_.bodyEditor(); }
  void StoreEditorIntoItem() override { form_.StoreEditorIntoItem(form_.document().selection()); }
  void ShowItemInEditor() override { form_.ShowItemInEditor(form_.document().selection()); }
  void SelectItem(Item *item) override { form_.SelectItem(item); }
  void RefreshWindowState() override { form_.RefreshWindowState(); }
  Prompter &HostPrompter() override { return form_.prompter(); }
  // The qualified name reaches the free function; a plain ShowHelp(context) here would find this
  // method itself and recurse without end.
  void ShowHelp(int context) override { toburi::ShowHelp(context); }

 private:
  TMainForm &form_;
};

// What the print preview reaches of the main window.
class MainPreviewHost : public PreviewHost {
 public:
  explicit MainPreviewHost(TMainForm &form) : form_(form) {}

  const Document &PrintedDocument() const override { return form_.document(); }
  void StoreEditorIntoItem() override {
    Item *s = form_.document().selection();
    // The editor is written back only when it holds changes and an ordinary item is selected. With
    // no selection, or with a special folder selected, the document prints as it stands.
    if (form_.bodyEditor()->Modified() && s && !form_.document().IsSpecialFolder(s))
      form_.StoreEditorIntoItem(s);
  }
  int TabWidth() const override { return form_.bodyEditor()->TabWidth(); }
  Prompter &prompter() override { return form_.prompter(); }
  void ShowHelp(int context) override { toburi::ShowHelp(context); }

 private:
  TMainForm &form_;
};

}  // namespace

// Makes whatever is still missing in one go, where MakeCompanionWindowsLater may have made only
// some of the windows. Once all exist, a call costs no more than the null checks.
void TMainForm::EnsureCompanionWindows() {
  while (MakeNextCompanionWindow()) {
  }
}

// A chain of zero timers, one window a turn: with none made yet, six turns make the six windows
// and the seventh gets false and ends the chain. If EnsureCompanionWindows runs in between, the
// next turn finds nothing to make and stops.
void TMainForm::MakeCompanionWindowsLater() {
  // One a turn of the event loop: the window answers between them.
  if (MakeNextCompanionWindow()) QTimer::singleShot(0, this, &TMainForm::MakeCompanionWindowsLater);
}

// The null pointers are the only record of progress, so each call makes the first window still
// missing and returns true, and false means that all exist.
bool TMainForm::MakeNextCompanionWindow() {
  // In the order the program makes them: the print preview, the find window, the version
  // window, the text export options and the import target dialog. Each lasts for the run.
  if (!preview_form_) {
    // The host comes first because the form's constructor is handed a reference to it.
    preview_host_ = std::make_unique<MainPreviewHost>(*this);
    preview_form_ = new TPreviewForm(*preview_host_, this);
  } else if (!find_form_) {
    find_host_ = std::make_unique<MainFindHost>(*this);
    find_form_ = new TFindForm(*find_host_, search_, this);
  } else if (!replace_form_) {
    // Shares the find window's host, which the find_form_ branch has made by now. Moving this
    // branch ahead of that one would dereference a null find_host_.
    replace_form_ = new TReplaceForm(*find_host_, search_, this);
  } else if (!version_window_) {
    version_window_ = new VersionWindow(this);
  } else if (!export_dialog_) {
    export_dialog_ = new TdlgExportToText(this, &ShowHelp);
  } else if (!import_dialog_) {
    import_dialog_ = new TdlgImport(this, &ShowHelp);
  } else {
    return false;
  }
  return true;
}

void TMainForm::ConnectCompanionCommands() {
  const CommandActions &a = actions_;
  a.On(C::kPrint, [this] {
    // The command can be chosen before the timer chain has reached its window, and preview_form_
    // is used directly on the next line.
    EnsureCompanionWindows();
    preview_form_->ShowModal();
  });
  a.On(C::kFind, [this] { findForm()->ShowWindow(); });
  a.On(C::kFindNext, [this] { findForm()->FindNext(); });
  a.On(C::kFindPrevious, [this] { findForm()->FindPrevious(); });
  a.On(C::kReplace, [this] { replaceForm()->ShowWindow(); });
  a.On(C::kReplaceNext, [this] {
    // Makes no window: until the replace window exists and reports that it can replace, the
    // command does nothing.
    if (replace_form_ && replace_form_->CanReplaceNext()) replace_form_->ReplaceNext();
  });
  a.On(C::kVersion, [this] {
    EnsureCompanionWindows();
    version_window_->exec();
  });
  a.On(C::kHelpTopics, [] { ShowHelp(kHelpContents); });
  a.On(C::kOptions, [this] { ShowOptions(); });
  a.On(C::kPluginSettings, [this] {
    if (ShowPluginSettings(this, *prompter_, options_.settings_path())) RebuildPluginMenus();
  });
  connect(this, &TMainForm::documentReplaced, this, [this] { search_.results.Clear(); });
  // The windows last for the run, so they are hidden, not destroyed, when a document closes.
  // Either may not have been made yet, hence the checks.
  connect(this, &TMainForm::documentClosing, this, [this] {
    if (find_form_) find_form_->hide();
    if (replace_form_) replace_form_->hide();
  });
}

// The dialog is given the fonts and the background as the live widgets have them now, along with
// the settings path. The main window takes up the settings again only when the dialog returns
// true.
void TMainForm::ShowOptions() {
  settings::OptionsMainWindow current;
  current.body_editor = Editor1;
  current.tree_font = settings::CurrentTreeFont(*TreeView1);
  current.node_editor_font = settings::CurrentNodeEditorFont(*Editor2);
  current.node_editor_background = settings::CurrentNodeEditorBackground(*Editor2);
  current.html_extension = html_extension_;
  if (settings::RunOptionsDialog(this, options_.settings_path(), current, *prompter_, &ShowHelp))
    ApplySettings();
}

void TMainForm::RebuildPluginMenus() {
  settings::SettingsFile file = OpenSettings();
  auto run = [this](int slot) { RunPluginSlot(slot); };
  // Both menus get the same settings and the same callback, so a slot runs alike from the File
  // menu and from the toolbar button. The toburi:: prefix is needed because this method hides the
  // free function of the same name.
  toburi::RebuildPluginMenus(menus_.plugins, file, run);
  toburi::RebuildPluginMenus(menus_.plugin_button, file, run);
}

// plugin_launcher_ is dereferenced, so a launcher must have been set before a slot runs. The last
// folder is stored only after RunPlugin has returned.
void TMainForm::RunPluginSlot(int slot) {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  RunPlugin(session, slot, *plugin_launcher_, options_.settings_path());
  SetLastFolder(last_folder);
}

void TMainForm::SetPluginLauncher(std::unique_ptr<PluginLauncher> launcher) {
  // The window takes over ownership, and a launcher set earlier is let go.
  plugin_launcher_ = std::move(launcher);
}

// --- Documents dropped from a file manager ------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent *event) {
  // A drag without a usable document is left unaccepted here, so Qt offers the window no drop for
  // it.
  if (DroppedDocument(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent *event) {
  if (DroppedDocument(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event) {
  std::optional<QString> path = DroppedDocument(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // After the file manager's drag has ended: the close question, then the file, as Open does.
  QTimer::singleShot(0, this, [this, file = *path] {
    // The lambda holds its own copy of the path, since the event and its mime data are gone by
    // this turn. When QueryCloseDocument returns false, the file is not opened and the current
    // document stays.
    if (QueryCloseDocument()) OpenDocumentByPath(QFile::encodeName(file).toStdString());
  });
}

}  // namespace toburi

// The export and import commands: text, tree index, HTML, hierarchical text import.
#include <QDir>
#include <QFile>

#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "exchange/text_import.h"
#include "exchange/ui/export_commands.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/title_field.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"

namespace toburi {
namespace {

using settings::Key;

// Names the pair of settings keys that remember one kind of export's encoding and line end.
struct FormKeys {
  Key encoding, line_end;
};

// HTML has its own pair of keys. The text export and the tree index both pass false, so a form
// chosen in one becomes the starting form of the other.
FormKeys ExportFormKeys(bool html) {
  return html ? FormKeys{Key::kHtmlEncoding, Key::kHtmlLineEnd}
              : FormKeys{Key::kTextExportEncoding, Key::kTextExportLineEnd};
}

}  // namespace

// Starts from a default TextForm and replaces each half on its own, so an unreadable encoding does
// not throw away a good line end.
TextForm TMainForm::LastExportForm(bool html) const {
  const FormKeys keys = ExportFormKeys(html);
  const settings::SettingsFile file = OpenSettings();
  TextForm form;
  // A value the program does not know leaves the default.
  form.encoding = EncodingNamed(settings::ReadText(file, keys.encoding)).value_or(form.encoding);
  form.line_end = LineEndNamed(settings::ReadText(file, keys.line_end)).value_or(form.line_end);
  return form;
}

// Writes both keys when either half changed, and does not open the settings file at all when the
// export ended with the form it started with.
void TMainForm::KeepExportForm(bool html, const TextForm &before, const TextForm &after) const {
  if (before == after) return;
  const FormKeys keys = ExportFormKeys(html);
  settings::SettingsFile file = OpenSettings();
  // A file that takes no writes keeps the old choice; the exit reports the file.
  settings::WriteText(file, keys.encoding, EncodingName(after.encoding));
  settings::WriteText(file, keys.line_end, LineEndName(after.line_end));
}

// The session holds the address of last_folder, not a copy. The caller's QString must outlive the
// session, and after the export it is what goes to SetLastFolder.
ExportSession TMainForm::MakeExportSession(QString &last_folder) {
  last_folder = LastFolder();
  ExportSession session{doc_, *prompter_, proposals_, this, &last_folder, {}};
  session.store_editor = [this] { StorePendingEditorText(); };
  return session;
}

// Ends whatever is being typed in the title field, the tree's in-place edit and the body editor,
// so that the text counts as entered before a command reads the document.
void TMainForm::CommitPendingInput() {
  eTitle->CommitComposition();
  TreeView1->CommitTitleEdit();
  Editor1->CommitComposition();
}

// The commit comes first, so that the Modified() test below also sees text that was still being
// composed. An unmodified editor is skipped because StoreEditorIntoItem marks the document
// modified whether or not the body differs. Special folders never take the editor's text.
void TMainForm::StorePendingEditorText() {
  CommitPendingInput();
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
}

void TMainForm::RunTextExport() {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  const TextForm before = LastExportForm(false);
  TextForm form = before;
  // The qualifier is needed: inside this member the plain name would find TMainForm::RunTextExport
  // and not the free function. The call gets form to change, while before stays as read for the
  // comparison in KeepExportForm.
  toburi::RunTextExport(session, *exportDialog(), &form);
  SetLastFolder(last_folder);
  KeepExportForm(false, before, form);
}

// Exports without the dialog being run: the caller gives mode, titles and numbers, the dialog's
// current choice gives the rest. No form is passed along, so the remembered encoding and line end
// are not rewritten here.
void TMainForm::ExportText(TextExportMode mode, bool titles, bool numbers,
                           std::optional<std::string> path) {
  // The width and the indentation are the options dialog's, whoever asks.
  TextExportOptions options = exportDialog()->Choice().options;
  options.mode = mode;
  options.titles = titles;
  options.numbers = numbers;
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  ExportTextFile(session, options, path);
  SetLastFolder(last_folder);
}

void TMainForm::WriteTreeIndex() {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  const TextForm before = LastExportForm(false);
  TextForm form = before;
  WriteTreeIndexFile(session, &form);
  SetLastFolder(last_folder);
  KeepExportForm(false, before, form);
}

void TMainForm::ExportHtml() {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  const TextForm before = LastExportForm(true);
  TextForm form = before;
  ExportHtmlFiles(session, html_extension_, &form);
  SetLastFolder(last_folder);
  KeepExportForm(true, before, form);
}

// The pending text is stored before the dialog opens. ImportTo stores again, which does nothing
// unless the editor was modified in the meantime.
void TMainForm::RunImport() {
  StorePendingEditorText();
  std::optional<ImportTarget> target = importDialog()->Run(ImportAfterAvailable(doc_.selection()));
  if (target) ImportTo(*target);
}

void TMainForm::ImportTo(ImportTarget target) {
  StorePendingEditorText();
  Item *s = doc_.selection();
  // This test stands before loading is set, so leaving here cannot strand the flag at true. An
  // import after an item needs a selected item that is not a root.
  if (target == ImportTarget::kAfterItem && (!s || s->IsRoot())) return;
  doc_.loading = true;
  ImportResult result;
  QString last_folder = LastFolder();
  std::optional<QString> chosen = AskImportPath(*prompter_, this, &last_folder, &import_encoding_);
  bool go_on = chosen.has_value();
  if (go_on) SetLastFolder(last_folder);
  // A new document is begun only once a file has been chosen, so cancelling the path question
  // keeps the open one. If NewDocument returns false the import is skipped, but the refresh at the
  // end still runs.
  if (go_on && target == ImportTarget::kNewDocument) go_on = NewDocument();
  if (go_on) {
    const WaitCursor wait;
    // Under or after an item, one step; a new document starts with no history.
    std::optional<HistoryStep> step;
    // The step is optional because it must live to the end of this block, covering the import and
    // the selection that follows, yet must not exist for a new document.
    if (target != ImportTarget::kNewDocument) step.emplace(doc_, step_name::kImport);
    // s was read before NewDocument ran, so for that target the item is asked for afresh.
    Item *into = target == ImportTarget::kNewDocument ? doc_.MainTitleItem() : s;
    std::string path = QFile::encodeName(*chosen).toStdString();
    result = ImportText(
        doc_, path, into, target == ImportTarget::kUnderItem,
        [this] { prompter_->Inform(this, QString::fromUtf8(import_text::kLooseLines)); },
        import_encoding_);
    if (!result.ok) prompter_->Error(this, QString::fromStdString(result.message));
    if (result.first) {
      TreeView1->ExpandSubtree(TreeView1->IndexOf(result.first));
      SelectItem(result.first);
    }
    if (target == ImportTarget::kNewDocument) doc_.history().Clear();
  }
  doc_.loading = false;
  // An import that failed or was cancelled leaves the modified flag as it was.
  if (result.added) doc_.modified = true;
  // Reloads the editor from the item, dropping the editor's own text. That loses nothing, because
  // the pending text was stored at the top.
  ShowItemInEditor(doc_.selection());
  UpdateTreeReadOnly(doc_.selection());
  RefreshWindowState();
  // Told over the imported items, shown as they now stand.
  if (result.replaced > 0)
    prompter_->Inform(this, QString::fromStdString(UnencodableCharactersMessage(result.replaced)));
}

}  // namespace toburi

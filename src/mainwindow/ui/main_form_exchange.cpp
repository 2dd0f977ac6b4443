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

namespace toburi {

ExportSession TMainForm::MakeExportSession(QString &last_folder) {
  last_folder = LastFolder();
  ExportSession session{doc_, *prompter_, proposals_, this, &last_folder, {}};
  session.store_editor = [this] { StorePendingEditorText(); };
  return session;
}

void TMainForm::CommitPendingInput() {
  eTitle->CommitComposition();
  TreeView1->CommitTitleEdit();
  Editor1->CommitComposition();
}

void TMainForm::StorePendingEditorText() {
  CommitPendingInput();
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
}

void TMainForm::RunTextExport() {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  toburi::RunTextExport(session, *exportDialog());
  SetLastFolder(last_folder);
}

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
  WriteTreeIndexFile(session);
  SetLastFolder(last_folder);
}

void TMainForm::ExportHtml() {
  QString last_folder;
  ExportSession session = MakeExportSession(last_folder);
  ExportHtmlFiles(session, html_extension_);
  SetLastFolder(last_folder);
}

void TMainForm::RunImport() {
  StorePendingEditorText();
  std::optional<ImportTarget> target = importDialog()->Run(ImportAfterAvailable(doc_.selection()));
  if (target) ImportTo(*target);
}

void TMainForm::ImportTo(ImportTarget target) {
  StorePendingEditorText();
  Item *s = doc_.selection();
  if (target == ImportTarget::kAfterItem && (!s || s->IsRoot())) return;
  doc_.loading = true;
  ImportResult result;
  QString last_folder = LastFolder();
  std::optional<QString> chosen = AskImportPath(*prompter_, this, &last_folder);
  bool go_on = chosen.has_value();
  if (go_on) SetLastFolder(last_folder);
  if (go_on && target == ImportTarget::kNewDocument) go_on = NewDocument();
  if (go_on) {
    const WaitCursor wait;
    Item *into = target == ImportTarget::kNewDocument ? doc_.MainTitleItem() : s;
    std::string path = QFile::encodeName(*chosen).toStdString();
    result = ImportText(doc_, path, into, target == ImportTarget::kUnderItem, [this] {
      prompter_->Inform(this, QString::fromUtf8(import_text::kLooseLines));
    });
    if (!result.ok) prompter_->Error(this, QString::fromUtf8(import_text::kFailed));
    if (result.first) {
      TreeView1->ExpandSubtree(TreeView1->IndexOf(result.first));
      SelectItem(result.first);
    }
  }
  doc_.loading = false;
  if (result.added) doc_.modified = true;
  ShowItemInEditor(doc_.selection());
  UpdateTreeReadOnly(doc_.selection());
  RefreshWindowState();
}

}  // namespace toburi

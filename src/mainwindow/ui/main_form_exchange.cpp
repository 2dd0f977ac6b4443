// The export and import commands: text, tree index, HTML, hierarchical text import.
#include <QFile>
#include <QFileInfo>

#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "exchange/html_export.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "exchange/tree_index.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/navigator_tree.h"
#include "platform/cp932_codec.h"
#include "platform/ui/prompter.h"

namespace toburi {
namespace {

// Help topics of the export and import dialogs.
constexpr int kTextExportHelp = 48;
constexpr int kHtmlExportHelp = 49;
constexpr int kImportHelp = 45;

QString PathText(const std::string &path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathBytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

QString Utf8(const char *text) {
  return QString::fromUtf8(text);
}

std::string MainTitleUtf8(const Document &doc) {
  return cp932::DecodeToUtf8(doc.MainTitleItem()->title());
}

Prompter::FileRequest TextExportRequest(const QString &directory, const std::string &proposal) {
  Prompter::FileRequest request;
  request.title = Utf8("テキストファイルに出力");
  request.filters = {Utf8("テキストファイル(*.txt) (*.txt)"), Utf8("すべてのファイル (*)")};
  request.default_suffix = QStringLiteral("txt");
  request.directory = directory;
  request.proposed_name = PathText(proposal);
  request.help_context = kTextExportHelp;
  return request;
}

}  // namespace

void TMainForm::StoreBeforeExport() {
  Item *s = doc_.selection();
  if (s && !doc_.IsSpecialFolder(s) && doc_.modified) StoreEditorIntoItem(s);
}

void TMainForm::RunTextExport() {
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
  // Until the options dialog is there, the export runs with its initial choices: plain text
  // with titles, numbers and bodies.
  const TextExportOptions choices;
  ExportText(choices.mode, choices.titles, choices.numbers);
}

void TMainForm::ExportText(TextExportMode mode, bool titles, bool numbers,
                           std::optional<std::string> path) {
  StoreBeforeExport();
  if (text_export_proposal_.empty()) text_export_proposal_ = MainTitleUtf8(doc_);
  if (!path) {
    std::optional<QString> chosen =
        prompter_->SaveFileName(this, TextExportRequest(LastFolder(), text_export_proposal_));
    if (!chosen) return;
    MoveLastFolderTo(*chosen);
    path = PathBytes(*chosen);
    text_export_proposal_ = *path;
  }
  TextExportOptions options;
  options.mode = mode;
  options.titles = titles;
  options.numbers = numbers;
  FileOutcome outcome = toburi::ExportText(doc_, options, *path);
  if (!outcome.ok()) prompter_->Error(this, QString::fromUtf8(outcome.message));
}

void TMainForm::WriteTreeIndex() {
  const std::string remembered = text_export_proposal_;
  std::string proposal = TreeIndexProposal(remembered, MainTitleUtf8(doc_));
  std::optional<QString> chosen =
      prompter_->SaveFileName(this, TextExportRequest(LastFolder(), proposal));
  if (chosen) {
    MoveLastFolderTo(*chosen);
    FileOutcome outcome = toburi::WriteTreeIndex(doc_.forest(), PathBytes(*chosen));
    if (!outcome.ok()) prompter_->Error(this, QString::fromUtf8(outcome.message));
  }
  text_export_proposal_ = remembered;
}

void TMainForm::ExportHtml() {
  StoreBeforeExport();
  if (html_export_proposal_.empty()) html_export_proposal_ = MainTitleUtf8(doc_);
  Prompter::FileRequest request;
  request.title = Utf8("HTML形式で出力（indexのファイル名を指定して下さい）");
  request.filters = {Utf8("HTMLファイル(*.html,*.htm) (*.html *.htm)")};
  request.default_suffix = QStringLiteral("html");
  request.directory = LastFolder();
  request.proposed_name = PathText(html_export_proposal_);
  request.help_context = kHtmlExportHelp;
  std::optional<QString> chosen = prompter_->SaveFileName(this, request);
  if (!chosen) return;
  MoveLastFolderTo(*chosen);
  HtmlExportResult result = toburi::ExportHtml(doc_, PathBytes(*chosen), html_extension_);
  if (!result.index_path.empty()) html_export_proposal_ = result.index_path;
  if (!result.outcome.ok()) prompter_->Error(this, QString::fromUtf8(result.outcome.message));
}

void TMainForm::RunImport() {
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
  // Until the import dialog is there, the import makes a new document, its initial choice.
  ImportTo(ImportTarget::kNewDocument);
}

void TMainForm::ImportTo(ImportTarget target) {
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
  if (target == ImportTarget::kAfter && (!s || s->IsRoot())) return;
  doc_.loading = true;
  ImportResult result;
  result.ok = true;
  Prompter::FileRequest request;
  request.title = Utf8("インポート");
  request.filters = {Utf8("すべてのファイル (*)")};
  request.directory = LastFolder();
  request.accept_any_name = true;
  request.confirm_overwrite = false;
  request.help_context = kImportHelp;
  std::optional<QString> chosen = prompter_->OpenFileName(this, request);
  bool go_on = chosen.has_value();
  if (go_on) MoveLastFolderTo(*chosen);
  if (go_on && target == ImportTarget::kNewDocument) go_on = NewDocument();
  if (go_on) {
    Item *into = target == ImportTarget::kNewDocument ? doc_.MainTitleItem() : s;
    result = ImportText(doc_, PathBytes(*chosen), into, target == ImportTarget::kUnder, [this] {
      prompter_->Inform(this, QString::fromUtf8(import_text::kLooseLines));
    });
    if (!result.ok) prompter_->Error(this, QString::fromUtf8(import_text::kFailed));
    if (result.first) {
      TreeView1->expandRecursively(model_->IndexOf(result.first));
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

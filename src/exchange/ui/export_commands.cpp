// Export commands and the file dialogs of export and import.
#include "exchange/ui/export_commands.h"

#include <QFileInfo>

#include "exchange/html_export.h"
#include "exchange/tree_index.h"
#include "exchange/ui/text_export_dialog.h"
#include "platform/help_topics.h"
#include "platform/path_rules.h"
#include "platform/ui/wait_cursor.h"

namespace toburi {

namespace {

QString FromUtf8(const std::string &text) {
  return QString::fromStdString(text);
}

// Shows a file dialog starting in the last folder; an accepted one moves the last folder.
std::optional<std::string> AskPath(ExportSession &session, Prompter::FileRequest request) {
  // request is this function's own copy, so the folder set here does not reach the caller. The
  // pointers inside its choices are copied as they are and still lead to the caller's row objects,
  // which is how the picks get back.
  if (session.last_folder) request.directory = *session.last_folder;
  std::optional<QString> chosen = session.prompter.SaveFileName(session.parent, request);
  // A dismissed dialog and an empty name both count as a cancel, and return before the last folder
  // is moved.
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  if (session.last_folder) *session.last_folder = QFileInfo(*chosen).absolutePath();
  return chosen->toStdString();
}

// The editor's pending text goes into the selected item before anything is written.
void StorePendingText(ExportSession &session) {
  const Item *selected = session.doc.selection();
  // All conditions must hold: a callback is set, an item is selected, it is not a special folder,
  // and the document is marked modified. Otherwise the items are exported as they stand.
  // RunTextExport calls the callback without these tests.
  if (session.store_editor && selected && !session.doc.IsSpecialFolder(selected) &&
      session.doc.modified)
    session.store_editor();
}

// An export never replaces the open document's own file.
bool RefusedAsDocument(ExportSession &session, const std::string &target) {
  if (!path::SameFile(target, session.doc.file_name)) return false;
  session.prompter.Error(session.parent, QString::fromUtf8(kOutputIsDocumentMessage));
  return true;
}

// A failure is shown; a UTF-8 file written with U+FFFD in place of some bytes says how many.
bool Reported(ExportSession &session, const FileOutcome &outcome, std::size_t replaced = 0) {
  if (outcome.ok()) {
    // The count matters only for a file that was written. It is told as information and the export
    // still counts as a success, so callers go on to return the path.
    if (replaced > 0)
      session.prompter.Inform(session.parent, FromUtf8(UndecodableBytesMessage(replaced)));
    return true;
  }
  session.prompter.Error(session.parent, FromUtf8(outcome.message));
  return false;
}

// The save dialog of a file written in form (when given), which it offers; the form picked is
// kept once the dialog is accepted.
std::optional<std::string> AskOutputPath(ExportSession &session, Prompter::FileRequest request,
                                         TextForm *form) {
  // Declared outside the if because the request holds pointers to the two integers inside this
  // object, so it must live until the dialog has closed. It is built in place since FormChoices
  // cannot be copied; a copy would leave the request pointing at the old integers.
  std::optional<FormChoices> rows;
  if (form) rows.emplace(request, *form);
  std::optional<std::string> path = AskPath(session, request);
  // A cancel leaves the caller's form untouched, even if the rows were changed in the dialog
  // before it was dismissed.
  if (path && form) *form = rows->form();
  return path;
}

}  // namespace

// Each member is the position of a label in its row, so these numbers and the label order below
// must change together, along with form(). UTF-8 with CR LF, for example, starts as encoding_ 1
// and line_end_ 0.
FormChoices::FormChoices(Prompter::FileRequest &request, TextForm form)
    : encoding_(form.encoding == TextEncoding::kUtf8 ? 1 : 0),
      line_end_(form.line_end == LineEnd::kLf ? 1 : 0) {
  request.choices.push_back({QStringLiteral("文字コード:"),
                             {QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8")},
                             &encoding_});
  request.choices.push_back(
      {QStringLiteral("改行:"), {QStringLiteral("CR+LF"), QStringLiteral("LF")}, &line_end_});
}

TextForm FormChoices::form() const {
  // Position 1 selects the second label; every other value falls back to Shift_JIS or CR LF.
  return {encoding_ == 1 ? TextEncoding::kUtf8 : TextEncoding::kShiftJis,
          line_end_ == 1 ? LineEnd::kLf : LineEnd::kCrLf};
}

// The enum value itself is used as the row position, and encoding() casts it back, so the labels
// must stand in the order of the ImportEncoding values. A new encoding needs its label at the
// matching place.
ImportEncodingChoice::ImportEncodingChoice(Prompter::FileRequest &request, ImportEncoding encoding)
    : index_(static_cast<int>(encoding)) {
  request.choices.push_back(
      {QStringLiteral("文字コード:"),
       {QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8")},
       &index_});
}

Prompter::FileRequest TextExportFileRequest(const std::string &proposal) {
  Prompter::FileRequest request;
  request.title = QStringLiteral("テキストファイルに出力");
  request.filters = {QStringLiteral("テキストファイル(*.txt)"),
                     QStringLiteral("すべてのファイル (*)")};
  request.default_suffix = QStringLiteral("txt");
  request.proposed_name = FromUtf8(proposal);
  request.confirm_overwrite = true;
  request.help_context = kHelpTextExport;
  return request;
}

Prompter::FileRequest HtmlExportFileRequest(const std::string &proposal) {
  Prompter::FileRequest request;
  request.title = QStringLiteral("HTML形式で出力（indexのファイル名を指定して下さい）");
  request.filters = {QStringLiteral("HTMLファイル(*.html *.htm)")};
  request.default_suffix = QStringLiteral("html");
  request.proposed_name = FromUtf8(proposal);
  request.confirm_overwrite = true;
  request.help_context = kHelpHtmlExport;
  return request;
}

Prompter::FileRequest ImportFileRequest() {
  Prompter::FileRequest request;
  request.title = QStringLiteral("インポート");
  request.filters = {QStringLiteral("すべてのファイル (*)")};
  request.accept_any_name = true;
  request.help_context = kHelpOpenDocument;
  return request;
}

std::optional<std::string> ExportTextFile(ExportSession &session, const TextExportOptions &options,
                                          const std::optional<std::string> &path, TextForm *form) {
  StorePendingText(session);
  ProposeMainTitleWhenEmpty(session.proposals.text, session.doc);
  std::optional<std::string> target = path;
  if (!target) {
    target = AskOutputPath(session, TextExportFileRequest(session.proposals.text), form);
    if (!target) return std::nullopt;
    // Kept before the refusal test and the write, so a name that was refused or failed to write is
    // still proposed next time. A path handed in by the caller skips this block and leaves the
    // proposal alone.
    session.proposals.text = *target;
  }
  if (RefusedAsDocument(session, *target)) return std::nullopt;
  // Created after the save dialog and the refusal test, so the wait cursor does not cover them; it
  // lasts until the function returns.
  const WaitCursor wait;
  std::size_t replaced = 0;
  FileOutcome outcome =
      ExportText(session.doc, options, *target, form ? *form : TextForm{}, &replaced);
  if (!Reported(session, outcome, replaced)) return std::nullopt;
  return target;
}

std::optional<std::string> WriteTreeIndexFile(ExportSession &session, TextForm *form) {
  // This has to be a named object: an unnamed temporary would be destroyed at the end of the
  // statement, and the dialog below would offer the plain text proposal instead of the index one.
  // Every return path ends its scope.
  ScopedProposal index(session.proposals.text,
                       TreeIndexProposalFor(session.proposals, session.doc));
  std::optional<std::string> target =
      AskOutputPath(session, TextExportFileRequest(session.proposals.text), form);
  if (!target || RefusedAsDocument(session, *target)) return std::nullopt;
  const WaitCursor wait;
  std::size_t replaced = 0;
  FileOutcome outcome = WriteTreeIndex(session.doc, *target, form ? *form : TextForm{}, &replaced);
  if (!Reported(session, outcome, replaced)) return std::nullopt;
  return target;
}

std::optional<std::string> ExportHtmlFiles(ExportSession &session, std::string_view extension,
                                           TextForm *form) {
  StorePendingText(session);
  ProposeMainTitleWhenEmpty(session.proposals.html, session.doc);
  std::optional<std::string> chosen =
      AskOutputPath(session, HtmlExportFileRequest(session.proposals.html), form);
  if (!chosen) return std::nullopt;
  // The index name derived from the chosen name and the extension is what gets kept, compared with
  // the document and returned. ExportHtml is still given the chosen name itself.
  const std::string index = HtmlFileNames(*chosen, extension).index;
  session.proposals.html = index;
  if (RefusedAsDocument(session, index)) return std::nullopt;
  const WaitCursor wait;
  HtmlExportResult result = ExportHtml(session.doc, *chosen, extension, form ? *form : TextForm{});
  if (!Reported(session, result.outcome, result.replaced)) return std::nullopt;
  return index;
}

std::optional<std::string> RunTextExport(ExportSession &session, TdlgExportToText &dialog,
                                         TextForm *form) {
  // Runs before the options dialog, so the editor's text is stored even if that dialog is then
  // cancelled. It also serves the tree index branch, since WriteTreeIndexFile does not store the
  // editor itself; ExportTextFile makes its own conditional store as well.
  if (session.store_editor) session.store_editor();
  std::optional<TextExportChoice> choice = dialog.Run();
  if (!choice) return std::nullopt;
  if (choice->tree_index) return WriteTreeIndexFile(session, form);
  // Passing no path makes ExportTextFile ask for one.
  return ExportTextFile(session, choice->options, std::nullopt, form);
}

std::optional<QString> AskImportPath(Prompter &prompter, QWidget *parent, QString *last_folder,
                                     ImportEncoding *encoding) {
  Prompter::FileRequest request = ImportFileRequest();
  if (last_folder) request.directory = *last_folder;
  // Must outlive the dialog call, as the request keeps a pointer to the index inside it.
  std::optional<ImportEncodingChoice> row;
  if (encoding) row.emplace(request, *encoding);
  std::optional<QString> chosen = prompter.OpenFileName(parent, request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  // The folder and the encoding are written back only here, past the cancel test, so a dismissed
  // dialog changes neither.
  if (last_folder) *last_folder = QFileInfo(*chosen).absolutePath();
  if (encoding) *encoding = row->encoding();
  return chosen;
}

}  // namespace toburi

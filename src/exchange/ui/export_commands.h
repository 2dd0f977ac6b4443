// The export commands as the main window runs them, and the file dialogs of export and
// import: titles, filters, help topics and proposed names.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "exchange/export_proposals.h"
#include "exchange/import_encoding.h"
#include "exchange/text_export.h"
#include "exchange/text_form.h"
#include "platform/ui/prompter.h"

class QWidget;

namespace toburi {

class TdlgExportToText;

// The refusal of an output that is the open document's own file.
inline constexpr char kOutputIsDocumentMessage[] = "出力先が文書ファイルと同じです";

// What an export needs from the main window.
struct ExportSession {
  Document &doc;
  Prompter &prompter;
  ExportProposals &proposals;               // the window's, kept for the run
  QWidget *parent = nullptr;                // the dialogs' parent; not owned
  QString *last_folder = nullptr;           // where file dialogs start; an accepted dialog moves
                                            // it there (not owned; may be null)
  std::function<void()> store_editor = {};  // StoreEditorIntoItem(selected item)
};

// The save dialog of the text export (also the tree index's and the plug-ins'), the HTML
// export's, and the import's open dialog, which takes a name that does not exist.
Prompter::FileRequest TextExportFileRequest(const std::string &proposal);
Prompter::FileRequest HtmlExportFileRequest(const std::string &proposal);
Prompter::FileRequest ImportFileRequest();

// The rows of choices the save dialogs of the exports offer for the form of the file:
// "文字コード:" Shift_JIS / UTF-8 and "改行:" CR+LF / LF.
class FormChoices {
 public:
  // Adds the rows to request, showing form; the request refers to this object.
  FormChoices(Prompter::FileRequest &request, TextForm form);
  FormChoices(const FormChoices &) = delete;
  FormChoices &operator=(const FormChoices &) = delete;
  // The form chosen, once the dialog was accepted.
  TextForm form() const;

 private:
  int encoding_ = 0;
  int line_end_ = 0;
};

// The row of the import's open dialog: "文字コード:" 自動判別 / Shift_JIS / UTF-8.
class ImportEncodingChoice {
 public:
  ImportEncodingChoice(Prompter::FileRequest &request, ImportEncoding encoding);
  ImportEncodingChoice(const ImportEncodingChoice &) = delete;
  ImportEncodingChoice &operator=(const ImportEncodingChoice &) = delete;
  ImportEncoding encoding() const { return static_cast<ImportEncoding>(index_); }

 private:
  int index_ = 0;
};

// In the functions below, form (when given) is what the save dialog offers, and is set to
// what the user picks there; without it the file is Shift_JIS with CR LF and the dialog offers
// no choice (the plug-ins' work file). Bytes that a UTF-8 file got as U+FFFD are told in a
// message once the file is written.

// ExportText: stores the editor when the rules ask, proposes the main title when there is no
// proposal, asks for the path unless one is given (the proposal then holds the name chosen),
// refuses the open document's own file, and writes. The path written; nothing when cancelled or
// failed (the failure was shown).
std::optional<std::string> ExportTextFile(ExportSession &session, const TextExportOptions &options,
                                          const std::optional<std::string> &path = std::nullopt,
                                          TextForm *form = nullptr);

// WriteTreeIndex: the text export's save dialog proposing "INDEX" after its name; its own
// proposal is back as it was afterwards, whatever happened.
std::optional<std::string> WriteTreeIndexFile(ExportSession &session, TextForm *form = nullptr);

// ExportHtml with the window's HtmlExtension: the index path written, and the next proposal.
std::optional<std::string> ExportHtmlFiles(ExportSession &session, std::string_view extension,
                                           TextForm *form = nullptr);

// RunTextExport: the options dialog, then the text export or, with bodies off, the tree index.
std::optional<std::string> RunTextExport(ExportSession &session, TdlgExportToText &dialog,
                                         TextForm *form = nullptr);

// The import's open dialog; the path chosen, which need not exist. encoding, when given, is
// offered in the dialog and set to the one picked.
std::optional<QString> AskImportPath(Prompter &prompter, QWidget *parent, QString *last_folder,
                                     ImportEncoding *encoding = nullptr);

}  // namespace toburi

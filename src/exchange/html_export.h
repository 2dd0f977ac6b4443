// The HTML export of the main document: an index page of nested lists and one page for every
// item whose body holds text.
#pragma once

#include <string>
#include <string_view>

#include "document/document.h"
#include "document/document_file.h"
#include "exchange/text_form.h"

namespace toburi {

inline constexpr char kDefaultHtmlExtension[] = ".html";

// Where the files of one export go. File names are the platform's (UTF-8).
struct HtmlFileNames {
  HtmlFileNames(std::string_view chosen, std::string_view extension);
  // Page n, counted from 0: the base with n before the extension.
  std::string PagePath(int n) const { return base + std::to_string(n) + extension; }

  std::string extension;
  std::string index;  // the chosen name with its extension replaced
  std::string base;   // the index path without its extension
};

// The index's name without folder and extension, as a link in the CP932 text of a page:
// characters CP932 holds are written in CP932, any other character (or a byte that is not
// UTF-8) and the characters that would end or divert the link ('"', '#', '%', '?', control
// bytes) are percent-encoded from their UTF-8 bytes, so the browser finds the page either way.
// For a UTF-8 page, so are the characters whose CP932 reads back as another character.
std::string HtmlLinkBase(std::string_view base_path,
                         TextEncoding encoding = TextEncoding::kShiftJis);

// A body counts as empty when it holds only bytes 0x00 to 0x20.
bool HtmlBodyIsEmpty(const Body &body);

struct HtmlExportResult {
  FileOutcome outcome;
  std::string index_path;  // the dialog's next proposal
  int pages = 0;
  std::size_t replaced = 0;  // bytes that UTF-8 pages got as U+FFFD
};

// Writes the index at the chosen name (extension replaced by extension, ".html" or ".htm") and
// the pages beside it in form, replacing files of those names; a UTF-8 page says so in its
// head. Refused before anything is written when the chosen name is empty or names a folder,
// device or FIFO (the pages would be made beside it), and when the index or a page would be
// the document's own file (doc.file_name) or is refused by the write layer (write-protected,
// not a file, in a write-protected folder): the folder then stays as it was. A failure while
// writing (a full disk) stops the export; the pages finished before it stay, the index and
// the later pages keep their earlier files.
HtmlExportResult ExportHtml(const Document &doc, const std::string &chosen,
                            std::string_view extension = kDefaultHtmlExtension, TextForm form = {});

}  // namespace toburi

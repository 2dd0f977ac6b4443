// The HTML export files.
#include "exchange/html_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

#include "exchange/export_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_writer.h"
#include "platform/io_error.h"
#include "platform/path_rules.h"
#include "platform/utf8.h"

namespace toburi {
namespace {

void AppendPercent(std::string &out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  // The bytes are taken as unsigned: a negative char would index outside kHex. 0xE3 becomes "%E3".
  for (unsigned char b : bytes) {
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

// These characters would end the quoted HREF, begin a fragment, a query or an escape, or are
// control characters.
bool DivertsLink(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || cp == '"' || cp == '#' || cp == '%' || cp == '?';
}

// A character of a file name is written as it is in a page when the browser, reading the
// page, gets that very character back; other characters are percent-encoded. A Shift_JIS page
// holds the name's CP932; a UTF-8 page the CP932 decoded again, which must be the character
// named (〜 U+301C is stored as CP932's ～ and would come back as U+FF5E).
bool ComesBackInPage(std::string_view utf8, std::string_view cp932, TextEncoding encoding) {
  if (encoding == TextEncoding::kShiftJis) return true;
  std::string again;
  return cp932::AppendFileUtf8(again, cp932) == 0 && again == utf8;
}

// The fixed head of the index and of every page.
void WriteHead(ExportFile &file, std::string_view page_title, TextEncoding encoding) {
  file.WriteLine("<HTML>");
  file.WriteLine("<HEAD>");
  file.WriteLine("<TITLE>" + std::string(page_title) + "</TITLE>");
  file.WriteLine("<META name=\"GENERATOR\" content=\"Toburi1.2\">");
  file.WriteLine(
      encoding == TextEncoding::kUtf8
          ? "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
          : "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">");
  file.WriteLine("</HEAD>");
  file.WriteLine("<BODY>");
}

FileOutcome WritePage(const std::string &path, const Item &main, const Item &item, TextForm form,
                      std::size_t &replaced) {
  ExportFile page(form, ExportFile::Strays::kClearedByCaller);
  if (!page.Open(path)) return page.outcome();  // the document was checked for beforehand
  std::string page_title = main.title() + " - " + item.title();
  std::string line;
  WriteHead(page, page_title, form.encoding);
  page.WriteLine(item.title() + "<BR>");
  item.body().ForEachLine([&](std::string_view body_line) {
    line.assign(body_line);
    line += "<BR>";
    page.WriteLine(line);
  });
  page.WriteLine("</BODY>");
  page.WriteLine("</HTML>");
  page.Commit();
  replaced += page.replaced();
  return page.outcome();
}

int CountPages(const Item &main) {
  int pages = 0;
  WalkSubtree(&main, [&](const Item *item, int) {
    if (!HtmlBodyIsEmpty(item->body())) ++pages;
  });
  return pages;
}

// The digits of a file name made like the export's pages (their base, digits, extension),
// nothing for any other name.
std::optional<std::string_view> PageDigits(const HtmlFileNames &names, std::string_view name) {
  const std::string_view base = path::FileName(names.base);
  const std::string_view ext = names.extension;
  if (name.size() <= base.size() + ext.size() || !name.starts_with(base) || !name.ends_with(ext))
    return std::nullopt;
  std::string_view digits = name.substr(base.size(), name.size() - base.size() - ext.size());
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return digits;
}

// The names of the export that may be refused, in the order they are written: the index, the
// pages the folder holds already and the first page it does not hold, as every new name in a
// folder gets the same answer. One read of the folder finds them, not a look per page; every
// page when the folder cannot be read.
std::vector<std::string> NamesToCheck(const HtmlFileNames &names, int pages) {
  std::vector<bool> present(static_cast<std::size_t>(pages));
  const bool listed =
      path::ForEachEntry(std::string(path::Directory(names.index)), [&](std::string_view name) {
        std::optional<std::string_view> digits = PageDigits(names, name);
        int n = 0;
        if (!digits || (digits->size() > 1 && digits->front() == '0') ||
            std::from_chars(digits->data(), digits->data() + digits->size(), n).ec != std::errc{} ||
            n >= pages)
          return;
        present[static_cast<std::size_t>(n)] = true;
      });
  std::vector<std::string> checked{names.index};
  bool new_page_checked = false;
  for (int n = 0; n < pages; ++n) {
    if (listed && !present[static_cast<std::size_t>(n)]) {
      if (new_page_checked) continue;
      new_page_checked = true;
    }
    checked.push_back(names.PagePath(n));
  }
  return checked;
}

// Refuses the export before anything is written when one of its files would be refused at
// its opening: the document's own file, and what the write layer refuses (a write-protected
// file or folder, a name that is no file). Each page is checked again as it is opened, for
// what changes meanwhile.
std::optional<FileOutcome> RefusedTarget(const Document &doc, const HtmlFileNames &names,
                                         int pages) {
  const std::vector<std::string> checked = NamesToCheck(names, pages);
  std::optional<path::FileIdentity> document;
  if (!doc.file_name.empty() && doc.file_name != kNonTitled)
    document = path::FileIdentity::Of(doc.file_name);
  if (document)
    for (const std::string &name : checked)
      if (document->Names(name)) return FileOutcome{FileOutcome::Kind::kError, kOutputIsDocument};
  for (const std::string &name : checked)
    if (std::string refusal = ExportFile::Refusal(name); !refusal.empty())
      return FileOutcome{FileOutcome::Kind::kError, refusal};
  return std::nullopt;
}

// The chosen name says where the index goes (its extension replaced) and the pages beside it,
// so it must name a file: not nothing, not a folder, not a device or FIFO beside which the
// pages would be made (/dev/full would give /dev/full0.html).
std::optional<FileOutcome> RefusedName(const std::string &chosen) {
  int error = 0;
  struct stat st;
  if (chosen.empty() || path::FileName(chosen).empty())
    error = EINVAL;
  else if (::stat(chosen.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (error == 0) return std::nullopt;
  return FileOutcome{FileOutcome::Kind::kError,
                     WriteFailureMessage(chosen, WriteStage::kCreate, error)};
}

// What killed exports left: the temporaries of the index and of every page name, cleared in
// one look at the folder rather than one per page.
void RemoveStrayPages(const HtmlFileNames &names) {
  const std::string_view index = path::FileName(names.index);
  RemoveStrayTemporaries(std::string(path::Directory(names.index)), [&](std::string_view name) {
    return name == index || PageDigits(names, name);
  });
}

}  // namespace

HtmlFileNames::HtmlFileNames(std::string_view chosen, std::string_view ext)
    : extension(ext), index(path::ReplaceExtension(chosen, ext)) {
  base = index.substr(0, index.size() - extension.size());
}

std::string HtmlLinkBase(std::string_view base_path, TextEncoding encoding) {
  std::string_view name = path::FileName(base_path);
  std::string out;
  while (!name.empty()) {
    const utf8::Sequence s = utf8::DecodeFront(name);
    if (!s.valid) {
      AppendPercent(out, name.substr(0, 1));
      name.remove_prefix(1);
      continue;
    }
    const char32_t cp = s.code_point;
    std::string_view utf8 = name.substr(0, s.length);
    name.remove_prefix(s.length);
    if (cp < 0x80) {
      if (DivertsLink(cp))
        AppendPercent(out, utf8);
      else
        out += static_cast<char>(cp);
      continue;
    }
    bool lossy = false;
    std::string bytes = cp932::EncodeFromUtf8(utf8, &lossy);
    if (lossy || cp932::IsStandInCode(cp) || !ComesBackInPage(utf8, bytes, encoding))
      AppendPercent(out, utf8);
    else
      out += bytes;
  }
  return out;
}

bool HtmlBodyIsEmpty(const Body &body) {
  // Unsigned bytes matter here: as negative chars, Japanese text would count as blank. A
  // full-width space begins with 0x81, so a body holding just that is not empty.
  for (unsigned char b : body.Text())
    if (b > 0x20) return false;
  return true;
}

HtmlExportResult ExportHtml(const Document &doc, const std::string &chosen,
                            std::string_view extension, TextForm form) {
  HtmlFileNames names(chosen, extension);
  HtmlExportResult result;
  result.index_path = names.index;
  const Item &main = *doc.MainTitleItem();
  const std::string link_base = HtmlLinkBase(names.base, form.encoding);

  if (std::optional<FileOutcome> refused = RefusedName(chosen)) {
    result.outcome = *refused;
    return result;
  }
  if (std::optional<FileOutcome> refused = RefusedTarget(doc, names, CountPages(main))) {
    result.outcome = *refused;
    return result;
  }
  RemoveStrayPages(names);
  ExportFile index(form, ExportFile::Strays::kClearedByCaller);
  if (!index.Open(names.index)) {
    result.outcome = index.outcome();
    return result;
  }
  WriteHead(index, main.title(), form.encoding);
  int open = 0;
  std::string entry;
  WalkSubtree(&main, [&](const Item *item, int level) {
    if (!result.outcome.ok() || !index.ok()) return;  // stopped: write nothing more
    if (level > open) {
      index.WriteLine("<UL>");
    } else {
      for (int k = level; k < open; ++k)
        index.WriteLine("</UL>");
    }
    open = level;
    entry = item->title();
    if (!HtmlBodyIsEmpty(item->body())) {
      const int n = result.pages;
      result.outcome = WritePage(names.PagePath(n), main, *item, form, result.replaced);
      if (!result.outcome.ok()) return;
      entry = "<A HREF=\"" + link_base + std::to_string(n) + names.extension + "\">" +
              item->title() + "</A>";
      ++result.pages;
    }
    entry += "<BR>";
    index.WriteLine(entry);
  });
  if (!result.outcome.ok()) return result;  // the index is dropped with the failure
  for (int k = 0; k < open; ++k)
    index.WriteLine("</UL>");
  index.WriteLine("</BODY>");
  index.WriteLine("</HTML>");
  index.Commit();
  result.outcome = index.outcome();
  result.replaced += index.replaced();
  return result;
}

}  // namespace toburi

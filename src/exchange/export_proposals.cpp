// Proposed names of the export save dialogs.
#include "exchange/export_proposals.h"

#include "exchange/html_export.h"
#include "exchange/tree_index.h"
#include "platform/cp932_codec.h"

namespace toburi {

std::string MainTitleFileName(const Document &doc) {
  std::string title = cp932::DecodeToUtf8(doc.MainTitleItem()->title());
  std::string out;
  out.reserve(title.size());
  // Going byte by byte is sound because UTF-8 uses bytes below 0x80 for ASCII only, so no longer
  // character is cut. "A/B" grows from 3 to 5 bytes; a NUL, which would end the path early in
  // system calls, is dropped.
  for (char c : title) {
    if (c == '/')
      out += "\xEF\xBC\x8F";  // U+FF0F
    else if (c != '\0')
      out += c;
  }
  return out;
}

void ProposeMainTitleWhenEmpty(std::string &proposal, const Document &doc) {
  if (proposal.empty()) proposal = MainTitleFileName(doc);
}

std::string TreeIndexProposalFor(const ExportProposals &proposals, const Document &doc) {
  return TreeIndexProposal(proposals.text, MainTitleFileName(doc));
}

std::string HtmlExtension(std::string_view ext_type) {
  // Folds ASCII only, whatever the locale. ".HTM" gives ".htm", while "htm" without its dot gives
  // the default.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  std::string folded;
  for (char c : ext_type)
    folded += lower(c);
  return folded == ".htm" ? ".htm" : kDefaultHtmlExtension;
}

}  // namespace toburi

// The names the export save dialogs propose. They last for the whole run: cleared at start-up
// and after every load, otherwise holding the last name chosen.
#pragma once

#include <string>
#include <string_view>

#include "document/document.h"

namespace toburi {

struct ExportProposals {
  std::string text;  // the text export's save dialog, shared by the tree index and plug-ins
  std::string html;  // the HTML export's; after an export, the index path
  void Clear() {
    text.clear();
    html.clear();
  }
};

// The main title's title as a file name (UTF-8): a "/" in it would name a folder, so it is
// proposed as the full-width "／".
std::string MainTitleFileName(const Document &doc);

// A dialog without a proposal proposes the main title's title, and keeps it.
void ProposeMainTitleWhenEmpty(std::string &proposal, const Document &doc);

// Replaces a proposal for the time of one dialog and puts the remembered one back on every
// path (the tree index and the plug-ins' work file borrow the text export's proposal).
class ScopedProposal {
 public:
  ScopedProposal(std::string &proposal, std::string replacement)
      : proposal_(proposal), remembered_(std::move(proposal)) {
    proposal_ = std::move(replacement);
  }
  ScopedProposal(const ScopedProposal &) = delete;
  ScopedProposal &operator=(const ScopedProposal &) = delete;
  ~ScopedProposal() { proposal_ = std::move(remembered_); }

 private:
  std::string &proposal_;  // not owned
  std::string remembered_;
};

// What the tree index's save dialog proposes: the text export's proposal, or the main title's
// title, with "INDEX" appended.
std::string TreeIndexProposalFor(const ExportProposals &proposals, const Document &doc);

// HtmlExtension from the settings value [HTML] "ExtType": ".htm" when it says so (in any
// letter case), otherwise ".html".
std::string HtmlExtension(std::string_view ext_type);

}  // namespace toburi

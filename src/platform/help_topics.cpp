// The table of help contexts and their pages.
#include "platform/help_topics.h"

#include <algorithm>
#include <iterator>

namespace toburi {
namespace {

// Maps context numbers to help pages through one constant table, which both functions read.
// HelpContexts collects the numbers once and sorts them, so table order does not matter to its
// callers, while HelpPageFor searches row by row.
struct Topic {
  int context;
  const char *page;
};

constexpr Topic kTopics[] = {
    {kHelpContents, "help/index.html"},         {kHelpOpenDocument, "help/file.html#open"},
    {kHelpSaveAs, "help/file.html#saveas"},     {kHelpTextExport, "help/export.html#text"},
    {kHelpHtmlExport, "help/export.html#html"}, {kHelpPrint, "help/print.html"},
    {kHelpFind, "help/find.html#find"},         {kHelpReplace, "help/find.html#replace"},
    {kHelpOptions, "help/options.html"},        {kHelpEditorMenu, "help/editor.html#menu"},
};

}  // namespace

const std::vector<int> &HelpContexts() {
  static const std::vector<int> contexts = [] {
    std::vector<int> out;
    for (const auto &topic : kTopics)
      out.push_back(topic.context);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return contexts;
}

std::string HelpPageFor(int context) {
  auto it = std::find_if(std::begin(kTopics), std::end(kTopics),
                         [context](const Topic &t) { return t.context == context; });
  // The first row doubles as the fallback, so the contents page must stay there: a context of 12,
  // which has no row, gives "help/index.html".
  return it == std::end(kTopics) ? kTopics[0].page : it->page;
}

}  // namespace toburi

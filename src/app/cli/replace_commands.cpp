// toburi-cli command of search: replace.
#include <new>

#include "app/cli/cli_support.h"
#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "search/text_replace.h"

namespace toburi::cli {
namespace {

// Replaces in every body the find searches, as the replace window's "全項目で置換" does, and
// saves the document to OUT as Save does.
int RunReplace(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{"case"}, {}});
  a.ExpectPositional(4);
  std::string find, replacement;
  if (!TextArgument(a.positional[1], kSearchTextName, find)) return kFailed;
  if (!TextArgument(a.positional[2], kReplacementName, replacement)) return kFailed;
  if (find.empty()) return Fail(kNoSearchText);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  ReplaceTally tally;
  try {
    TextReplacer replacer(find, replacement, a.Has("case"));
    tally = ReplaceInBodies(doc, replacer);
  } catch (const std::bad_alloc &) {
    return Fail("メモリが足りないため置換できませんでした");
  }
  if (tally.too_long) return Fail("置換すると本文が長くなりすぎます");
  if (!SaveForCommand(doc, a.positional[3])) return kFailed;
  Output out;
  out("replaced: " + std::to_string(tally.hits) + " in " + std::to_string(tally.items) +
      " items\n");
  return out.Finish() ? kOk : Fail("出力に書き込めません");
}

const CommandRegistration kReplace{"replace", "replace [--case] DOC FIND REPLACE OUT", RunReplace};

}  // namespace
}  // namespace toburi::cli

// toburi-cli command of search: replace.
#include <new>
#include <optional>
#include <string>
#include <string_view>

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
  // Replaced on the way to the file, as the window's replace would leave the bodies: the
  // replaced bodies are never all held at once. A body that would grow too long stops the save
  // before anything is written.
  ReplaceTally tally;
  bool saved = false;
  try {
    TextReplacer replacer(find, replacement, a.Has("case"));
    saved = SaveForCommand(
        doc, a.positional[3],
        [&](const Item &item, std::string &scratch) -> std::optional<std::string_view> {
          const std::string_view text = item.body().Text();
          if (!IsReplacedItem(doc, &item)) return text;
          const TextReplacer::Outcome o = replacer.Replace(text, scratch);
          if (o.too_long) {
            tally.too_long = true;
            return std::nullopt;
          }
          if (o.count == 0) return text;
          ++tally.items;
          tally.hits += o.count;
          return std::string_view(scratch);
        });
  } catch (const std::bad_alloc &) {
    return Fail("メモリが足りないため置換できませんでした");
  }
  if (tally.too_long) return Fail("置換すると本文が長くなりすぎます");
  if (!saved) return kFailed;
  Output out;
  out("replaced: " + std::to_string(tally.hits) + " in " + std::to_string(tally.items) +
      " items\n");
  return out.Finish() ? kOk : Fail("出力に書き込めません");
}

const CommandRegistration kReplace{"replace", "replace [--case] DOC FIND REPLACE OUT", RunReplace};

}  // namespace
}  // namespace toburi::cli

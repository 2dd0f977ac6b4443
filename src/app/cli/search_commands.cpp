// toburi-cli command of search: find.
#include "app/cli/cli_support.h"
#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "platform/cp932_codec.h"
#include "search/find_scan.h"

namespace toburi::cli {
namespace {

// Converts and checks the search text before loading DOC, gathers all hits, then prints one
// tab-separated line per hit (item index, position, detail) and a closing count.
int RunFind(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{"case"}, {}});
  a.ExpectPositional(2);
  std::string text;
  if (!TextArgument(a.positional[1], kSearchTextName, text)) return kFailed;
  if (text.empty()) return Fail(kNoSearchText);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  std::vector<TFindRecord> results;
  SearchItems(doc, text, a.Has("case"), results);
  Output out;
  std::string line;
  for (const TFindRecord &record : results) {
    line = std::to_string(record.item_index);
    line += '\t';
    line += std::to_string(record.position);
    line += '\t';
    // Line breaks in the detail are escaped so that a record stays on one line for scripts that
    // read the output.
    line += cp932::EscapeForDump(record.detail(), /*escape_breaks=*/true);
    line += '\n';
    out(line);
  }
  out("hits: " + std::to_string(results.size()) + "\n");
  // Finding nothing is still success: the output is "hits: 0" and the exit code kOk.
  return out.Finish() ? kOk : Fail("出力に書き込めません");
}

const CommandRegistration kFind{"find", "find [--case] DOC TEXT", RunFind};

}  // namespace
}  // namespace toburi::cli

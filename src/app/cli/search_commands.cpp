// toburi-cli command of search: find.
#include "app/cli/cli_support.h"
#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "platform/cp932_codec.h"
#include "search/find_scan.h"

namespace toburi::cli {
namespace {

int RunFind(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{"case"}, {}});
  a.ExpectPositional(2);
  std::string text;
  if (!TextArgument(a.positional[1], kSearchTextName, text)) return kFailed;
  if (text.empty()) return Fail(kNoSearchText);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  // Each hit goes out as it is found: a frequent word's million hits are never held at once.
  FindScanner scanner(text, a.Has("case"));
  Output out;
  std::string line;
  std::size_t hits = 0;
  ScanItems(doc, scanner,
            [&](std::size_t index, Item *, std::size_t position, std::string_view detail) {
              line = std::to_string(index);
              line += '\t';
              line += std::to_string(position);
              line += '\t';
              line += cp932::EscapeForDump(detail, /*escape_breaks=*/true);
              line += '\n';
              out(line);
              ++hits;
            });
  out("hits: " + std::to_string(hits) + "\n");
  return out.Finish() ? kOk : Fail("出力に書き込めません");
}

const CommandRegistration kFind{"find", "find [--case] DOC TEXT", RunFind};

}  // namespace
}  // namespace toburi::cli

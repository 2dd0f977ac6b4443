// toburi-cli commands on whole documents: dump and resave.
#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "document/forest_dump.h"

namespace toburi::cli {
namespace {

// Loads DOC into the document from CommandDocument, then writes its forest as text (dump) or saves
// it unedited to OUT (resave). A failed load returns kFailed before anything is written.
int RunDump(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {});
  a.ExpectPositional(1);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  Output out;
  DumpForestTo(doc.forest(), out);
  return out.Finish() ? kOk : Fail("出力に書き込めません");
}

int RunResave(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {});
  a.ExpectPositional(2);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  return SaveForCommand(doc, a.positional[1]) ? kOk : kFailed;
}

// Constructing these constants registers the commands; main finds them by name, so no direct call
// of RunDump or RunResave exists.
const CommandRegistration kDump{"dump", "dump DOC", RunDump};
const CommandRegistration kResave{"resave", "resave DOC OUT", RunResave};

}  // namespace
}  // namespace toburi::cli

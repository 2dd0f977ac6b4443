// The table of toburi-cli commands.
#include "app/cli/commands.h"

namespace toburi::cli {

const std::vector<Command> &Commands() {
  static const std::vector<Command> commands = {
      {"dump", "dump DOC", RunDump},
      {"resave", "resave DOC OUT", RunResave},
  };
  return commands;
}

}  // namespace toburi::cli

// toburi-cli: the editor's document work without its windows, for scripts and tests.
#include <cstdio>
#include <string>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: toburi-cli COMMAND ARGS...\ncommands:\n");
  for (const auto &command : toburi::cli::Commands())
    std::fprintf(stderr, "  %s\n", command.usage);
  return toburi::cli::kUsage;
}

}  // namespace

int main(int argc, char *argv[]) {
  using namespace toburi::cli;
  if (argc < 2) return Usage();
  std::string name = argv[1];
  for (const auto &command : Commands()) {
    if (name != command.name) continue;
    try {
      return command.run(CommandArgs(argv + 2, argv + argc));
    } catch (const UsageError &e) {
      std::fprintf(stderr, "toburi-cli: %s\nusage: toburi-cli %s\n", e.message.c_str(),
                   command.usage);
      return kUsage;
    }
  }
  std::fprintf(stderr, "toburi-cli: unknown command %s\n", name.c_str());
  return Usage();
}

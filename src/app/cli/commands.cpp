// The registry of toburi-cli commands.
#include "app/cli/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/cli/cli_support.h"

namespace toburi::cli {
namespace {

// Collects each command as its CommandRegistration is constructed and hands out sorted copies; the
// function-local static is built on first use, so registrations may run in any order of static
// initialization.
std::vector<Command> &Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(const char *name, const char *usage,
                                         int (*run)(const CommandArgs &)) {
  Registry().push_back({name, usage, run});
}

std::vector<Command> Commands() {
  std::vector<Command> sorted = Registry();
  std::sort(sorted.begin(), sorted.end(),
            [](const Command &a, const Command &b) { return std::strcmp(a.name, b.name) < 0; });
  return sorted;
}

int RunCommand(const Command &command, const CommandArgs &args) {
  try {
    return command.run(args);
  } catch (const UsageError &e) {
    std::fprintf(stderr, "toburi-cli: %s\nusage: toburi-cli %s\n", e.message.c_str(),
                 command.usage);
    return kUsage;
  } catch (const std::bad_alloc &) {
    // Readers check sizes before they allocate; whatever still runs out of memory ends here,
    // with every file it would have replaced left as it was.
    return Fail("メモリが足りないため、処理を続けられません");
  }
}

}  // namespace toburi::cli

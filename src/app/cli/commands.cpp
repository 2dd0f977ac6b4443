// The registry of toburi-cli commands.
#include "app/cli/commands.h"

#include <algorithm>
#include <cstring>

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

}  // namespace toburi::cli

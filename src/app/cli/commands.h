// The toburi-cli commands: one entry per command, defined beside the subsystem it drives.
#pragma once

#include <string>
#include <vector>

namespace toburi::cli {

using CommandArgs = std::vector<std::string>;

struct Command {
  const char *name;
  const char *usage;  // shown on a usage error
  int (*run)(const CommandArgs &args);
};

const std::vector<Command> &Commands();

// Document commands.
int RunDump(const CommandArgs &args);
int RunResave(const CommandArgs &args);

}  // namespace toburi::cli

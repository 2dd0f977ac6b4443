// The toburi-cli commands. Each command registers itself from the file that implements it,
// beside the commands of the same subsystem:
//
//   const toburi::cli::CommandRegistration kDump{"dump", "dump DOC", RunDump};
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

// Every registered command, sorted by name.
std::vector<Command> Commands();

// Runs command with args. A usage error is printed with the command's usage line, and memory
// that runs out ends the command with the program's message.
int RunCommand(const Command &command, const CommandArgs &args);

struct CommandRegistration {
  CommandRegistration(const char *name, const char *usage, int (*run)(const CommandArgs &));
};

}  // namespace toburi::cli
